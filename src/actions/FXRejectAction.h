#pragma once

#include "FXOutgoingFaxAction.h"

// Rejects faxes waiting in an outgoing queue, so that the server does not send them, with one
// reason the user gives for all of them.
class FXRejectAction : public FXOutgoingFaxAction {
public:
    using FXOutgoingFaxAction::FXOutgoingFaxAction;

protected:
    bool Applies(const FXOutgoingFax& fax) const override;
    FXOutgoingFaxThread::Request Request() const override;
    QString ProgressKey() const override { return QStringLiteral("RejectProgress"); }
    QString Name() const override { return QStringLiteral("FXRejectAction"); }
    // The reason sheet.
    void Confirm(const std::shared_ptr<FXAccount>& account, std::function<void()> confirmed) override;

private:
    QString mReason;
};
