/*
 * Opens composer windows and checks what the user sees of them and what they leave on disk:
 * enabled menu entries, texts after a language switch, stored window settings and saved faxes. The
 * first fixture can hand the window send and duplicate actions whose state a test sets, then has
 * the menu bar update or dispatch the entries. The second puts a fax with an account into the
 * window, holds back the save dialog's answer until the test gives it, and reads the pending faxes
 * back from their file. Hooks and texts are set before the window is made or localized, and a wait
 * comes before checks on focus, layout or filled fields.
 */
#include "ComposerFixture.h"

#include "actions/FXAction.h"
#include "model/FXAccount.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXStationeryFile.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "rpc/SessionFixture.h"
#include "support/FileFaults.h"
#include "support/PendingFolder.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"
#include "ui/chrome/FXEditArea.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/splitter/SmartSplitter.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>

namespace {

// An action whose enabled state the test sets; the count tells how often it ran.
class TestAction : public FXAction {
public:
    explicit TestAction(FXWindow* window) : FXAction(window) {}

    // Starts disabled, so an entry is enabled through its action only after a test has asked for
    // it.
    bool enabled = false;
    int runs = 0;

protected:
    bool Event_ShouldEnable() override { return enabled; }
    void Event_Perform() override { ++runs; }
};

class ComposerChrome : public ComposerTest {
protected:
    // Send and duplicate actions the test controls, made by the hooks as the send and address
    // book areas install them.
    void InstallActions() {
        // The parameter is itself a reference, so the inner lambda refers to the fixture's member
        // and stays valid after maker has returned.
        const auto maker = [](TestAction*& made) {
            return [&made](FXComposerWindow& window) {
                auto action = std::make_unique<TestAction>(&window);
                // The raw pointer is taken before the unique_ptr is moved away on return; the
                // fixture watches the action but does not own it.
                made = action.get();
                return std::unique_ptr<FXAction>(std::move(action));
            };
        };
        // Must be set before the composer is made, since the window calls the hooks while it is
        // built. A later composer would overwrite both pointers with its own actions.
        makers.sendAction = maker(send);
        makers.duplicateAction = maker(duplicate);
    }

    // Uses EXPECT, as ASSERT cannot be used in a function that returns a value; after a timeout
    // the failure is recorded and the window is returned all the same.
    FXComposerWindow* Opened() {
        FXComposerWindow* composer = NewComposer();
        composer->Show();
        EXPECT_TRUE(WaitFor([&] { return composer->isVisible(); }, 10000));
        return composer;
    }

    // Updates the menus first, because an entry otherwise shows the state of the last update. A
    // missing entry records a failure of its own, so the false returned for it cannot pass as a
    // disabled command.
    static bool Enabled(FXComposerWindow* composer, const char* name) {
        FXMenuBar::Instance()->UpdateMenus(composer);
        FXMenuItem* item = composer->MenuEntry(QLatin1String(name));
        EXPECT_NE(item, nullptr) << name;
        return item && item->Enabled();
    }

    // Null until InstallActions has run and a composer was made after it; usable only as long as
    // the action's owner lives.
    TestAction* send = nullptr;
    TestAction* duplicate = nullptr;
};

} // namespace

TEST_F(ComposerChrome, CommandsWithoutTheirActionsStayDisabled) {
    FXComposerWindow* composer = NewComposer();
    // Makes Save available, which shows that the menus were updated and that the entries below are
    // disabled for want of an action, not because everything is.
    composer->SetDocumentModified(true);
    EXPECT_FALSE(Enabled(composer, "MenuSend"));
    EXPECT_FALSE(Enabled(composer, "MenuDuplicate"));
    EXPECT_FALSE(Enabled(composer, "MenuUndo"));
    EXPECT_TRUE(Enabled(composer, "MenuSave"));
    EXPECT_TRUE(Enabled(composer, "MenuSaveAs"));
}

