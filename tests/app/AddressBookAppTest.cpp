/*
 * Starts the client on a temporary home and checks which address book it gets, what is on disk
 * after quitting, and how a new account brings in the server's contacts. The first test closes the
 * application, reads its files and starts it again on the same home. The second drives the new
 * account window against a simulator, with a monitor on the application's book noting each server
 * contact added.
 */
#include "AppFixture.h"

#include "base/Utils.h"
#include "model/FXMonitor.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "support/EventWait.h"
#include "support/FaxServerSimulator.h"
#include "ui/listkit/FXListBox.h"
#include "ui/setup/FXNewAccountWindow.h"
#include "ui/setup/FXPasswordField.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>

namespace {

using AddressBookAppTest = AppFixture;

// A file that can't be opened reads as empty, so a missing one fails the caller's check on its
// content.
QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The server contacts that reach the application's book.
class ServerContactsHeard : public FXMonitor {
public:
    bool ModelChanged(FXObject* source, const QString& hint) override {
        const auto* contact = dynamic_cast<const FXContact*>(source);
        // The cast gives null for a source that is not a contact, and the kind keeps local
        // contacts out of the list.
        if (contact && contact->Kind() == FXContact::KindServer && hint == QLatin1String("ItemAdded"))
            names << contact->Value(QStringLiteral("FullName")).toString();
        return false;
    }
    QStringList names;
};

} // namespace

TEST_F(AddressBookAppTest, AFreshHomeGetsTheDefaultBookAndTheListAtQuit) {
    Open();
    const std::shared_ptr<FXAddressBook> book = mApp->ClientSession().AddressBook();
    ASSERT_TRUE(book);
    const QString file =
        QDir(mApp->ClientSession().UserDataFolder()).filePath(QStringLiteral("Norvane Fax Address Book.nvb"));
    EXPECT_EQ(book->GetFile(), file);
    auto ann = std::make_shared<FXContact>();
    ann->SetKind(FXContact::KindLocal);
    ann->SetValue(QStringLiteral("FullName"), QStringLiteral("Ann"));
    book->Append(ann);
    mApp->Event_Close();

    EXPECT_TRUE(Content(file).contains("\n1.0\tAnn\t"));
    const QByteArray list = Content(QDir(mApp->ClientSession().ConfigurationFolder())
                                        .filePath(QStringLiteral("Norvane Ziz Arurod Books")));
    // The list holds the path in the form FormatJavaFilepath gives it, so the expected path goes
    // through the same function. The default book is listed with an empty name.
    EXPECT_TRUE(list.contains("path=\"" + Utils::FormatJavaFilepath(file).toUtf8() + "\" name=\"\""))
        << list.constData();

    // Start() deletes the old application object and its windows before it makes the new one, so
    // Ann can only come from disk.
    Start();
    Open();
    ASSERT_EQ(mApp->ClientSession().AddressBook()->Count(nullptr), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<FXContact>(mApp->ClientSession().AddressBook()->Item(0))
                  ->Value(QStringLiteral("FullName")),
              QStringLiteral("Ann"));
}

TEST_F(AddressBookAppTest, ANewAccountWithItsPasswordRememberedFetchesTheServerAddressBook) {
    FaxServerSimulator simulator(FaxServerSimulator::Folder() + QStringLiteral("/demo.json"));
    Open();
    // The test never turns this setting on; it has to be on by default for the fetch expected
    // below.
    ASSERT_TRUE(mApp->ClientSession().Preferences()->BooleanSetting(QStringLiteral("LoadServerAddressBook")));
    ServerContactsHeard heard;
    // Registered before the account exists, so that no added contact is missed, and removed again
    // while the local monitor still lives.
    mApp->ClientSession().AddressBook()->AppendMonitor(&heard);
    auto server = std::make_shared<FXServer>();
    server->SetAddress(simulator.Host());
    server->SetPort(simulator.Port());
    server->MakeURL();
    // The pointer turns null if the window is deleted on the way; the wait below and the final
    // delete both allow for that.
    QPointer<FXNewAccountWindow> window = new FXNewAccountWindow(server);
    window->show();
    const auto settled = [&] {
        return WaitFor([&] { return window.isNull() || !window->WorkersRunning(); }, 20000);
    };
    ASSERT_TRUE(settled());
    int demo = -1;
    for (int row = 0; row < window->UserList()->RowCount(); ++row) {
        if (window->UserList()->Cell(row, 0) == QLatin1String("demo"))
            demo = row;
    }
    ASSERT_NE(demo, -1);
    window->UserList()->SetListIndex(demo);
    // Choosing a user can set workers going again, so the window has to settle a second time
    // before the password is entered.
    ASSERT_TRUE(settled());
    window->NewAccountRememberPassword()->click();
    window->PasswordField()->SetText(QStringLiteral("demo"));
    window->NewAccountCreate()->click();
    ASSERT_TRUE(WaitFor([&] { return mApp->ClientSession().AccountCount() == 1; }, 20000));
    mApp->ClientSession().AddressBook()->RemoveMonitor(&heard);

    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetServerAddressBook")), 1);
    EXPECT_EQ(heard.names, (QStringList{QStringLiteral("Harbour Legal"), QStringLiteral("Zoë Ångström")}));
    EXPECT_FALSE(mApp->ClientSession().Account(0)->Online());
    EXPECT_TRUE(
        LogMessages(mApp->ClientSession().UserDataFolder()).filter(QStringLiteral("Unhandled")).isEmpty());
    delete window.data();
}
