#include "SetupFixture.h"

#include "model/FXServer.h"
#include "platform/HttpTransfer.h"
#include "ui/chrome/FXEditField.h"
#include "ui/listkit/FXListBox.h"
#include "ui/setup/FXNewAccountWindow.h"
#include "ui/setup/FXServerLookupWindow.h"

#include <QFile>
#include <QPushButton>

namespace {

// The test's authority trusted while the object lives.
struct TrustedTestAuthority {
    TrustedTestAuthority() {
        qputenv(platform::HttpTransfer::kAuthoritiesVariable,
                QFile::encodeName(FaxServerSimulator::TestAuthority()));
    }
    ~TrustedTestAuthority() { qunsetenv(platform::HttpTransfer::kAuthoritiesVariable); }
};

} // namespace

// "https://" with a port typed into the address field: the port field's value gives way, the
// new-account window talks to the server over TLS, and the account keeps the scheme.
TEST_F(SetupTest, AnHttpsAddressTypedWithItsPortMakesAnAccountOnTls) {
    if (!FaxServerSimulator::CanMakeCertificates())
        GTEST_SKIP() << "openssl is needed to make the test certificates";
    const TrustedTestAuthority trusted;
    FaxServerSimulator secure(FaxServerSimulator::IssueCertificate(QStringLiteral("IP:127.0.0.1")),
                              FaxServerSimulator::Folder() + QStringLiteral("/demo.json"));
    QPointer<FXServerLookupWindow> window = new FXServerLookupWindow(session);
    window->show();
    CloseMessageBoxes();
    window->TimeoutTimer_Action();
    window->AddressField()->SetText(QStringLiteral(" HTTPS://127.0.0.1:%1/").arg(secure.Port()));
    ASSERT_EQ(window->PortField()->Text(), QStringLiteral("8008"));
    window->ServerLookupGetUsers()->click();

    QPointer<FXNewAccountWindow> dialog = ShownWindow<FXNewAccountWindow>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(Settled(dialog));
    ASSERT_EQ(dialog->UserList()->RowCount(), 2);
    dialog->UserList()->SetListIndex(0);
    ASSERT_TRUE(Settled(dialog));
    dialog->NewAccountCreate()->click();
    ASSERT_EQ(registry.accounts.size(), 1);
    const std::shared_ptr<FXServer> server = registry.accounts[0]->Server();
    EXPECT_EQ(server->URL(), QStringLiteral("https://127.0.0.1:%1/RPC2").arg(secure.Port()));
    // As the accounts file will read it back, so that a password is filed under one address.
    EXPECT_EQ(server->Address(), QStringLiteral("https://127.0.0.1"));
    EXPECT_EQ(server->Port(), secure.Port());
    EXPECT_EQ(secure.CallCount(QStringLiteral("cmdGetRegisteredUsersList")), 1);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetRegisteredUsersList")), 0);
    EXPECT_TRUE(WaitUntilDeleted(dialog));
    EXPECT_TRUE(WaitUntilDeleted(window));
}
