/*
 * Checks what closing a composer window does to its fax, the fax's files and the pending folder
 * for different answers to the save question. One test runs over the rows of a table, and the
 * others cover single cases with the same fixture. A test builds a fax with page files on disk,
 * stores it in the pending folder if the case needs that, and opens a window that is marked as
 * modified. The answer has to be queued in the shared prompts before the close, and most checks
 * wait for the window, as a close need not be finished when the call returns.
 */
#include "ComposerFiles.h"
#include "ComposerFixture.h"

#include "model/FXAccount.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXTiffPicture.h"
#include "rpc/SessionFixture.h"
#include "support/FaxPageFile.h"
#include "support/PendingFolder.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"

#include <QFileInfo>
#include <QLineEdit>

#include <optional>

namespace {

// One case: stored and sending set the scene, closes and filesKept are the outcome, and answer is
// both the reply queued and the sign that a question is expected.
struct Close {
    const char* name;
    // The answer to the save question; none when no question may come.
    std::optional<FXQuestion::Answer> answer;
    // The fax is put in the pending folder and saved there before its window opens.
    bool stored;
    bool sending;
    // Also decides the expected modified flag: cleared in a window that closed, still set in one
    // that stayed open.
    bool closes;
    // The attachment and cover page files are still there afterwards.
    bool filesKept;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Close; a
// failing case is then printed by its name.
void PrintTo(const Close& close, std::ostream* out) {
    *out << close.name;
}

constexpr auto kSave = FXQuestion::Answer::Action;
constexpr auto kCancel = FXQuestion::Answer::Cancel;
constexpr auto kDontSave = FXQuestion::Answer::Alternate;

// The two Don't Save rows differ only in stored and filesKept. A pending fax keeps its files
// because the folder still holds the fax; one never stored exists only in the window, so its files
// under the client's folder go with it.
const Close kCloses[] = {
    {"Save", kSave, true, false, true, true},
    {"Cancel", kCancel, false, false, false, true},
    {"DontSavePending", kDontSave, true, false, true, true},
    {"DontSaveNeverStored", kDontSave, false, false, true, false},
    {"WhileSending", std::nullopt, false, true, false, true},
};

// A modified composer on a fax with a cover page and an attachment in the client's folder.
class ComposerClosing : public ComposerTest, public ::testing::WithParamInterface<Close> {
protected:
    ComposerClosing() {
        session.SetAccounts(&registry);
        QDir().mkpath(root);
        FXFileConfinement::AddRoot(root);
    }
    // The roots are kept by static calls and not by the fixture, so the one added in the
    // constructor is taken out again for the tests that follow.
    ~ComposerClosing() override { FXFileConfinement::RemoveRoot(root); }

    // Marks the window as modified only after it has been filled, so a test that needs an
    // unmodified one clears the flag itself. The wait uses EXPECT because GoogleTest's ASSERT
    // macros work only in functions that return void.
    FXComposerWindow* Opened(const std::shared_ptr<FXOutgoingFax>& fax) {
        auto* composer = NewComposer(std::make_unique<FXComposerWindow>(FXSessionContext::Current(), fax));
        composer->Show();
        EXPECT_TRUE(WaitFor([&] { return !composer->Populating(); }, 10000));
        composer->SetDocumentModified(true);
        return composer;
    }

    // Writes both page files into the given folder but leaves the fax out of the pending folder; a
    // caller that needs it stored appends it. Each call also adds a new account to the registry.
    std::shared_ptr<FXOutgoingFax> FaxWithFiles(const QString& folder) {
        auto account = FXAccount::New();
        account->SetName("Desk");
        registry.accounts << account;
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetAccount(account);
        fax->SetCoverPageFile(WriteFaxPage(folder + "/cover.tif"));
        auto attachment = std::make_shared<FXAttachment>();
        attachment->SetRenderedFile(WriteFaxPage(folder + "/page.tif"));
        attachment->SetType("image/tiff");
        attachment->SetPageCount(1);
        fax->AppendAttachment(attachment);
        return fax;
    }

