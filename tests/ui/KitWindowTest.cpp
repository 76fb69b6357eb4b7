/*
 * Puts the kit's parts together in one window and follows them through a short life: opening,
 * items arriving from another thread, and a change of language. Items go from the folder through
 * the controller into the list, while texts come from TestServices by key and reach the screen
 * when the window opens or is localized. The menu bar is shared by the whole process, so it is
 * localized apart from the window and its captions are kept and put back.
 */
#include "KeptMenuCaptions.h"
#include "TestItemsController.h"
#include "TestRecords.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuBarView.h"
#include "ui/chrome/FXSearchField.h"
#include "ui/chrome/FXToolbar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/listkit/FXListBox.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage Picture(int size, const QColor& colour) {
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker());
    // The inset of 1 leaves room for the outline, and the corner radius grows with the size: 6.4
    // for 32, 3.2 for 16.
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    return picture;
}

// A window made of the kit alone: toolbar, menu bar, a list bound to a folder, a status text.
class KitWindow : public FXWindow {
public:
    // Builds the controls and prepares the controller, but leaves the list without it until Open.
    // The toolbar is added first because the buttons and the search field are placed inside it.
    explicit KitWindow(const std::shared_ptr<TestFolder>& folder) {
        SetName(QStringLiteral("KitWindow"));
        SetMenuBar(FXMenuBar::Instance());
        auto* toolbar = new FXToolbar;
        AddControl(toolbar, QStringLiteral("KitToolbar"), QRect(0, 0, 560, 60),
                   FXLock::Left | FXLock::Top | FXLock::Right);
        const QList<QPair<QString, QColor>> buttons = {{QStringLiteral("KitNewFax"), QColor(70, 130, 200)},
                                                       {QStringLiteral("KitReply"), QColor(90, 170, 90)},
                                                       {QStringLiteral("KitDelete"), QColor(200, 80, 70)}};
        for (const auto& [name, colour] : buttons) {
            auto* button = new FXToolbarButton;
            button->SetLargeIcon(Picture(32, colour));
            button->SetSmallIcon(Picture(16, colour));
            // The control's name is also its text key, and the name with "Help" added is the key
            // of its help text, as in KitNewFax and KitNewFaxHelp.
            AddControl(button, name, QRect(0, 0, 50, 50), FXLock::Left | FXLock::Top,
                       name + QStringLiteral("Help"), toolbar);
        }
        search = new FXSearchField;
        AddControl(search, QStringLiteral("KitSearch"), QRect(0, 0, 160, 24), FXLock::Left | FXLock::Top, {},
                   toolbar);
        list = new FXListBox;
        list->SetMultipleSelection(true);
        // Placed by the toolbar's design height of 60; the list ends at 360, just above the status
        // text at 364. Locked on all four sides, it takes up the change when the window is
        // resized.
        AddControl(list, QStringLiteral("KitList"), QRect(0, 60, 560, 300),
                   FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
        status = new QLabel;
        AddControl(status, QStringLiteral("KitStatus"), QRect(8, 364, 400, 18),
                   FXLock::Left | FXLock::Bottom);
        SetToolbar(toolbar);
        SetStatusBarMessage(status);
        SetContentSize(560, 386);
        // Column 1 holds the item's number. Sorting by it puts the arrivals, numbered from 50,
        // after the first twelve.
        controller->SortedColumn = 1;
        controller->SortAscending = true;
        controller->SetModel(folder);
    }

    void Localize() override {
        FXWindow::Localize();
        // The list is localized by its own call, in addition to what the base does for the window.
        list->Localize();
    }

    // Initialized here, so it exists before the constructor's body sets its sorting and model.
    std::shared_ptr<TestItemsController> controller = std::make_shared<TestItemsController>();
    FXSearchField* search;
    FXListBox* list;
    QLabel* status;

protected:
    void Open() override {
        // The controller comes first: the status text below counts the rows it brings. With 12
        // rows, "~1 faxes" becomes "12 faxes".
        list->SetController(controller);
        list->header()->resizeSection(0, 380);
        SetStaticMessage(AppServices::LocalizedString(QStringLiteral("KitStatusText"),
                                                      {QString::number(list->RowCount())}));
    }
};

// Runs on the worker thread in the test and appends "Arrived 0" to "Arrived 2" with the numbers 50
// to 52.
void Arrive(TestFolder& folder) {
    for (int i = 0; i < 3; ++i)
        folder.Append(std::make_shared<TestItem>(QStringLiteral("Arrived %1").arg(i), 50 + i));
}

void SetEnglish(TestServices& services) {
    const QList<QPair<QString, QString>> texts = {{"KitWindow", "Norvane Client"},
                                                  {"KitNewFax", "New Fax"},
                                                  {"KitReply", "Reply"},
                                                  {"KitDelete", "Delete"},
                                                  {"KitNewFaxHelp", "Write a new fax"},
                                                  {"SearchQueText", "Search"},
                                                  {"KitStatusText", "~1 faxes"},
                                                  {"MenuFile", "File"},
                                                  {"MenuEdit", "Edit"},
                                                  {"MenuView", "View"},
                                                  {"MenuActions", "Actions"},
                                                  {"MenuTools", "Tools"},
                                                  {"MenuWindow", "Window"},
                                                  {"MenuHelp", "Help"}};
    for (const auto& [key, text] : texts)
        services.SetText(key, text);
}

} // namespace