TEST_F(ComposerChrome, MenusFollowTheActionsTheDocumentAndSending) {
    InstallActions();
    FXComposerWindow* composer = NewComposer();
    ASSERT_NE(send, nullptr);
    ASSERT_NE(duplicate, nullptr);
    // The first four values are set on the window and its actions, the last two are expected. Send
    // and Duplicate need no column, as their state follows from the inputs.
    const struct {
        bool modified, sending, sendEnabled, duplicateEnabled;
        bool save, saveAs;
    } cases[] = {
        {false, false, false, false, false, true},
        {true, false, true, false, true, true},
        {true, false, false, true, true, true},
        // A fax on its way to the server is not saved or sent meanwhile.
        {true, true, true, true, false, false},
    };
    // One composer serves all rows, so each row sets all four inputs and inherits nothing from the
    // row before.
    for (const auto& c : cases) {
        composer->SetDocumentModified(c.modified);
        composer->SetSending(c.sending);
        send->enabled = c.sendEnabled;
        duplicate->enabled = c.duplicateEnabled;
        SCOPED_TRACE(testing::Message() << c.modified << c.sending << c.sendEnabled << c.duplicateEnabled);
        EXPECT_EQ(Enabled(composer, "MenuSave"), c.save);
        EXPECT_EQ(Enabled(composer, "MenuSaveAs"), c.saveAs);
        // Sending overrides the action: in the last row it says enabled, yet true && !true expects
        // a disabled entry. Duplicate, below, follows its action alone and stays enabled while
        // sending.
        EXPECT_EQ(Enabled(composer, "MenuSend"), c.sendEnabled && !c.sending);
        EXPECT_EQ(Enabled(composer, "MenuDuplicate"), c.duplicateEnabled);
    }
    // The last row left the window sending, which would keep Send disabled and stop the test at
    // the next assertion.
    composer->SetSending(false);

    send->enabled = duplicate->enabled = true;
    ASSERT_TRUE(Enabled(composer, "MenuSend"));
    EXPECT_TRUE(FXMenuBar::Instance()->Dispatch(composer->MenuEntry(QStringLiteral("MenuSend")), composer));
    EXPECT_TRUE(
        FXMenuBar::Instance()->Dispatch(composer->MenuEntry(QStringLiteral("MenuDuplicate")), composer));
    // Exactly one run each: a dispatch reaches its own action, once, and not the other's.
    EXPECT_EQ(send->runs, 1);
    EXPECT_EQ(duplicate->runs, 1);
}

TEST_F(ComposerChrome, ALanguageSwitchKeepsThePopupsSelections) {
    FXComposerWindow* composer = NewComposer();
    // Gives each key a text made of the language and the key itself, so "fr " yields "fr
    // ComposerNameColumn". A text left over from the earlier language then shows by its prefix.
    const auto speak = [&](const QString& language) {
        for (const char* key : {"ComposerRecipientsTab", "ComposerNameColumn", "ComposerCompanyColumn",
                                "ComposerFaxNumberColumn", "ComposerEmailColumn", "ComposerSendModeFax",
                                "ComposerSendModeEmail", "ComposerSendModeFaxAndEmailMac"})
            services.SetText(QLatin1String(key), language + QLatin1String(key));
        composer->Localize();
    };
    FXPopupMenu* filter = composer->Widgets().ComposerFilterField;
    FXPopupMenu* mode = composer->Widgets().SendModePopup;
    speak(QStringLiteral("en "));
    // One row for each text set above: name, company, fax number and e-mail in the filter, three
    // send modes in the other.
    ASSERT_EQ(filter->count(), 4);
    ASSERT_EQ(mode->count(), 3);
    // With nothing chosen the filter field falls back to its first row; the send mode does not.
    EXPECT_EQ(filter->currentIndex(), 0);
    EXPECT_EQ(mode->currentIndex(), -1);

    // Both choices differ from the starting rows 0 and -1, so a popup that was refilled and lost
    // its selection cannot pass.
    filter->setCurrentIndex(2);
    mode->setCurrentIndex(1);
    speak(QStringLiteral("fr "));
    EXPECT_EQ(filter->currentIndex(), 2);
    EXPECT_EQ(filter->currentText(), QStringLiteral("fr ComposerFaxNumberColumn"));
    // The row's data is not its index: the fax number sits at index 2 and carries 3. Code that
    // reads the choice must take the data.
    EXPECT_EQ(filter->currentData().toInt(), 3);
    EXPECT_EQ(mode->currentIndex(), 1);
    EXPECT_EQ(mode->currentText(), QStringLiteral("fr ComposerSendModeEmail"));
    EXPECT_EQ(composer->Widgets().ComposerTabs->tabText(0), QStringLiteral("fr ComposerRecipientsTab"));
}

