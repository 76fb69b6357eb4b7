#pragma once

#include "ComposerFixture.h"

#include "actions/FXSendAction.h"
#include "model/FXAccount.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "rpc/SessionFixture.h"
#include "support/PendingFolder.h"
#include "support/SendableFax.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"

// Stored pending faxes of an account, opened in composers with the send action.
class StoredFaxComposerTest : public ComposerTest {
protected:
    StoredFaxComposerTest() {
        session.SetAccounts(&registry);
        account->SetName(QStringLiteral("Desk"));
        registry.accounts << account;
        QDir().mkpath(folders.pending->Folder());
        FXFileConfinement::AddRoot(folders.pending->Folder());
        makers.sendAction = [this](FXComposerWindow& composer) {
            return std::make_unique<FXSendAction>(&composer, session);
        };
    }
    ~StoredFaxComposerTest() override { FXFileConfinement::RemoveRoot(folders.pending->Folder()); }

    // A fax of one document of pages to Ada, saved in the pending folder. Without a fax number
    // she makes Send's checks refuse it, and without an e-mail address those of a send by e-mail.
    std::shared_ptr<FXOutgoingFax> StoredFax(const QString& subject, int pages = 1,
                                             const QString& email = {}) {
        auto fax = SendableFax(account, subject, folders.pending->Folder(), {pages},
                               {Recipient({{"FullName", QStringLiteral("Ada")}, {"Email", email}})});
        folders.pending->Append(fax);
        folders.pending->Save();
        return fax;
    }

    FXComposerWindow* Opened(const std::shared_ptr<FXOutgoingFax>& fax) {
        auto* composer =
            NewComposer(std::make_unique<FXComposerWindow>(FXSessionContext::Current(), fax, makers));
        composer->Show();
        EXPECT_TRUE(WaitFor([&] { return !composer->Populating(); }, 10000));
        return composer;
    }

    std::shared_ptr<FXAccount> account = FXAccount::New();
    TestSession session;
    TestAccountRegistry registry;
    TestPrompts prompts{session};
    PendingFolder folders{session};
};
