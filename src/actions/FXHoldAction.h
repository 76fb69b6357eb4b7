#pragma once

#include "FXOutgoingFaxAction.h"

// Holds waiting faxes of an outgoing queue, so that the server does not send them.
class FXHoldAction : public FXOutgoingFaxAction {
public:
    using FXOutgoingFaxAction::FXOutgoingFaxAction;

protected:
    bool Event_ShouldHide() override;
    bool Applies(const FXOutgoingFax& fax) const override;
    FXOutgoingFaxThread::Request Request() const override;
    QString ProgressKey() const override { return QStringLiteral("HoldProgress"); }
    QString Name() const override { return QStringLiteral("FXHoldAction"); }
};
