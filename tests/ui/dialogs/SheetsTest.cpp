#include "DialogFixture.h"

#include "model/FXAccount.h"
#include "model/FXServer.h"
#include "model/FXUser.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "ui/chrome/FXEditField.h"
#include "ui/dialogs/FXAssignWindow.h"
#include "ui/dialogs/FXFileNewFolderWindow.h"
#include "ui/dialogs/FXFileWindow.h"
#include "ui/dialogs/FXQuickRecipientWindow.h"
#include "ui/dialogs/FXRejectWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// One kind of sheet: how to make it, how to fill it once shown so that it can be accepted, its
// OK button, whether its results are empty, and its design sizes.
struct Sheet {
    const char* name;
    std::function<FXSetupDialog*()> make;
    std::function<void(FXSetupDialog*)> fill;
    std::function<QPushButton*(FXSetupDialog*)> okButton;
    std::function<bool(FXSetupDialog*)> resultsEmpty;
    QSize size;
    QSize minimum;
    QSize maximum;
};

template <typename T> T* As(FXSetupDialog* dialog) {
    return static_cast<T*>(dialog);
}

FXSetupDialog* AssignSheet() {
    auto account = FXAccount::New();
    account->User()->SetName(QStringLiteral("jdoe"));
    account->Server()->Users() = QStringList{QStringLiteral("jdoe")};
    auto fax = std::make_shared<FXIncomingFax>();
    fax->SetSender(QStringLiteral("Ann"));
    fax->SetSenderNumber(QStringLiteral("555"));
    fax->SetSubject(QStringLiteral("Order"));
    return new FXAssignWindow(account, fax);
}

FXSetupDialog* RejectSheet() {
    auto account = FXAccount::New();
    account->User()->SetName(QStringLiteral("jdoe"));
    return new FXRejectWindow(account);
}

FXSetupDialog* FileSheet() {
    auto folder = std::make_shared<FXLocalIncomingFolder>();
    folder->SetName(QStringLiteral("Taxes"));
    return new FXFileWindow({folder});
}

const Sheet kSheets[] = {
    {"assign", AssignSheet, [](FXSetupDialog*) {}, [](FXSetupDialog* d) { return As<FXAssignWindow>(d)->AssignAssign(); },
     [](FXSetupDialog* d) {
         auto* w = As<FXAssignWindow>(d);
         return w->Recipient().isEmpty() && w->Sender().isEmpty() && w->SenderNumber().isEmpty() &&
                w->Subject().isEmpty();
     },
     {325, 371}, {325, 305}, {32000, 32000}},
    {"reject", RejectSheet,
     [](FXSetupDialog* d) { As<FXRejectWindow>(d)->ReasonField()->SetText(QStringLiteral("Spam")); },
     [](FXSetupDialog* d) { return As<FXRejectWindow>(d)->RejectReject(); },
     [](FXSetupDialog* d) { return As<FXRejectWindow>(d)->Reason().isEmpty(); }, {325, 200}, {325, 200},
     {32000, 32000}},
    {"file", FileSheet, [](FXSetupDialog*) {}, [](FXSetupDialog* d) { return As<FXFileWindow>(d)->FileFile(); },
     [](FXSetupDialog* d) { return As<FXFileWindow>(d)->Folder() == nullptr; }, {280, 250}, {280, 250},
     {32000, 32000}},
    {"new folder", [] { return static_cast<FXSetupDialog*>(new FXFileNewFolderWindow); },
     [](FXSetupDialog* d) { As<FXFileNewFolderWindow>(d)->FolderField()->setText(QStringLiteral("Taxes")); },
     [](FXSetupDialog* d) { return As<FXFileNewFolderWindow>(d)->FileNewFolderCreate(); },
     [](FXSetupDialog* d) { return As<FXFileNewFolderWindow>(d)->FolderName().isEmpty(); }, {293, 145},
     {293, 145}, {293, 145}},
    {"quick recipient", [] { return static_cast<FXSetupDialog*>(new FXQuickRecipientWindow); },
     [](FXSetupDialog* d) { As<FXQuickRecipientWindow>(d)->FaxField()->setText(QStringLiteral("555")); },
     [](FXSetupDialog* d) { return As<FXQuickRecipientWindow>(d)->QuickRecipientAdd(); },
     [](FXSetupDialog* d) { return As<FXQuickRecipientWindow>(d)->Recipient() == nullptr; }, {327, 190},
     {327, 190}, {32000, 190}},
};

void PrintTo(const Sheet& sheet, std::ostream* out) {
    *out << sheet.name;
}

class Sheets : public DialogTest, public ::testing::WithParamInterface<Sheet> {
protected:
    QPointer<FXSetupDialog> Show() {
        QPointer<FXSetupDialog> sheet = GetParam().make();
        sheet->ShowModalWithin(&host);
        GetParam().fill(sheet);
        return sheet;
    }
};

