#include "base/FXExceptions.h"
#include "model/FXAccount.h"
#include "model/FXAccountsFile.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/HttpTransfer.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXCommand.h"
#include "rpc/xmlrpc/XMLRPC_Client.h"
#include "support/FaxServerSimulator.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"
#include "support/TestAccountRegistry.h"
#include "support/TestServices.h"
#include "support/TestSession.h"
#include "support/TestSessionServices.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

using platform::HttpTransfer;

namespace {

// A file that cannot be opened reads as empty, so a download that left no file differs from the
// served bytes as long as those are not empty.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The simulator speaking HTTPS only, with a certificate for 127.0.0.1 from the test's own
// authority, which the client trusts for the test.
class HttpsAccount : public ::testing::Test {
protected:
    void SetUp() override {
        session.SetAccounts(&registry);
        if (!FaxServerSimulator::CanMakeCertificates())
            GTEST_SKIP() << "openssl is needed to make the test certificates";
        qputenv(HttpTransfer::kAuthoritiesVariable, QFile::encodeName(FaxServerSimulator::TestAuthority()));
        simulator = std::make_unique<FaxServerSimulator>(FaxServerSimulator::IssueCertificate("IP:127.0.0.1"),
                                                         FaxServerSimulator::Folder() + "/demo.json");
        session.SetTiming({500, 2000, 3000, 500});
        tempFolder = TemporaryHome::Path() + QStringLiteral("/Temp");
        QDir().mkpath(tempFolder);
        session.SetTempFolder(tempFolder);
    }
    void TearDown() override {
        // googletest runs this after a skipped SetUp too; resetting an empty pointer and unsetting
        // an unset variable do nothing.
        simulator.reset();
        // The variable belongs to the whole process, so leaving it set would carry the test
        // authority into later tests.
        qunsetenv(HttpTransfer::kAuthoritiesVariable);
    }

    std::shared_ptr<FXAccount> Account(const QString& address) const {
        auto account = FXAccount::New();
        account->SetName(QStringLiteral("Secure"));
        account->Server()->SetAddress(address);
        account->Server()->SetPort(simulator->Port());
        account->User()->SetName(QStringLiteral("demo"));
        account->User()->SetPassword(QStringLiteral("demo"));
        return account;
    }
    // The session has to exist before the login. Each step makes its own request object, so what
    // the login needs from the first step has to outlive that object.
    static void LogIn(const std::shared_ptr<FXAccount>& account) {
        OnWorker([&] { FXAccountRequests(account).RequestSession(); });
        OnWorker([&] { FXAccountRequests(account).Login(); });
    }
    // What the simulator serves under the path, fetched over its HTTPS.
    QByteArray Served(const QString& path) const {
        return OnWorker([&] { return HttpTransfer().Get(simulator->BaseUrl() + path).body; });
    }

