#include "AppFixture.h"

#include "actions/FXApplicationActions.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXAddressBooksFile.h"
#include "model/addressbook/FXContact.h"
#include "support/EventWait.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "windows/browser/FXBrowserWindow.h"

#include <QAbstractButton>
#include <QDir>

namespace {

using AddressBookCommands = AppFixture;

const char* const kItems[] = {"MenuNewContact", "MenuNewGroup", "MenuNewAddressBook",
                              "MenuSelectAddressBook"};

// The question on screen with that button, answered by it; false when none came.
bool Answer(const QString& caption) {
    bool answered = false;
    WaitFor([&] {
        for (QMessageBox* box : VisibleAlerts()) {
            for (QAbstractButton* button : box->buttons()) {
                if (!answered && button->text() == caption) {
                    button->click();
                    answered = true;
                }
            }
        }
        return answered;
    });
    return answered;
}

} // namespace

TEST_F(AddressBookCommands, EachMenuItemRunsTheApplicationsActionAndTakesItsEnabling) {
    Open();
    for (const char* item : kItems) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(mApp->MenuHandlers().Has(QLatin1String(item)));
        EXPECT_TRUE(FXApplicationActions::Find(QLatin1String(item)));
    }
    mApp->Event_EnableMenuItems();
    const auto enabled = [](const char* item) {
        return FXMenuBar::Instance()->Find(QLatin1String(item))->Enabled();
    };
    EXPECT_TRUE(enabled("MenuNewContact"));
    EXPECT_FALSE(enabled("MenuNewGroup")) << "no window with selected contacts";
    EXPECT_TRUE(enabled("MenuNewAddressBook"));
    EXPECT_TRUE(enabled("MenuSelectAddressBook"));

    // The editors have no windows yet: the dialog is asked for and logged.
    EXPECT_TRUE(mApp->MenuHandlers().Run(QStringLiteral("MenuNewContact")));
    EXPECT_EQ(
        LogMessages(mApp->UserDataFolder()).filter(QStringLiteral("No new-contact window to open")).size(),
        1);
    EXPECT_FALSE(mApp->NewContactAction()->Running());
}

TEST_F(AddressBookCommands, TheMainWindowsButtonsRunTheApplicationsActions) {
    Open();
    FXBrowserWindow& browser = FXBrowserWindow::Instance();
    browser.Show();
    browser.EnableControls();
    FXToolbarButton* button = browser.ToolbarButton(QStringLiteral("BrowserNewContact"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    emit button->Action();
    EXPECT_TRUE(
        LogMessages(mApp->UserDataFolder())
            .contains(QStringLiteral("No new-contact window to open showBox=1, forceSave=1, offerServer=0")))
        << "the main window in front";
}

TEST_F(AddressBookCommands, AnAddressBookOpenedAsADocumentIsTheBookAtOnceAndAfterACrash) {
    Open();
    const QString other = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Clients.nvb"));
    {
        const auto clients = std::make_shared<FXAddressBook>(other);
        auto olga = std::make_shared<FXContact>();
        olga->SetKind(FXContact::KindLocal);
        olga->SetValue(QStringLiteral("FullName"), QStringLiteral("Olga"));
        clients->Append(olga);
        clients->Save();
    }
    const std::shared_ptr<FXAddressBook> book = mApp->AddressBook();
    const QString before = book->GetFile();
    mApp->Requests().Documents().Open(other);
    ASSERT_TRUE(Answer(AppServices::LocalizedString(QStringLiteral("CancelButton"))));
    EXPECT_EQ(book->GetFile(), before);

    mApp->Requests().Documents().Open(other);
    ASSERT_TRUE(Answer(AppServices::LocalizedString(QStringLiteral("SelectAddressBookContinue"))));
    EXPECT_EQ(book->GetFile(), other);
    ASSERT_EQ(book->Count(nullptr), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<FXContact>(book->Item(0))->Value(QStringLiteral("FullName")),
              QStringLiteral("Olga"));

    // Read by a new start without the quit that would write the list.
    FXAddressBooksFile list(mApp->ConfigurationFolder(), mApp->UserDataFolder());
    const std::shared_ptr<FXAddressBook> next = list.Load();
    EXPECT_EQ(next->GetFile(), other);
    EXPECT_EQ(next->Name(), QStringLiteral("Clients"));
}
