#include "AppFixture.h"

#include "app/FXWindowOpener.h"
#include "model/FXAccount.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "platform/UiThread.h"
#include "rpc/FXSessionContext.h"
#include "support/EventWait.h"
#include "support/SendableFax.h"
#include "windows/composer/ComposerFiles.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using TerminatedAfterARefusedSend = AppFixture;

} // namespace

// The desktop ends the client after a Send its checks refused, on a stored fax whose Send As
// alone changed, which marks no change: nothing asks and nothing keeps the form, and the saves
// of the end leave the fax as the user last saved it.
TEST_F(TerminatedAfterARefusedSend, LeavesTheFaxAsLastSaved) {
    Open();
    auto account = FXAccount::New();
    account->SetName(QStringLiteral("Desk"));
    account->User()->SetEmailAddress(QStringLiteral("desk@example.com"));
    mApp->ClientSession().AppendAccount(account);
    const std::shared_ptr<FXPendingFaxesFolder> pending =
        FXSessionContext::Current().UserFolders().PendingFaxesFolder();
    ASSERT_TRUE(pending);
    // Without an e-mail address the recipient makes the checks of a send by e-mail refuse.
    const auto fax = SendableFax(account, QStringLiteral("Stored to go by fax"), pending->Folder(), {1},
                                 {Recipient({{"FullName", QStringLiteral("Ada")}})});
    pending->Append(fax);
    pending->Save();
    auto* composer = new FXComposerWindow(FXSessionContext::Current(), fax, FXWindowOpener::ComposerMakers());
    composer->setAttribute(Qt::WA_DeleteOnClose);
    composer->Show();
    ASSERT_TRUE(WaitFor([&] { return composer->isVisible() && !composer->Populating(); }, 10000));
    ChooseSendMode(composer, 1);
    ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSend")));
    ASSERT_EQ(fax->SendMode(), 2) << "the form was not applied";
    ASSERT_FALSE(composer->DocumentModified());

    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    EXPECT_EQ(mApp->exec(), 0);
    platform::UiThread::EndLoop();
    platform::UiThread::Resume();
    mApp->Event_Close();

    EXPECT_EQ(fax->SendMode(), 1);
    const auto stored = std::make_shared<FXPendingFaxesFolder>(mApp->ClientSession().UserDataFolder());
    stored->Load();
    ASSERT_EQ(stored->Count(), 1);
    EXPECT_EQ(stored->Fax(0)->SendMode(), 1);
}
