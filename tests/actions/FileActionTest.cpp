/*
 * Tests FXFileAction, which copies received faxes into a user folder on disk while the server
 * keeps its items. A run puts up a sheet to choose a folder, or one to name a new folder when
 * there is none yet, then downloads the faxes that are not cached and saves the folder's index.
 * SheetAnswers drives the sheets with mouse and key events, the simulator counts and faults the
 * downloads, and TestUserFolders holds the list of folders and their root directory. Answers and
 * folders must be in place before the action runs. Saved results are read back from disk through a
 * new folder object.
 */
#include "QueueActionFixture.h"
#include "SheetAnswers.h"
#include "TestUserFolders.h"
#include "actions/FXFileAction.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "platform/PlatformExceptions.h"
#include "support/TemporaryHome.h"
#include "ui/dialogs/FXFileNewFolderWindow.h"
#include "ui/dialogs/FXFileWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Picks the folder of that row with the mouse and files into it.
SheetAnswers<FXFileWindow>::Answer FileInto(int row) {
    return [row](FXFileWindow* sheet) {
        QTreeWidget* list = sheet->FolderList();
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        // The click goes to the viewport because that is the widget that receives an item view's
        // mouse events, and visualItemRect gives its rectangle in viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseClick(sheet->FileFile(), Qt::LeftButton);
    };
}

SheetAnswers<FXFileNewFolderWindow>::Answer Named(const QString& name) {
    // The name is captured by value because the answer runs later, when the caller's string may be
    // gone.
    return [name](FXFileNewFolderWindow* sheet) {
        QTest::keyClicks(sheet->FolderField(), name);
        QTest::mouseClick(sheet->FileNewFolderCreate(), Qt::LeftButton);
    };
}

// The subjects of the faxes that a user folder's saved index lists.
QStringList SavedSubjects(const QString& directory) {
    // A new folder object knows nothing but what Load reads, so the result shows what was saved,
    // not what the action's own folder object holds in memory.
    FXLocalIncomingFolder folder;
    folder.SetFolder(directory);
    folder.Load();
    QStringList subjects;
    for (int i = 0; i < folder.Count(); ++i)
        subjects << folder.Fax(i)->Subject();
    return subjects;
}