    const QString root = InHome("Client folder");
    TestSession session;
    TestAccountRegistry registry;
    // Prompts and folders are built from the session, and members are initialised in the order of
    // declaration, so both must stay below it.
    TestPrompts prompts{session};
    PendingFolder folders{session};
};

TEST_P(ComposerClosing, FollowsTheAnswerToTheSaveQuestion) {
    const Close& close = GetParam();
    const auto fax = FaxWithFiles(root);
    if (close.stored) {
        folders.pending->Append(fax);
        folders.pending->Save();
    }
    FXComposerWindow* composer = Opened(fax);
    composer->SetSending(close.sending);
    if (close.answer)
        prompts.answers.push_back(*close.answer);

    composer->close();
    // For a row that stays open this holds at once (true != false); for one that closes it waits
    // until the window is hidden (false != true).
    ASSERT_TRUE(WaitFor([&] { return composer->isVisible() != close.closes; }, 10000));
    EXPECT_EQ(prompts.questions.size(), close.answer ? 1 : 0);
    if (close.answer) {
        EXPECT_EQ(prompts.questions[0].message, AppServices::LocalizedString("SaveDoYouWantToSave"));
        EXPECT_EQ(prompts.questions[0].alternateButton, AppServices::LocalizedString("SaveDontSave"));
    }
    EXPECT_EQ(composer->DocumentModified(), !close.closes);
    // A stored fax's files lie in the pending folder.
    for (const char* file : {"/cover.tif", "/page.tif"})
        EXPECT_EQ(QFileInfo::exists(root + file) || QFileInfo::exists(folders.pending->Folder() + file),
                  close.filesKept)
            << file;
    // An empty answer compares unequal to kSave, so the sending row skips this. The lookup is by
    // pointer: the folder must hold this very fax and not a copy.
    if (close.answer == kSave) {
        EXPECT_GE(folders.pending->IndexOf(fax.get()), 0);
    }
    if (close.closes) {
        EXPECT_TRUE(composer->Attachments().isEmpty());
    } else {
        // Kept open, it asks again at the next close.
        composer->SetSending(false);
        prompts.answers.push_back(kCancel);
        composer->close();
        // The count includes the first close: the Cancel row goes from one question to two, the
        // sending row from none to one.
        ASSERT_TRUE(WaitFor([&] { return prompts.questions.size() == (close.answer ? 2 : 1); }, 10000));
        EXPECT_TRUE(composer->isVisible());
    }
}

// The row names become part of the test names, so they must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, ComposerClosing, ::testing::ValuesIn(kCloses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComposerClosing, AnUnchangedFaxClosesWithoutAQuestion) {
    FXComposerWindow* composer = Opened(FaxWithFiles(root));
    composer->SetDocumentModified(false);
    composer->close();
    // Checked without a wait: with nothing to ask, the window must be hidden by the time close
    // returns.
    EXPECT_FALSE(composer->isVisible());
    EXPECT_TRUE(prompts.questions.isEmpty());
}

// A fax never stored may still name files of others: only the client's own go with it.
TEST_F(ComposerClosing, ANeverStoredFaxLeavesFilesOutsideTheClientsFolders) {
    // This folder is not registered as a root, which is the only difference from the
    // DontSaveNeverStored row, where the same answer removes the files.
    const QString elsewhere = InHome("Documents");
    QDir().mkpath(elsewhere);
    FXComposerWindow* composer = Opened(FaxWithFiles(elsewhere));
    prompts.answers.push_back(kDontSave);
    composer->close();
    ASSERT_TRUE(WaitFor([&] { return !composer->isVisible(); }, 10000));
    EXPECT_TRUE(QFileInfo::exists(elsewhere + "/cover.tif"));
    EXPECT_TRUE(QFileInfo::exists(elsewhere + "/page.tif"));
}

} // namespace

