/*
 * Runs the same checks over five kinds of sheet, described in a table of functions and sizes, and
 * then tests what sheets have in common. The table tests cover closing without the OK button and
 * the layout under resizing. The single tests cover the outcome callback, sheets that end together
 * with their window, the help page and a caution raised on opening. Show makes a sheet from the
 * current table entry, shows it within the host and only then fills it.
 */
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
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>

namespace {

// One kind of sheet: how to make it, how to fill it once shown so that it can be accepted, its
// OK button, whether its results are empty, and its design sizes.
struct Sheet {
    const char* name;
    // Gives a new sheet that has not been shown; the caller shows it.
    std::function<FXSheet*()> make;
    // Does nothing for a sheet that can be accepted as it opens.
    std::function<void(FXSheet*)> fill;
    std::function<QPushButton*(FXSheet*)> okButton;
    // Has to be true after a cancel and false after the OK button.
    std::function<bool(FXSheet*)> resultsEmpty;
    QSize size;
    QSize minimum;
    // A side where this equals the design size cannot grow.
    QSize maximum;
};

// The cast is unchecked: T has to be the class that the same table entry's make creates.
template <typename T> T* As(FXSheet* dialog) {
    return static_cast<T*>(dialog);
}

// The own user is on the server's list and the fax names no one, so a row is preselected and
// Assign is enabled without a fill. The fax's texts prefill the fields, which gives a cancel
// something to hold back.
FXSheet* AssignSheet() {
    auto account = FXAccount::New();
    account->User()->SetName(QStringLiteral("jdoe"));
    account->Server()->Users() = QStringList{QStringLiteral("jdoe")};
    auto fax = std::make_shared<FXIncomingFax>();
    fax->SetSender(QStringLiteral("Ann"));
    fax->SetSenderNumber(QStringLiteral("555"));
    fax->SetSubject(QStringLiteral("Order"));
    return new FXAssignWindow(account, fax);
}

// The reason may open empty, so the table's fill sets one.
FXSheet* RejectSheet() {
    auto account = FXAccount::New();
    account->User()->SetName(QStringLiteral("jdoe"));
    return new FXRejectWindow(account);
}

// The only folder is selected on opening, so File is enabled at once.
FXSheet* FileSheet() {
    auto folder = std::make_shared<FXLocalIncomingFolder>();
    folder->SetName(QStringLiteral("Taxes"));
    return new FXFileWindow({folder});
}

const Sheet kSheets[] = {
    {"assign",
     AssignSheet,
     [](FXSheet*) {},
     [](FXSheet* d) { return As<FXAssignWindow>(d)->AssignAssign(); },
     [](FXSheet* d) {
         auto* w = As<FXAssignWindow>(d);
         // All four results have to be empty after a cancel, although the fields were prefilled
         // from the fax.
         return w->Recipient().isEmpty() && w->Sender().isEmpty() && w->SenderNumber().isEmpty() &&
                w->Subject().isEmpty();
     },
     {325, 371},
     {325, 305},
     {32000, 32000}},
    {"reject",
     RejectSheet,
     [](FXSheet* d) { As<FXRejectWindow>(d)->ReasonField()->SetText(QStringLiteral("Spam")); },
     [](FXSheet* d) { return As<FXRejectWindow>(d)->RejectReject(); },
     [](FXSheet* d) { return As<FXRejectWindow>(d)->Reason().isEmpty(); },
     {325, 200},
     {325, 200},
     {32000, 32000}},
    {"file",
     FileSheet,
     [](FXSheet*) {},
     [](FXSheet* d) { return As<FXFileWindow>(d)->FileFile(); },
     [](FXSheet* d) { return As<FXFileWindow>(d)->Folder() == nullptr; },
     {280, 250},
     {280, 250},
     {32000, 32000}},
    {"new folder",
     [] { return static_cast<FXSheet*>(new FXFileNewFolderWindow); },
     [](FXSheet* d) { As<FXFileNewFolderWindow>(d)->FolderField()->setText(QStringLiteral("Taxes")); },
     [](FXSheet* d) { return As<FXFileNewFolderWindow>(d)->FileNewFolderCreate(); },
     [](FXSheet* d) { return As<FXFileNewFolderWindow>(d)->FolderName().isEmpty(); },
     {293, 145},
     {293, 145},
     {293, 145}},
    {"quick recipient",
     [] { return static_cast<FXSheet*>(new FXQuickRecipientWindow); },
     [](FXSheet* d) { As<FXQuickRecipientWindow>(d)->FaxField()->setText(QStringLiteral("555")); },
     [](FXSheet* d) { return As<FXQuickRecipientWindow>(d)->QuickRecipientAdd(); },
     [](FXSheet* d) { return As<FXQuickRecipientWindow>(d)->Recipient() == nullptr; },
     {327, 190},
     {327, 190},
     {32000, 190}},
};

void PrintTo(const Sheet& sheet, std::ostream* out) {
    *out << sheet.name;
}

class Sheets : public DialogTest, public ::testing::WithParamInterface<Sheet> {
protected:
    QPointer<FXSheet> Show() {
        // The QPointer turns null if the sheet is deleted, so a test can hold it past the closing.
        QPointer<FXSheet> sheet = GetParam().make();
        sheet->ShowModalWithin(&host);
        GetParam().fill(sheet);
        return sheet;
    }
};

} // namespace