TEST_F(ComposerChrome, TheTitleIsTheSubjectOrElseNoSubject) {
    services.SetText(QStringLiteral("NoSubject"), QStringLiteral("No Subject"));
    FXComposerWindow* composer = NewComposer();
    composer->Localize();
    // The [*] is Qt's placeholder for the modified mark. It is part of the text windowTitle
    // returns, and Qt needs it in the title to show the mark.
    EXPECT_EQ(composer->windowTitle(), QStringLiteral("No Subject[*]"));
    composer->Widgets().SubjectField->setText(QStringLiteral(" Quote 7 "));
    composer->Localize();
    // The subject goes into the title as typed, outer spaces included.
    EXPECT_EQ(composer->windowTitle(), QStringLiteral(" Quote 7 [*]"));
}

TEST_F(ComposerChrome, EachTabNamesItsOwnHelp) {
    QStringList opened;
    // The opener is static, shared by all windows, and here writes to a local list; it has to be
    // taken back before the test ends.
    FXWindow::SetHelpOpener([&](const QString& path) { opened << path; });
    services.SetText(QStringLiteral("HelpComposerCoverPage"), QStringLiteral("Cover Page Help"));
    services.SetText(QStringLiteral("HelpComposerCoverPagePath"), QStringLiteral("composer/cover.html"));
    FXComposerWindow* composer = Opened();
    // The recipients tab has no path in this table: no help to open.
    EXPECT_FALSE(Enabled(composer, "MenuContextualHelp"));
    composer->Widgets().ComposerTabs->setCurrentIndex(1);
    EXPECT_TRUE(Enabled(composer, "MenuContextualHelp"));
    EXPECT_EQ(composer->MenuEntry(QStringLiteral("MenuContextualHelp"))->Caption(),
              QStringLiteral("Cover Page Help"));
    // Emits the signal of a click, so the toolbar button must find the help of the current tab as
    // the menu entry does.
    emit composer->ToolbarButton(QStringLiteral("HelpButton"))->Action();
    EXPECT_EQ(opened, QStringList{QStringLiteral("composer/cover.html")});
    FXWindow::SetHelpOpener({});
}

TEST_F(ComposerChrome, TheZoomPopupShowsAFitByItsPicture) {
    FXComposerWindow* composer = Opened();
    FXPopupButton* zoom = composer->Widgets().ComposerZoomPopup;
    ASSERT_TRUE(zoom->SelectedRow() >= 0 && zoom->SelectedRow() < 3) << zoom->SelectedRow();
    // With no caption, a change in the painted button can come only from its picture.
    ASSERT_TRUE(zoom->Caption().isEmpty());
    const QImage shown = zoom->grab().toImage();
    const QIcon icon = zoom->icon();
    // Grabs the button once with and once without its icon: if both images were equal, the icon
    // was never painted. The icon is put back afterwards.
    zoom->setIcon(QIcon());
    EXPECT_NE(shown, zoom->grab().toImage());
    zoom->setIcon(icon);
}

TEST_F(ComposerChrome, TheScheduleCalendarShowsAWholeMonth) {
    FXComposerWindow* composer = Opened();
    composer->Widgets().ComposerTabs->setCurrentIndex(2);
    QCalendarWidget* calendar = composer->Widgets().ScheduledDateField;
    // Widgets on a hidden tab page may not have been laid out yet, so the sizes mean something
    // only once the calendar is visible.
    ASSERT_TRUE(WaitFor([&] { return calendar->isVisible(); }, 10000));
    // Below its minimum size hint the calendar would be cut off or squeezed.
    EXPECT_LE(calendar->minimumSizeHint().width(), calendar->width());
    EXPECT_LE(calendar->minimumSizeHint().height(), calendar->height());
}