TEST(KitWindow, ShowsToolbarMenusAndALiveListAndLocalizes) {
    platform::UiThread::Attach();
    TestServices services;
    // Made before the first LocalizeMenus, so it keeps the captions as they were found, and
    // destroyed after the window, which is declared later.
    const KeptMenuCaptions kept;
    SetEnglish(services);
    FXMenuBar::Instance()->LocalizeMenus();
    auto folder = std::make_shared<TestFolder>();
    folder->Fill(12);
    KitWindow window(folder);
    window.show();

    EXPECT_EQ(window.Title(), QStringLiteral("Norvane Client"));
    // One for each menu text set in SetEnglish, from File to Help.
    EXPECT_EQ(window.menuBar()->actions().size(), 7);
    EXPECT_EQ(window.menuBar()->actions().first()->iconText(), QStringLiteral("File"))
        << "the title, without its mnemonic mark";
    EXPECT_EQ(window.list->RowCount(), 12);
    EXPECT_EQ(window.status->text(), QStringLiteral("12 faxes"));
    EXPECT_EQ(window.search->placeholderText(), QStringLiteral("Search"));
    // The list follows the toolbar's laid-out height, not its design one.
    EXPECT_EQ(window.list->geometry().top(), window.Toolbar()->height());
    EXPECT_NE(window.Toolbar()->height(), 60);

    // The lambda holds the folder by reference, so the thread must end before the folder goes out
    // of scope.
    platform::WorkerThread arrivals([&folder] { Arrive(*folder); });
    arrivals.Start();
    // Waits on the list and not on the thread: rows added elsewhere show only once this thread has
    // handled the change.
    ASSERT_TRUE(WaitFor([&] { return window.list->RowCount() == 15; }));
    arrivals.WaitForEnd();
    // Sorted by number, the arrivals (50 and up) come last.
    EXPECT_EQ(window.list->Cell(14, 0), QStringLiteral("Arrived 2"));

    // A new text changes nothing on screen by itself; the menus and the window each need their own
    // call below.
    services.SetText(QStringLiteral("KitWindow"), QStringLiteral("Norvane Klient"));
    services.SetText(QStringLiteral("MenuFile"), QStringLiteral("Ablage"));
    FXMenuBar::Instance()->LocalizeMenus();
    window.Localize();
    EXPECT_EQ(window.Title(), QStringLiteral("Norvane Klient"));
    EXPECT_EQ(window.menuBar()->actions().first()->iconText(), QStringLiteral("Ablage"));

    // NV_UI_SCREENSHOT names a PNG to write the window into (run under xvfb-run to look at it).
    if (const QString path = qEnvironmentVariable("NV_UI_SCREENSHOT"); !path.isEmpty()) {
        // Only the menu caption goes back to English for the picture; the window is not localized
        // again, so its title stays.
        services.SetText(QStringLiteral("MenuFile"), QStringLiteral("File"));
        FXMenuBar::Instance()->LocalizeMenus();
        window.list->SetListIndex(3);
        window.resize(700, 480);
        // The condition never holds, so this is a plain pause that lets the resize and the repaint
        // happen before the grab. Its result is of no interest.
        WaitFor([] { return false; }, 300);
        EXPECT_TRUE(window.grab().save(path));
    }
}