    TestServices services;
    TestSession session;
    // Initialised from session, so it has to stay declared after it: members are built in this
    // order and destroyed in reverse.
    TestSessionServices sessionServices{session};
    TestAccountRegistry registry;
    std::unique_ptr<FaxServerSimulator> simulator;
    QString tempFolder;
};

TEST_F(HttpsAccount, LogsInListsTheQueueAndFetchesAFaxOverTls) {
    simulator->MergeData({{"outgoing", QJsonArray{}},
                          {"incoming", QJsonArray{QJsonObject{{"ID", 1},
                                                              {"Owner", "demo"},
                                                              {"Date", "20261230T09:15:00"},
                                                              {"To", "demo"},
                                                              {"Subject", "Invoice"},
                                                              {"State", 0},
                                                              {"Status", "Received"},
                                                              {"Pages", 3},
                                                              {"Size", 1234},
                                                              {"From", "Acme"},
                                                              {"Attachments", QJsonArray{1, 2}},
                                                              {"CoverPage", true}}}}});
    const auto account = Account(QStringLiteral("https://127.0.0.1"));
    LogIn(account);
    EXPECT_TRUE(account->Online());
    OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
    ASSERT_EQ(account->IncomingQueue()->Count(), 1);
    const auto fax = account->IncomingQueue()->Fax(0);
    EXPECT_EQ(fax->Subject(), QStringLiteral("Invoice"));
    OnWorker([&] { FXAccountRequests(account).GetFax(fax, nullptr); });
    ASSERT_EQ(fax->AttachmentCount(), 2);
    EXPECT_EQ(ReadFile(fax->CoverPageFile()), Served(QStringLiteral("/fax/in/1/cover.tif")));
    // Attachment counts from 0 while the server's names count from 1, so Attachment(1) is
    // att2.tif.
    EXPECT_EQ(ReadFile(fax->Attachment(1)->RenderedFile()), Served(QStringLiteral("/fax/in/1/att2.tif")));
    // The two comparisons above fetch the cover page and the second attachment themselves, which
    // adds to those counts. The first attachment is requested by GetFax alone, so exactly one call
    // shows that it was downloaded once.
    EXPECT_EQ(simulator->CallCount(QStringLiteral("/fax/in/1/att1.tif")), 1);
}

TEST_F(HttpsAccount, AnHttpsAddressInTheAccountsFileIsUsedAndKept) {
    const QString folder = TemporaryHome::Path() + QStringLiteral("/accounts");
    QDir().mkpath(folder);
    FXAccountsFile file(folder);
    // The capital scheme, the port and the path are all in the one attribute, so loading has to
    // take them apart; Secure below has to hold in spite of the capitals.
    const QString address = QStringLiteral("HTTPS://127.0.0.1:%1/RPC2").arg(simulator->Port());
    {
        // The inner scope closes the file, and so flushes it, before Load reads it.
        QFile out(file.File());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QStringLiteral("<logins version=\"1.1\"><login name=\"Typed\"><user name=\"demo\"/>"
                                 "<server address=\"%1\" name=\"Secure\"/></login></logins>")
                      .arg(address)
                      .toUtf8());
    }
    const auto accounts = file.Load();
    ASSERT_EQ(accounts.size(), 1);
    const auto account = accounts[0];
    EXPECT_TRUE(account->Server()->Secure());
    account->User()->SetPassword(QStringLiteral("demo"));
    LogIn(account);
    EXPECT_TRUE(account->Online());

    file.Save(accounts);
    // The address is compared with its capitals, so saving has to write the text as it was typed.
    EXPECT_TRUE(ReadFile(file.File()).contains(("address=\"" + address + "\"").toUtf8()));
    EXPECT_TRUE(FXAccountsFile(folder).Load().value(0)->Server()->Secure());
}

// Counts the attempts of one request.
class CountingClient : public XMLRPC_Client {
public:
    int attempts = 0;
    int errorCode = 0;

protected:
    void SendingMessage(const XMLRPC_Message&) override { ++attempts; }
    // Records the code and returns, so the test reads the outcome from the field; 0 means that no
    // error was reported.
    void Error(int32_t code, const QString&) override { errorCode = code; }
};

// The same authority's certificate, for 127.0.0.1 only, does not do for another name of the
// same server: the host name is checked, not only the signature.
TEST_F(HttpsAccount, ACertificateForAnotherNameIsRefusedAtOnce) {
    try {
        // localhost leads to the same listening server, so the name is all that differs from a
        // working account.
        OnWorker([&] { FXAccountRequests(Account(QStringLiteral("https://localhost"))).RequestSession(); });
        ADD_FAILURE() << "the session was requested from a server of another name";
    } catch (const FXCommandException& error) {
        EXPECT_EQ(error.ErrorNumber(), FXCommand::kServerUnreachable);
    }
    // The connection fails while TLS is being set up, before a request is sent, so the server
    // counts no call.
    EXPECT_EQ(simulator->CallCount(QStringLiteral("cmdGetSession")), 0);

    // A request that only reads is repeated while no reply comes, but a refused certificate
    // stays refused.
    CountingClient client;
    client.SetSecure(true);
    client.SetServer(QStringLiteral("localhost:%1/RPC2").arg(simulator->Port()));
    client.SetTiming({500, 2000, 3000, 500});
    OnWorker([&] { client.SendMessage(XMLRPC_Message(QStringLiteral("cmdGetSession"))); });
    EXPECT_EQ(client.errorCode, 501);
    EXPECT_EQ(client.attempts, 1);
}

} // namespace