TEST_F(ComposerChrome, TheToolbarSettingsAreStoredAsTheyChange) {
    FXComposerWindow* composer = Opened();
    composer->SetToolbarMode(1);
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("ComposerToolbarMode")), QStringLiteral("IconOnly"));
    // A mode out of range changes nothing: the stored text is still that of mode 1.
    composer->SetToolbarMode(7);
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("ComposerToolbarMode")), QStringLiteral("IconOnly"));
    composer->SetToolbarSmallSize(true);
    EXPECT_TRUE(preferences.BooleanSetting(QStringLiteral("ComposerToolbarSmallSize")));

    FXMenuItem* item = composer->MenuEntry(QStringLiteral("MenuViewToolbar"));
    // Each dispatch flips the toolbar. It starts out visible, so the first hides it and the second
    // shows it again, with the check mark and the stored value following both times.
    ASSERT_TRUE(FXMenuBar::Instance()->Dispatch(item, composer));
    EXPECT_FALSE(item->Checked());
    EXPECT_FALSE(preferences.BooleanSetting(QStringLiteral("ComposerToolbarVisible")));
    ASSERT_TRUE(FXMenuBar::Instance()->Dispatch(item, composer));
    EXPECT_TRUE(item->Checked());
    EXPECT_TRUE(preferences.BooleanSetting(QStringLiteral("ComposerToolbarVisible")));
}

TEST_F(ComposerChrome, OnlyTheSizeIsStoredAsTheBounds) {
    FXComposerWindow* composer = Opened();
    composer->resize(800, 600);
    // The position is stored as -1 -1 whatever the window's place, and only width and height are
    // real. The wait allows for a write that comes after the resize; on a timeout the stored text
    // is printed.
    EXPECT_TRUE(WaitFor(
        [&] {
            return preferences.StringSetting(QStringLiteral("ComposerBounds")) ==
                   QStringLiteral("-1 -1 800 600");
        },
        10000))
        << preferences.StringSetting(QStringLiteral("ComposerBounds")).toStdString();
}

TEST_F(ComposerChrome, TheNextComposerOpensWithTheSplitterWhereTheUserLeftIt) {
    FXComposerWindow* first = Opened();
    SmartSplitter* split = first->Widgets().VerticalSplit;
    EXPECT_EQ(split->position(), 310);
    const QPoint grip(split->width() / 2, split->height() / 2);
    // Sends the event straight to the splitter, in its own coordinates, so the drag needs no real
    // pointer and each step is handled before the next begins.
    const auto mouse = [&](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, split->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(split, &event);
    };
    mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    mouse(QEvent::MouseMove, grip - QPoint(30, 0), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, grip - QPoint(30, 0), Qt::NoButton);
    // The drag goes 30 pixels to the left, from 310 to 280.
    ASSERT_EQ(split->position(), 280);
    first->Close();

    // This is a new window made after the first was closed, so 280 can only come from the stored
    // setting; without it the position would be 310 again.
    FXComposerWindow* next = Opened();
    EXPECT_EQ(next->Widgets().VerticalSplit->position(), 280);
}

TEST_F(ComposerChrome, AComposerDestroyedUnopenedStoresNothing) {
    const QString bounds = preferences.StringSetting(QStringLiteral("ComposerBounds"));
    {
        // Owned by the test and never shown, it is destroyed at the end of this block. Had the
        // size been stored, the bounds would end in 900 700.
        auto composer = std::make_unique<FXComposerWindow>(FXSessionContext::Current());
        composer->resize(900, 700);
        composer->EndWork();
    }
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("ComposerBounds")), bounds);
    EXPECT_EQ(preferences.IntegerSetting(QStringLiteral("ComposerVerticalSplitPosition")), 310);
}