// Tries every way in kDismissals on a sheet that could be accepted, so the empty results come from
// the cancel and not from missing input.
TEST_P(Sheets, EveryCloseButTheOkButtonIsACancelWithEmptyResults) {
    for (const Dismissal way : kDismissals) {
        SCOPED_TRACE(DismissalName(way));
        const QPointer<FXSheet> sheet = Show();
        ASSERT_TRUE(GetParam().okButton(sheet)->isEnabled());
        // A sheet that is still open does not count as cancelled; the value changes with the
        // closing.
        EXPECT_FALSE(sheet->Canceled());
        Dismiss(*sheet, way);
        EXPECT_TRUE(sheet->Closed());
        EXPECT_TRUE(sheet->Canceled());
        EXPECT_TRUE(GetParam().resultsEmpty(sheet));
    }
    // The counterpart: the same filled sheet, ended by its OK button, keeps its results.
    const QPointer<FXSheet> sheet = Show();
    GetParam().okButton(sheet)->click();
    EXPECT_TRUE(sheet->Closed());
    EXPECT_FALSE(sheet->Canceled());
    EXPECT_FALSE(GetParam().resultsEmpty(sheet));
}

TEST_P(Sheets, OpensAtItsDesignSizeAndItsButtonsKeepTheirDistanceToTheCorner) {
    const Sheet& param = GetParam();
    const QPointer<FXSheet> sheet = Show();
    EXPECT_EQ(sheet->size(), param.size);
    EXPECT_EQ(sheet->minimumSize(), param.minimum);
    EXPECT_EQ(sheet->maximumSize(), param.maximum);
    QWidget* content = sheet->Content();
    QPushButton* ok = param.okButton(sheet);
    // The distance from the button's bottom right to that of the content. QRect::bottomRight lies
    // one pixel inside the true edge, which does not matter, as the distance is only compared with
    // itself.
    const auto corner = [&] {
        return QPoint(content->width(), content->height()) - ok->geometry().bottomRight();
    };
    const QPoint distance = corner();

    const QSize larger = param.size + QSize(120, 80);
    sheet->resize(larger);
    // The maximum caps each side by itself. The quick recipient sheet of 327 x 190 is asked for
    // 447 x 270 and gets 447 x 190; the new folder sheet stays at 293 x 145.
    const QSize expected = larger.boundedTo(param.maximum);
    // The content may take its new size later than the resize call, so the button is measured only
    // once it has.
    ASSERT_TRUE(WaitFor([&] { return content->size() == expected; }, 5000))
        << content->width() << "x" << content->height();
    EXPECT_EQ(corner(), distance);
    // Asks for less than the minimum on both sides. The assign sheet is asked for 225 x 205 and
    // has to stop at 325 x 305.
    sheet->resize(param.minimum - QSize(100, 100));
    ASSERT_TRUE(WaitFor([&] { return content->size() == param.minimum; }, 5000));
    EXPECT_EQ(corner(), distance);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Sheets, ::testing::ValuesIn(kSheets));

// The callback runs after the sheet has closed but while its results can still be read, so a
// caller may fetch them from inside it.
TEST_F(DialogTest, TheSheetAnswersOnceItHasClosedWhileTheResultsStillStand) {
    auto* sheet = new FXFileNewFolderWindow;
    // The callback reads the sheet through this pointer, which also shows below that the sheet
    // still exists after the click.
    const QPointer<FXFileNewFolderWindow> held = sheet;
    // Empty until the callback runs, which tells "no answer yet" from either outcome.
    std::optional<FXSheet::Outcome> outcome;
    QString typed;
    sheet->ShowModalWithin(&host, [&](FXSheet::Outcome given) {
        outcome = given;
        typed = held->FolderName();
    });
    EXPECT_FALSE(outcome) << "showing returns at once";
    QTest::keyClicks(sheet->FolderField(), QStringLiteral("Taxes"));
    sheet->FileNewFolderCreate()->click();
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->Closed());
    EXPECT_EQ(outcome, FXSheet::Outcome::Accepted);
    EXPECT_EQ(typed, QStringLiteral("Taxes"));
    EXPECT_EQ(held->FolderName(), QStringLiteral("Taxes"));
}