// Send and Save As apply the form to the stored fax before anything is saved, and any other save
// of the folder then writes it, as another fax's send does; Don't Save puts the fax back as the
// user last saved it, or as the window opened it, in the folder and on disk.
TEST_F(ComposerClosing, DontSaveLeavesTheStoredFaxAsItWasSaved) {
    // Reads through a new folder object, so it sees what is on disk and not the fax in memory.
    // With any count but one it returns text such as "2 faxes", which fails the comparison and
    // shows the count.
    const auto subjectOnDisk = [] {
        FXPendingFaxesFolder reread(TemporaryHome::Path());
        reread.Load();
        return (reread.Count() == 1 ? reread.Fax(0)->Subject()
                                    : QStringLiteral("%1 faxes").arg(reread.Count()))
            .toStdString();
    };
    for (const bool savedByUser : {false, true}) {
        SCOPED_TRACE(savedByUser ? "saved by the user" : "as opened");
        const auto fax = FaxWithFiles(root + (savedByUser ? "/saved" : "/opened"));
        fax->SetSubject(QStringLiteral("As stored"));
        folders.pending->Append(fax);
        folders.pending->Save();
        FXComposerWindow* composer = Opened(fax);
        const QString kept = savedByUser ? QStringLiteral("Saved by the user") : QStringLiteral("As stored");
        if (savedByUser) {
            composer->Widgets().SubjectField->setText(kept);
            ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSave")));
            ASSERT_FALSE(composer->DocumentModified());
        }
        composer->Widgets().SubjectField->setText(QStringLiteral("Declined"));
        composer->MakeOutgoingFax();
        ASSERT_EQ(fax->Subject(), QStringLiteral("Declined"));
        folders.pending->Save();
        // Proves that the declined subject really reached the disk; otherwise the checks after the
        // close could pass with nothing put back.
        ASSERT_EQ(subjectOnDisk(), "Declined");
        prompts.answers.push_back(kDontSave);

        composer->close();
        ASSERT_TRUE(WaitFor([&] { return !composer->isVisible(); }, 10000));
        EXPECT_EQ(fax->Subject(), kept);
        const QStringList named = fax->StoredFiles();
        // An empty list would let the loop below pass without checking a file.
        EXPECT_FALSE(named.isEmpty());
        for (const QString& file : named)
            EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_EQ(subjectOnDisk(), kept.toStdString());
        // Another save writes the fax from memory, so the declined subject must not come back with
        // it.
        folders.pending->Save();
        EXPECT_EQ(subjectOnDisk(), kept.toStdString());
        // The second round needs the folder to itself, or subjectOnDisk would report two faxes.
        folders.pending->Delete(fax);
    }
}

// A mark on a page is an edit of the fax, and so is taking it back: the close asks about it, and
// Save keeps the page's marks for the next time the fax opens, a pending fax's as a forward's.
TEST_F(ComposerClosing, AnAnnotationIsAnEditThatTheCloseAsksAboutAndSaveKeeps) {
    for (const bool pending : {true, false}) {
        SCOPED_TRACE(pending ? "a pending fax" : "a fax never stored");
        // The subject names the file folder and later finds the fax again, since the first round's
        // fax stays in the pending folder.
        const QString subject = pending ? QStringLiteral("Pending") : QStringLiteral("Forwarded");
        const auto fax = FaxWithFiles(root + QLatin1Char('/') + subject);
        fax->SetSubject(subject);
        if (pending) {
            folders.pending->Append(fax);
            folders.pending->Save();
        }
        FXComposerWindow* composer = Opened(fax);
        // Clears the flag set by Opened, so that the stroke alone has to set it.
        composer->SetDocumentModified(false);
        DrawMark(*composer);
        EXPECT_TRUE(composer->DocumentModified()) << "a stroke";
        ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSave")));
        ASSERT_FALSE(composer->DocumentModified());
        ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuUndo")));
        EXPECT_TRUE(composer->DocumentModified()) << "an undo";
        // The second undo takes back the first, so the stroke is on the page again when the window
        // closes.
        ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuUndo")));
        ASSERT_TRUE(HasInk(composer->Widgets().ViewPane->AnnotationLayer()));
        // Drops the questions of the earlier round, so the count after the close covers this close
        // only.
        prompts.questions.clear();
        prompts.answers.push_back(kSave);

        composer->close();
        ASSERT_TRUE(WaitFor([&] { return composer->Closed(); }, 10000));
        EXPECT_EQ(prompts.questions.size(), 1);
        // Replaces the folder with one loaded from disk, so the fax reopened below carries only
        // what was written and not what the first window held in memory.
        folders.pending = std::make_shared<FXPendingFaxesFolder>(TemporaryHome::Path());
        folders.pending->Load();
        std::shared_ptr<FXOutgoingFax> stored;
        for (int i = 0; i < folders.pending->Count(); ++i)
            if (folders.pending->Fax(i)->Subject() == subject)
                stored = folders.pending->Fax(i);
        ASSERT_TRUE(stored);
        FXComposerWindow* reopened = Opened(stored);
        EXPECT_TRUE(HasInk(reopened->Widgets().ViewPane->AnnotationLayer())) << "the marks were not kept";
    }
}