namespace {

class ComposerSaving : public ComposerTest {
protected:
    ComposerSaving() {
        session.SetAccounts(&registry);
        // Each text equals its key, so the questions checked below read as the keys that made
        // them.
        for (const char* key : {"SaveNoAccountDefined", "SaveNoAccountDefinedMessage", "OKButton"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        services.SetText(QStringLiteral("NoSubject"), QStringLiteral("No Subject"));
    }

    // A composer on a fax of the test's one account, shown and filled from the fax; its save
    // dialog is the test's, answered when the test says.
    FXComposerWindow* Composing(const QString& subject = {}) {
        auto account = FXAccount::New();
        account->SetName(QStringLiteral("A"));
        // Replaces the list, so repeated calls within a test still leave a single account.
        registry.accounts = {account};
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetAccount(account);
        fax->SetSubject(subject);
        FXComposerWindow* composer =
            NewComposer(std::make_unique<FXComposerWindow>(FXSessionContext::Current(), fax));
        composer->SetSaveDialog(
            [this](QWidget*, const QString&, const QString& suggestedName, FXViewerSaver::Chosen chosen) {
                // Only records the suggestion and keeps the callback, as a dialog still open
                // would. The test later calls it with a path, or with an empty string for a
                // cancel.
                suggested << suggestedName;
                answer = std::move(chosen);
            });
        composer->Show();
        // The window goes on filling its fields after Show; a test that types or saves earlier
        // would race with that.
        EXPECT_TRUE(WaitFor([&] { return !composer->Populating(); }, 10000));
        EXPECT_EQ(composer->Account(), account);
        return composer;
    }

    // The pending faxes as the next run of the program reads them.
    static int StoredCount() {
        // Reads the file into a new folder object, so it counts what was written and not what the
        // folder in memory believes.
        FXPendingFaxesFolder stored(TemporaryHome::Path());
        stored.Load();
        return stored.Count();
    }

    // Joins each question as message/explanation/button. Comparing the whole list checks the
    // number of questions along with their wording.
    QStringList Failures() const {
        QStringList shown;
        for (const FXQuestion& question : prompts.questions)
            shown << question.message + QLatin1Char('/') + question.explanation + QLatin1Char('/') +
                         question.actionButton;
        return shown;
    }

    // Declared first, since the prompts and the folders are built on it and members are
    // constructed in this order and destroyed in reverse.
    TestSession session;
    TestPrompts prompts{session};
    TestAccountRegistry registry;
    PendingFolder folders{session};
    QStringList suggested;
    // Empty until the dialog has been asked for, so a test can tell whether it was.
    FXViewerSaver::Chosen answer;
};

} // namespace

TEST_F(ComposerSaving, WithoutAnAccountAChangedFaxIsNotSaved) {
    FXComposerWindow* composer = NewComposer();
    // Unchanged, there is nothing to save: success, without an account too.
    EXPECT_TRUE(composer->SaveToPendingFaxes());
    composer->SetDocumentModified(true);
    EXPECT_FALSE(composer->SaveToPendingFaxes());
    EXPECT_EQ(Failures(),
              QStringList{QStringLiteral("SaveNoAccountDefined/SaveNoAccountDefinedMessage/OKButton")});
    // The refused save leaves the change mark set, so the window still knows of unsaved work. No
    // index file is created either.
    EXPECT_TRUE(composer->DocumentModified());
    EXPECT_EQ(folders.pending->Count(), 0);
    EXPECT_FALSE(QFile::exists(folders.pending->IndexFile()));
}

TEST_F(ComposerSaving, AFaxSavedTwiceIsOnePendingItem) {
    FXComposerWindow* composer = Composing();
    composer->SetDocumentModified(true);
    ASSERT_TRUE(composer->SaveToPendingFaxes());
    EXPECT_FALSE(composer->DocumentModified());
    composer->Widgets().SubjectField->setText(QStringLiteral("Second"));
    composer->SetDocumentModified(true);
    ASSERT_TRUE(composer->SaveToPendingFaxes());
    EXPECT_EQ(folders.pending->Count(), 1);
    // The count in memory and the one on disk are both checked, as a second entry could appear in
    // either.
    EXPECT_EQ(StoredCount(), 1);
    // The folder holds the composer's own fax object, not a copy, which is how the second save
    // updates the same item.
    EXPECT_EQ(folders.pending->Fax(0), composer->OutgoingFax());
    EXPECT_EQ(composer->OutgoingFax()->Subject(), QStringLiteral("Second"));
}

TEST_F(ComposerSaving, AnUnchangedNewFaxIsStoredOnce) {
    FXComposerWindow* composer = Composing();
    ASSERT_FALSE(composer->DocumentModified());
    // A fax that was never stored is written even without changes, once it has an account. The
    // second save then finds it stored and unchanged and adds nothing.
    ASSERT_TRUE(composer->SaveToPendingFaxes());
    EXPECT_EQ(StoredCount(), 1);
    ASSERT_TRUE(composer->SaveToPendingFaxes());
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_TRUE(prompts.questions.isEmpty());
}

TEST_F(ComposerSaving, AFailedSaveKeepsTheChangesAndTheOldIndex) {
    FXComposerWindow* composer = Composing();
    composer->SetDocumentModified(true);
    {
        // No index line fits on a full disk.
        FileSizeLimit full(8);
        // The error leaves the save as an exception. The limit holds only within this block, so
        // the second try below can write.
        EXPECT_ANY_THROW(composer->SaveToPendingFaxes());
    }
    // The mark must outlast the failure: it is cleared only by a save that succeeded.
    EXPECT_TRUE(composer->DocumentModified());
    EXPECT_EQ(StoredCount(), 0);
    // The folder lists what its index holds: a second try stores the fax once.
    EXPECT_EQ(folders.pending->Count(), 0);
    ASSERT_TRUE(composer->SaveToPendingFaxes());
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(ComposerSaving, SaveAsSuggestsTheTitleAsTheFileName) {
    // Angle brackets go only as a pair around the whole title, so "<x" keeps its bracket; a slash
    // is dropped, turning "a/b" into "ab"; an empty subject takes the title's replacement text.
    const struct {
        const char* subject;
        const char* name;
    } cases[] = {{"<x>", "x.nvc"},
                 {"<x", "<x.nvc"},
                 {"a/b", "ab.nvc"},
                 {"", "No Subject.nvc"},
                 {"Quote", "Quote.nvc"}};
    for (const auto& c : cases) {
        FXComposerWindow* composer = Composing(QLatin1String(c.subject));
        // The list belongs to the fixture and would otherwise still hold the names of the earlier
        // cases.
        suggested.clear();
        EXPECT_TRUE(
            FXMenuBar::Instance()->Dispatch(composer->MenuEntry(QStringLiteral("MenuSaveAs")), composer));
        EXPECT_EQ(suggested, QStringList{QLatin1String(c.name)}) << c.subject;
    }
}

TEST_F(ComposerSaving, SaveAsWritesOnlyOnceTheUserChoseAFile) {
    FXComposerWindow* composer = Composing(QStringLiteral("Quote"));
    composer->SetDocumentModified(true);
    const QString file = TemporaryHome::Path() + QStringLiteral("/Quote.nvc");

    ASSERT_TRUE(FXMenuBar::Instance()->Dispatch(composer->MenuEntry(QStringLiteral("MenuSaveAs")), composer));
    // The dialog is open and the window goes on; a cancel writes nothing.
    ASSERT_TRUE(answer);
    composer->Widgets().SubjectField->setText(QStringLiteral("Changed"));
    // Empties the member before calling, so the assertion on a later dialog cannot be met by an
    // old callback. The empty path stands for a cancel.
    std::exchange(answer, {})(QString());
    EXPECT_FALSE(QFile::exists(file));
    // The cancel also leaves the fax untouched: the text typed while the dialog was open is still
    // only in the field.
    EXPECT_EQ(composer->OutgoingFax()->Subject(), QStringLiteral("Quote"));

    ASSERT_TRUE(FXMenuBar::Instance()->Dispatch(composer->MenuEntry(QStringLiteral("MenuSaveAs")), composer));
    std::exchange(answer, {})(file);
    const std::shared_ptr<FXOutgoingFax> stored = FXStationeryFile::Read(file);
    ASSERT_NE(stored, nullptr);
    // Once a file is chosen, the field's text reaches what is written, although the fax still said
    // "Quote" after the cancel.
    EXPECT_EQ(stored->Subject(), QStringLiteral("Changed"));
    // Stationery is no save of the fax.
    EXPECT_TRUE(composer->DocumentModified());
    EXPECT_EQ(StoredCount(), 0);
}

TEST_F(ComposerSaving, SaveAsWithoutAnAccountAsksForNoFile) {
    FXComposerWindow* composer = NewComposer();
    ASSERT_EQ(composer->Account(), nullptr);
    // Dispatch tells that the entry ran, not that anything was saved; the refusal shows as the
    // question below.
    EXPECT_TRUE(FXMenuBar::Instance()->Dispatch(composer->MenuEntry(QStringLiteral("MenuSaveAs")), composer));
    EXPECT_FALSE(answer);
    EXPECT_EQ(Failures(),
              QStringList{QStringLiteral("SaveNoAccountDefined/SaveNoAccountDefinedMessage/OKButton")});
}

// A line edit that claims Ctrl+E, the line's end, as line edits do under X11's key scheme
// (the offscreen platform has another).
class EndOfLineField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* event) override {
        // Qt sends this event to the focused widget before it looks for a shortcut. Accepting it
        // claims the key, which then arrives as a plain key press and the shortcut does not fire.
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_E)) {
                key->accept();
                return true;
            }
        }
        return QLineEdit::event(event);
    }
};