// However a sheet ends without its OK button, the answer is a cancel, given once.
TEST_F(DialogTest, ASheetThatEndsWithoutItsOkIsCancelledEvenWhenItsWindowTakesItAlong) {
    struct Ending {
        const char* name;
        std::function<void(FXWindow& window, FXSheet& sheet)> end;
    };
    const Ending endings[] = {
        {"its window closes",
         [](FXWindow& window, FXSheet&) {
             window.Close();
         }},
        {"its window is deleted",
         [](FXWindow& window, FXSheet&) {
             delete &window;
         }},
        {"it is deleted",
         [](FXWindow&, FXSheet& sheet) {
             delete &sheet;
         }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // A window of its own on the heap, because the endings close or delete it; the fixture's
        // host could not be used for that.
        QPointer<FXWindow> window = new FXWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        auto* sheet = new FXFileNewFolderWindow;
        // A list and not a single value, so that a second answer would show.
        QList<FXSheet::Outcome> outcomes;
        sheet->ShowModalWithin(window, [&](FXSheet::Outcome given) { outcomes << given; });
        // With a name typed the sheet could be accepted, so Cancelled is not due to an empty
        // field.
        sheet->FolderField()->setText(QStringLiteral("Taxes"));
        ending.end(*window, *sheet);
        EXPECT_EQ(outcomes, QList<FXSheet::Outcome>{FXSheet::Outcome::Cancelled});
        // The pointer is null once the window has been deleted, and a closed window is not closed
        // twice. Only the case that deletes the sheet alone still has an open window here.
        if (window && !window->Closed())
            window->Close();
        // A close from the test's own level posts the deletion at a level no loop returns to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(WaitFor([&] { return window.isNull(); }, 10000));
        // Counted again after the window is gone, since its deletion must not bring a second
        // answer.
        EXPECT_EQ(outcomes.size(), 1);
    }
}

TEST_F(DialogTest, TheHelpButtonAndTheHelpCommandOpenTheSheetsPage) {
    services.SetText(QStringLiteral("HelpAssignPath"), QStringLiteral("Assign.html"));
    services.SetText(QStringLiteral("HelpFilePath"), QStringLiteral("File.html"));
    QStringList opened;
    // The opener is shared by all windows and refers to the local list opened, so it has to be
    // reset before this test returns.
    FXWindow::SetHelpOpener([&](const QString& path) { opened << path; });
    const QPointer<FXSheet> assign = AssignSheet();
    const QPointer<FXSheet> file = FileSheet();
    const QPointer<FXSheet> folder = new FXFileNewFolderWindow;
    for (FXSheet* sheet : {assign.data(), file.data(), folder.data()}) {
        sheet->ShowModalWithin(&host);
        // The button and the menu command each open the page once, which gives two entries per
        // sheet.
        sheet->findChild<QToolButton*>(QStringLiteral("SymbolHelpButton"))->click();
        sheet->MenuHandlers().Run(QStringLiteral("MenuContextualHelp"));
    }
    FXWindow::SetHelpOpener({});
    // The new folder sheet has no path text of its own here and opens the same page as the file
    // sheet.
    EXPECT_EQ(opened, (QStringList{"Assign.html", "Assign.html", "File.html", "File.html", "File.html",
                                   "File.html"}));
}

namespace {

// A sheet that has a caution to give as it opens.
class CautioningSheet : public FXSheet {
protected:
    void Open() override { ShowCaution(QStringLiteral("Nothing answers.")); }
};

} // namespace

TEST_F(DialogTest, ACautionRaisedAsTheSheetOpensStaysOverTheSheet) {
    host.move(300, 200);
    const QPointer<FXSheet> sheet = new CautioningSheet;
    sheet->SetContentSize(320, 300);
    sheet->ShowModalWithin(&host);
    // The caution is a child of the sheet and exists as soon as showing returns, though it may
    // become visible later.
    QMessageBox* box = sheet->findChild<QMessageBox*>();
    ASSERT_TRUE(box);
    ASSERT_TRUE(WaitFor([&] { return box->isVisible(); }, 5000));
    // The window manager places the sheet only after it opened.
    for (const QPoint& placed : {QPoint(420, 260), QPoint(40, 500)}) {
        sheet->move(placed);
        EXPECT_TRUE(WaitFor(
            [&] {
                // Compares the centres of the two frames. A sum of up to 2 pixels allows for
                // rounding: an offset of (1, 1) passes, (2, 1) does not. The position is checked
                // too, so that a sheet that has not moved yet cannot pass.
                const QPoint offset = box->frameGeometry().center() - sheet->frameGeometry().center();
                return sheet->pos() == placed && offset.manhattanLength() <= 2;
            },
            5000))
            << placed.x() << "," << placed.y();
    }
    // The caution lies over the sheet, so it is closed first.
    box->close();
    sheet->Close();
}