void Dismiss(FXSetupDialog& sheet, Dismissal way) {
    switch (way) {
    case Dismissal::CancelButton:
        for (QPushButton* button : sheet.findChildren<QPushButton*>())
            if (button->objectName() == QStringLiteral("CancelButton"))
                button->click();
        break;
    case Dismissal::EscapeKey:
        QTest::keyClick(&sheet, Qt::Key_Escape);
        break;
    case Dismissal::MenuClose:
        sheet.MenuHandlers().Run(QStringLiteral("MenuClose"));
        break;
    case Dismissal::WindowManager:
        sheet.close();
        break;
    }
}

} // namespace

TEST_P(Sheets, EveryCloseButTheOkButtonIsACancelWithEmptyResults) {
    for (const Dismissal way : kDismissals) {
        SCOPED_TRACE(DismissalName(way));
        const QPointer<FXSetupDialog> sheet = Show();
        ASSERT_TRUE(GetParam().okButton(sheet)->isEnabled());
        EXPECT_FALSE(sheet->Canceled());
        Dismiss(*sheet, way);
        EXPECT_TRUE(sheet->Closed());
        EXPECT_TRUE(sheet->Canceled());
        EXPECT_TRUE(GetParam().resultsEmpty(sheet));
    }
    const QPointer<FXSetupDialog> sheet = Show();
    GetParam().okButton(sheet)->click();
    EXPECT_TRUE(sheet->Closed());
    EXPECT_FALSE(sheet->Canceled());
    EXPECT_FALSE(GetParam().resultsEmpty(sheet));
}

TEST_P(Sheets, OpensAtItsDesignSizeAndItsButtonsKeepTheirDistanceToTheCorner) {
    const Sheet& param = GetParam();
    const QPointer<FXSetupDialog> sheet = Show();
    EXPECT_EQ(sheet->size(), param.size);
    EXPECT_EQ(sheet->minimumSize(), param.minimum);
    EXPECT_EQ(sheet->maximumSize(), param.maximum);
    QWidget* content = sheet->Content();
    QPushButton* ok = param.okButton(sheet);
    const auto corner = [&] { return QPoint(content->width(), content->height()) - ok->geometry().bottomRight(); };
    const QPoint distance = corner();

    const QSize larger = param.size + QSize(120, 80);
    sheet->resize(larger);
    const QSize expected = larger.boundedTo(param.maximum);
    ASSERT_TRUE(WaitFor([&] { return content->size() == expected; }, 5000)) << content->width() << "x"
                                                                              << content->height();
    EXPECT_EQ(corner(), distance);
    sheet->resize(param.minimum - QSize(100, 100));
    ASSERT_TRUE(WaitFor([&] { return content->size() == param.minimum; }, 5000));
    EXPECT_EQ(corner(), distance);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Sheets, ::testing::ValuesIn(kSheets));

TEST_F(DialogTest, RunModalWithinReturnsOnceTheSheetHasClosed) {
    auto* sheet = new FXFileNewFolderWindow;
    QTimer::singleShot(0, sheet, [sheet] {
        QTest::keyClicks(sheet->FolderField(), QStringLiteral("Taxes"));
        sheet->FileNewFolderCreate()->click();
    });
    // Should the click never come, the sheet does not wait for ever.
    QTimer::singleShot(10000, sheet, [sheet] {
        ADD_FAILURE() << "The sheet was never answered";
        sheet->close();
    });
    const QPointer<FXFileNewFolderWindow> held = sheet;
    sheet->RunModalWithin(&host);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->Closed());
    EXPECT_EQ(held->FolderName(), QStringLiteral("Taxes"));
}

TEST_F(DialogTest, TheHelpButtonAndTheHelpCommandOpenTheSheetsPage) {
    services.SetText(QStringLiteral("HelpAssignPath"), QStringLiteral("Assign.html"));
    services.SetText(QStringLiteral("HelpFilePath"), QStringLiteral("File.html"));
    QStringList opened;
    FXWindow::SetHelpOpener([&](const QString& path) { opened << path; });
    const QPointer<FXSetupDialog> assign = AssignSheet();
    const QPointer<FXSetupDialog> file = FileSheet();
    const QPointer<FXSetupDialog> folder = new FXFileNewFolderWindow;
    for (FXSetupDialog* sheet : {assign.data(), file.data(), folder.data()}) {
        sheet->ShowModalWithin(&host);
        sheet->findChild<QToolButton*>(QStringLiteral("SymbolHelpButton"))->click();
        sheet->MenuHandlers().Run(QStringLiteral("MenuContextualHelp"));
    }
    FXWindow::SetHelpOpener({});
    EXPECT_EQ(opened, (QStringList{"Assign.html", "Assign.html", "File.html", "File.html", "File.html", "File.html"}));
}