// The fields' own bindings of the menu's keys yield to the menu; the editing keys stay with
// the field.
TEST_F(ComposerChrome, MenuKeysReachTheMenuFromEveryField) {
    InstallActions();
    FXComposerWindow* composer = Opened();
    composer->SetDocumentModified(true);
    // A disabled entry would ignore its key, Ctrl+E, and no run would be counted.
    send->enabled = true;
    // Keyboard focus and window shortcuts work only in the active window.
    composer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(composer));
    auto* tabs = composer->findChild<QTabWidget*>();
    ASSERT_TRUE(tabs);
    // The first tab page becomes its parent and deletes it with the window.
    auto* claiming = new EndOfLineField(tabs->widget(0));
    claiming->show();
    QWidget* const fields[] = {claiming, composer->Widgets().SubjectField, composer->Widgets().CommentsField,
                               composer->Widgets().ComposerFilterValue};
    int runs = 0;
    for (QWidget* field : fields) {
        SCOPED_TRACE(field->metaObject()->className());
        // Brings up the page that holds the field, as a widget on a hidden page cannot get the
        // focus. A field outside the tabs leaves the page as it is.
        for (int page = 0; page < tabs->count(); ++page) {
            if (tabs->widget(page)->isAncestorOf(field))
                tabs->setCurrentIndex(page);
        }
        // A disabled field would refuse the focus.
        field->setEnabled(true);
        field->setFocus();
        // A compound field may pass the focus to a child, so that counts too, and the key goes to
        // whichever widget really has it.
        ASSERT_TRUE(WaitFor(
            [&] { return field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()); }, 5000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        // Exactly one more run per field: none means the field kept the key, two that it was
        // handled twice. After the fourth field both counts are 4.
        EXPECT_EQ(send->runs, ++runs);
    }
    QLineEdit* subject = composer->Widgets().SubjectField;
    tabs->setCurrentIndex(0);
    subject->setText(QStringLiteral("Offer"));
    subject->setFocus();
    ASSERT_TRUE(WaitFor([&] { return subject->hasFocus(); }, 5000));
    // Ctrl+A must stay with the field and select the whole text, here "Offer".
    QTest::keyClick(subject, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(subject->selectedText(), QStringLiteral("Offer"));
}
