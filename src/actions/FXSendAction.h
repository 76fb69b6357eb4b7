#pragma once

#include "FXAction.h"

#include <QString>
#include <QStringList>

#include <memory>

class FXAccount;
class FXComposerTarget;
class FXOutgoingFax;
class FXSessionContext;

// The composer's Send: checks the fax in a fixed order (account, the user's e-mail address, the
// recipients' e-mail addresses, their fax numbers, the pages of every document) and stops at the
// first failed check with one message. For a logged-in account the fax is kept among the pending
// faxes, then goes out on a worker while the composer takes no edits, and the composer closes
// once it went (a failed send leaves it open on the pending fax); otherwise the user learns that
// it waits among the pending faxes, where it is kept, and the composer closes once it was.
class FXSendAction : public FXAction {
public:
    // window is the composer the action belongs to; the fax goes out in the session.
    FXSendAction(FXWindow* window, const FXSessionContext& session) : FXAction(window), mSession(session) {}

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;

private:
    // The message of a failed check, OK only, within the composer.
    void Tell(const QString& key, const QStringList& arguments = {});
    void SendOnline(FXComposerTarget& composer, const std::shared_ptr<FXOutgoingFax>& fax);
    void KeepPending(const std::shared_ptr<FXAccount>& account);

    const FXSessionContext& mSession;
};
