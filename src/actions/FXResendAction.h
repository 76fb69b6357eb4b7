#pragma once

#include "FXOutgoingFaxAction.h"

// Asks the server to send faxes of an outgoing queue again; a viewer it ran from closes.
class FXResendAction : public FXOutgoingFaxAction {
public:
    using FXOutgoingFaxAction::FXOutgoingFaxAction;

protected:
    bool Applies(const FXOutgoingFax& fax) const override;
    FXOutgoingFaxThread::Request Request() const override;
    QString ProgressKey() const override { return QStringLiteral("ResendProgress"); }
    QString Name() const override { return QStringLiteral("FXResendAction"); }
    bool ClosesViewer() const override { return true; }
};