// The names come sorted, so they can be compared with a fixed list, and a directory that doesn't
// exist gives an empty list.
QStringList Directories(const QString& folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Starts with both received faxes selected and no user folder, neither in the list nor on disk.
class FileActions : public QueueActions {
protected:
    FileActions() {
        for (const char* key : {"FileProgress", "OKButton"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        // The ~1 is replaced by the folder's name: typing "Taken" must give the message "exists
        // Taken".
        services.SetText(QStringLiteral("FileNewFolderExists"), QStringLiteral("exists ~1"));
        folders.root = TemporaryHome::Path() + QStringLiteral("/User Faxes");
        // The root is removed but not made again. MakeUserFolder or the action creates it, which
        // lets a test check that a cancelled run leaves no directory behind.
        QDir(folders.root).removeRecursively();
        browser.items = {In(0), In(1)};
    }

    // Makes the directory and adds the folder to the list, but writes no index. The order of the
    // calls gives the row in the sheet: the first folder made is row 0 for FileInto.
    std::shared_ptr<FXLocalIncomingFolder> MakeUserFolder(const QString& name) {
        const QString directory = folders.root + QLatin1Char('/') + name;
        QDir().mkpath(directory);
        auto folder = std::make_shared<FXLocalIncomingFolder>();
        folder->SetName(name);
        folder->SetFolder(directory);
        folders.folders << folder;
        return folder;
    }

    // For runs that end normally, including cancelled and failed ones. The assertion only leaves
    // this helper, so the calling test goes on after a disabled action.
    void RunToTheEnd(FXFileAction& action) {
        ASSERT_TRUE(action.Enabled());
        action.Run();
        Finish(action);
        EXPECT_TRUE(browser.ProgressMessage().isEmpty()) << "progress reset";
    }

    // Filing copies and must not move: both faxes stay in the local queue and on the server, and
    // no delete command may have been sent.
    void ExpectServerQueueUnchanged() {
        ASSERT_EQ(account->IncomingQueue()->Count(), 2);
        for (const int id : {1, 2})
            EXPECT_FALSE(ServerItem(QStringLiteral("incoming"), id).isEmpty()) << id;
        EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdDeleteQueueItem")), 0);
    }

    TestUserFolders folders{session};
};

TEST_F(FileActions, FileIsShownForIncomingFaxesAndUserFoldersAndEnabledOnlyForASelectionInTheQueue) {
    const auto local = std::make_shared<FXLocalIncomingFolder>();
    const auto filed = std::make_shared<FXIncomingFax>();
    struct Row {
        const char* name;
        std::shared_ptr<FXObject> folder;
        QList<std::shared_ptr<FXObject>> items;
        Shown shown;
    };
    // Shown holds enabled first, then visible. The folder decides whether the action is visible: a
    // user folder shows it disabled even with a fax selected, and without a folder it is hidden
    // although a received fax is selected.
    const Row rows[] = {
        {"two received faxes", account->IncomingQueue(), {In(0), In(1)}, {true, true}},
        {"nothing selected", account->IncomingQueue(), {}, {false, true}},
        {"a user folder", local, {filed}, {false, true}},
        {"the outgoing queue", account->OutgoingQueue(), {Out(0)}, {false, false}},
        {"no folder", nullptr, {In(0)}, {false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        browser.folder = row.folder;
        browser.items = row.items;
        EXPECT_EQ(Of(FXFileAction(&browser, session)), row.shown);
    }
    // The viewer has both an account and a received fax, so the action is hidden because of the
    // kind of window and not for lack of something to file.
    HostViewer viewer;
    viewer.account = account;
    viewer.fax = In(0);
    EXPECT_EQ(Of(FXFileAction(&viewer, session)), (Shown{false, false})) << "a viewer";
    RecordingWindow other;
    EXPECT_EQ(Of(FXFileAction(&other, session)), (Shown{false, false})) << "another window";
}

TEST_F(FileActions, TheChosenFolderGetsCopiesDownloadingOnlyWhatIsNotCachedAndTheServerKeepsItsItems) {
    // Fax 1 is fetched beforehand so that the run meets one cached and one missing fax. The calls
    // are reset afterwards, or this download would count as one made by the action.
    OnWorker([&] { FXAccountRequests(account).GetFax(In(0), nullptr); });
    ASSERT_TRUE(In(0)->Cached());
    MakeUserFolder(QStringLiteral("Archive"));
    const auto target = MakeUserFolder(QStringLiteral("Invoices"));
    simulator.ResetCalls();
    // Row 1 is "Invoices", since "Archive" was made first. Archive must stay empty below, which
    // catches an action that files into the first folder whatever was chosen.
    SheetAnswers<FXFileWindow> answers(&browser, {FileInto(1)});

    FXFileAction action(&browser, session);
    RunToTheEnd(action);

    EXPECT_EQ(answers.Shown(), 1);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("/fax/in/1/cover.tif")), 0) << "cached already";
    EXPECT_EQ(simulator.CallCount(QStringLiteral("/fax/in/2/cover.tif")), 1);
    ASSERT_EQ(target->Count(), 2);
    // The saved index has to list the faxes in the order of the selection, and not only contain
    // them.
    EXPECT_EQ(SavedSubjects(target->Folder()),
              (QStringList{QStringLiteral("Invoice"), QStringLiteral("Order")}));
    EXPECT_TRUE(SavedSubjects(folders.root + QStringLiteral("/Archive")).isEmpty());
    // The cover pages must lie inside the target folder, so an entry that merely points to the
    // cached file elsewhere would fail.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(QFileInfo(target->Fax(i)->CoverPageFile()).path().startsWith(target->Folder()));
    EXPECT_TRUE(browser.ProgressMessages().contains(QStringLiteral("FileProgress")));
    EXPECT_EQ(folders.folders.size(), 2) << "no folder added";
    ExpectServerQueueUnchanged();
}

TEST_F(FileActions, CancellingEitherSheetFilesNothingAndMakesNoFolder) {
    {
        SCOPED_TRACE("the folder sheet");
        // With a user folder in the list the action asks which one to use.
        const auto target = MakeUserFolder(QStringLiteral("Invoices"));
        SheetAnswers<FXFileWindow> answers(&browser, {Cancel<FXFileWindow>});
        FXFileAction action(&browser, session);
        RunToTheEnd(action);
        EXPECT_EQ(answers.Shown(), 1);
        EXPECT_EQ(target->Count(), 0);
        EXPECT_FALSE(QFileInfo::exists(target->IndexFile()));
        // With no folder left in the list, the run in the next block asks for a new folder's name
        // instead.
        folders.folders.clear();
    }
    {
        SCOPED_TRACE("the new-folder sheet");
        QDir(folders.root).removeRecursively();
        SheetAnswers<FXFileNewFolderWindow> answers(&browser, {Cancel<FXFileNewFolderWindow>});
        FXFileAction action(&browser, session);
        RunToTheEnd(action);
        EXPECT_EQ(answers.Shown(), 1);
        // Not even the root may exist, so directories are to be made only after the name has been
        // confirmed.
        EXPECT_FALSE(QFileInfo::exists(folders.root));
        EXPECT_TRUE(folders.folders.isEmpty());
    }
    EXPECT_TRUE(browser.ProgressMessages().isEmpty()) << "no progress shown";
    EXPECT_EQ(simulator.CallCount(QStringLiteral("/fax/in/1/cover.tif")), 0);
}

TEST_F(FileActions, AFirstFolderIsMadeDirectlyInsideUserFaxesAndListedBeforeTheFaxesAreCopied) {
    struct Row {
        const char* typed;
        QString directory; // empty: the name is taken
    };
    // The typed name must end up as one directory directly under the root. A slash becomes a dash,
    // so "a/b" gives "a-b" and not a nested folder, and ".." is replaced by "Untitled Folder" so
    // that it can't lead to the parent.
    const Row rows[] = {
        {"Invoices", QStringLiteral("Invoices")},
        {"a/b", QStringLiteral("a-b")},
        {"..", QStringLiteral("Untitled Folder")},
        {"Taken", QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // The rows share one fixture, so disk, folder list, append record and questions are all
        // cleared. A folder left by the row before would bring up the other sheet.
        QDir(folders.root).removeRecursively();
        folders.folders.clear();
        folders.filesWhenAppended.clear();
        prompts.questions.clear();
        if (row.directory.isEmpty()) {
            // The directory exists on disk but is not in the list of folders. The action therefore
            // still asks for a name, and the clash shows only when it looks at the disk.
            QDir().mkpath(folders.root + QStringLiteral("/Taken"));
            prompts.answers = {FXQuestion::Answer::Action};
        }
        SheetAnswers<FXFileNewFolderWindow> answers(&browser, {Named(QLatin1String(row.typed))});

        FXFileAction action(&browser, session);
        RunToTheEnd(action);

        EXPECT_EQ(answers.Shown(), 1);
        if (row.directory.isEmpty()) {
            ASSERT_EQ(prompts.questions.size(), 1);
            EXPECT_EQ(prompts.questions[0].message, QStringLiteral("exists Taken"));
            EXPECT_EQ(prompts.questions[0].actionButton, QStringLiteral("OKButton"));
            EXPECT_EQ(prompts.questions[0].icon, FXQuestion::Icon::Caution);
            EXPECT_TRUE(folders.folders.isEmpty());
            EXPECT_EQ(Directories(folders.root), QStringList{QStringLiteral("Taken")});
            EXPECT_TRUE(QDir(folders.root + QStringLiteral("/Taken")).isEmpty()) << "nothing filed";
            continue;
        }
        EXPECT_TRUE(prompts.questions.isEmpty());
        const QString directory = folders.root + QLatin1Char('/') + row.directory;
        EXPECT_EQ(Directories(folders.root), QStringList{row.directory});
        // Neither the group nor others may read the new directory: with rights of 0700, for
        // example, this mask gives 0.
        EXPECT_EQ(QFileInfo(directory).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0) << "private";
        ASSERT_EQ(folders.folders.size(), 1);
        EXPECT_EQ(folders.folders[0]->Name(), row.directory);
        EXPECT_EQ(folders.folders[0]->Folder(), directory);
        // Holds one entry per folder added, with the files found in it at that moment. One empty
        // entry means a single folder, listed while it had no faxes yet.
        EXPECT_EQ(folders.filesWhenAppended, QList<QStringList>{QStringList()}) << "listed before copying";
        EXPECT_EQ(SavedSubjects(directory),
                  (QStringList{QStringLiteral("Invoice"), QStringLiteral("Order")}));
    }
    ExpectServerQueueUnchanged();
}

TEST_F(FileActions, WithoutAUserFaxesFolderNoFolderIsMadeAndNoSheetShown) {
    // An empty root stands for having no place to keep user folders.
    folders.root.clear();
    SheetAnswers<FXFileNewFolderWindow> none(&browser, {});
    FXFileAction action(&browser, session);
    // The exception leaves Run itself, before any sheet. Running must be false afterwards, or the
    // action would refuse to start again.
    EXPECT_THROW(action.Run(), NilObjectException);
    EXPECT_FALSE(action.Running());
    EXPECT_EQ(none.Shown(), 0);
    EXPECT_TRUE(folders.folders.isEmpty());
}

TEST_F(FileActions, AFailedDownloadLeavesTheFaxesFiledBeforeItInTheSavedIndex) {
    services.ExpectErrors();
    const auto target = MakeUserFolder(QStringLiteral("Invoices"));
    // Only the second fax's cover page fails, and only once. The first fax is filed before it, so
    // the run stops halfway.
    simulator.SetFault(QStringLiteral("/fax/in/2/cover.tif"),
                       {{QStringLiteral("http_status"), 500}, {QStringLiteral("times"), 1}});
    SheetAnswers<FXFileWindow> answers(&browser, {FileInto(0)});

    FXFileAction action(&browser, session);
    RunToTheEnd(action);

    const auto errors = services.ReportedErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].type, QStringLiteral("FXHTTPException")) << "the download's own error";
    // The first fax must be both in memory and in the saved index; an index written only after a
    // complete run would lose it.
    EXPECT_EQ(target->Count(), 1);
    EXPECT_EQ(SavedSubjects(target->Folder()), QStringList{QStringLiteral("Invoice")});
    EXPECT_FALSE(In(1)->Cached());
    ExpectServerQueueUnchanged();
}
