/*
 * Declares the release command, which fills in the outgoing fax action's hooks and, unlike the
 * reject and resend commands, also sets its own rule for hiding.
 */
#pragma once

#include "FXOutgoingFaxAction.h"

// Lets held faxes of an outgoing queue go again.
class FXReleaseAction : public FXOutgoingFaxAction {
public:
    using FXOutgoingFaxAction::FXOutgoingFaxAction;

protected:
    bool Event_ShouldHide() override;
    bool Applies(const FXOutgoingFax& fax) const override;
    FXOutgoingFaxThread::Request Request() const override;
    QString ProgressKey() const override { return QStringLiteral("ReleaseProgress"); }
    QString Name() const override { return QStringLiteral("FXReleaseAction"); }
};
