/*
 * Runs the attach and quick-fax threads against composer windows and checks which window receives
 * each document. The opener records the composers it opens, so a test tells a reused window from a
 * new one by looking at that list. The tests call DoWork or Run directly and check the windows,
 * the log lines and the marker file once the call returns. BringToFront sets the order of the
 * windows beforehand, since the choice of composer depends on it.
 */
#include "HostWindows.h"

#include "actions/FXAttachToComposerThread.h"
#include "actions/FXQuickFaxThread.h"
#include "platform/PlatformExceptions.h"
#include "platform/UiThread.h"
#include "support/EventWait.h"
#include "support/FrontWindow.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A composer whose attaching of one file fails.
class RefusingComposer : public HostComposer {
public:
    // The throw comes before the base call, so a refused file never reaches attached. The names
    // must match exactly; other files go through as usual.
    void Attach(const QString& file) override {
        if (file == refused)
            throw IOException(QStringLiteral("cannot read ") + file);
        HostComposer::Attach(file);
    }
    QString refused;
};

// Opens refusing composers.
class RefusingOpener : public RecordingOpener {
public:
    // Copied into each composer as it is created, so set it before the thread runs.
    QString refused;
    // Owns the composers that NewComposer hands out as raw pointers; they live as long as the
    // opener. Held by unique_ptr, they keep their addresses when the vector grows.
    std::vector<std::unique_ptr<RefusingComposer>> refusing;

protected:
    FXComposerTarget* NewComposer(const QList<std::shared_ptr<FXAddressBookItem>>&) override {
        refusing.push_back(std::make_unique<RefusingComposer>());
        refusing.back()->refused = refused;
        refusing.back()->show();
        return refusing.back().get();
    }
};

class Attachers : public ::testing::Test {
protected:
    // Each test: the end of the last one let the UI thread go.
    void SetUp() override { platform::UiThread::Attach(); }

    QStringList AttacherLines() const { return services.LogLines().filter(QStringLiteral("Attacher, ")); }

    // The expected line holds an absolute path: a bare "offer.pdf" is resolved against the working
    // directory, so a test may pass the same relative name to the thread and to this helper.
    static QString Attacher(const QString& file) {
        return QStringLiteral("Attacher, filepath=") + QFileInfo(file).absoluteFilePath();
    }

    // The quick-fax tests pass the same folder to FXQuickFaxThread, so this is the file it is
    // expected to remove.
    QString Marker() const { return QDir(TemporaryHome::Path()).filePath(QStringLiteral("~QuickFax")); }

    TestServices services;
};

} // namespace

TEST_F(Attachers, TakeTheFrontmostVisibleComposerElseOpenOne) {
    // The composers, activated in this order; hidden ones are hidden afterwards.
    const struct Case {
        const char* name;
        int composers;
        // Indexes into the composers from 0, so the highest is the frontmost: with two composers,
        // hiding 1 leaves 0 to take the document.
        QList<int> hidden;
        // The composer that takes the document, -1 for a new one.
        int taker;
        // A composer sending its fax, which would close without the document.
        QList<int> sending = {};
    } cases[] = {
        {"two visible composers", 2, {}, 1},          {"the frontmost one hidden", 2, {1}, 0},
        {"the only one hidden", 1, {0}, -1},          {"none", 0, {}, -1},
        {"the frontmost one sending", 2, {}, 0, {1}}, {"the only one sending", 1, {}, -1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingOpener opener;
        std::vector<std::unique_ptr<HostComposer>> composers;
        for (int i = 0; i < c.composers; ++i) {
            composers.push_back(std::make_unique<HostComposer>());
            ASSERT_TRUE(BringToFront(*composers.back()));
        }
        // Hiding and sending are set only after all the windows were activated, so the activation
        // order stays as the case gives it.
        for (const int i : c.hidden)
            composers[size_t(i)]->hide();
        for (const int i : c.sending)
            composers[size_t(i)]->sending = true;
        FXAttachToComposerThread(QStringLiteral("offer.pdf")).DoWork();
        HostComposer* taker = c.taker < 0 ? opener.opened.front().get() : composers[size_t(c.taker)].get();
        EXPECT_EQ(opener.opened.size(), c.taker < 0 ? 1u : 0u);
        EXPECT_EQ(taker->attached, QStringList{QStringLiteral("offer.pdf")});
        // When a new composer is the taker, no pointer here equals it, so all the composers of the
        // case must have stayed empty.
        for (const auto& composer : composers)
            if (composer.get() != taker) {
                EXPECT_TRUE(composer->attached.isEmpty());
            }
    }
}

TEST_F(Attachers, PutASecondDocumentIntoTheComposerOpenedForTheFirstAndLogEach) {
    RecordingOpener opener;
    FXAttachToComposerThread(QStringLiteral("offer.pdf")).Run();
    FXAttachToComposerThread(QStringLiteral("/tmp/terms.pdf")).Run();
    // Stops the test here if nothing was opened, as front() on an empty vector is undefined.
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened.front()->attached, (QStringList{"offer.pdf", "/tmp/terms.pdf"}));
    EXPECT_EQ(AttacherLines(), (QStringList{Attacher("offer.pdf"), Attacher("/tmp/terms.pdf")}));
}

TEST_F(Attachers, GiveANamedComposerTheDocumentWhileItIsOpen) {
    RecordingOpener opener;
    HostComposer named;
    HostComposer front;
    ASSERT_TRUE(BringToFront(named));
    ASSERT_TRUE(BringToFront(front));
    // The other composer is in front, so a.pdf landing in the named one shows that the given
    // pointer wins over the window order.
    FXAttachToComposerThread(QStringLiteral("a.pdf"), &named).DoWork();
    // Close leaves the object itself alive on the stack, so the pointer passed next still points
    // to a composer, only a closed one.
    named.Close();
    FXAttachToComposerThread(QStringLiteral("b.pdf"), &named).DoWork();
    EXPECT_EQ(named.attached, QStringList{"a.pdf"});
    EXPECT_EQ(front.attached, QStringList{"b.pdf"}) << "a closed composer takes nothing";
    EXPECT_TRUE(opener.opened.empty());
}

// The new composer is shown but not yet activated while the files go in: a search for the
// frontmost composer would find the other one.
TEST_F(Attachers, AQuickFaxPutsItsFilesInOrderIntoTheComposerItOpened) {
    RecordingOpener opener;
    HostComposer other;
    ASSERT_TRUE(BringToFront(other));
    // Opening for writing creates the marker, and the temporary QFile closes it again at the end
    // of the statement.
    QFile(Marker()).open(QIODevice::WriteOnly);
    FXQuickFaxThread({"a.pdf", "b.tif", "c.pdf"}, TemporaryHome::Path()).Run();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.newComposers.first(), QList<std::shared_ptr<FXAddressBookItem>>{});
    EXPECT_EQ(opener.opened.front()->attached, (QStringList{"a.pdf", "b.tif", "c.pdf"}));
    EXPECT_TRUE(other.attached.isEmpty());
    EXPECT_EQ(AttacherLines().size(), 3);
    EXPECT_FALSE(QFileInfo::exists(Marker()));
}

TEST_F(Attachers, AQuickFaxWithoutFilesOpensAnEmptyComposerWithOrWithoutItsMarker) {
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "marked" : "no marker");
        RecordingOpener opener;
        HostComposer other;
        ASSERT_TRUE(BringToFront(other));
        if (marked)
            QFile(Marker()).open(QIODevice::WriteOnly);
        FXQuickFaxThread({}, TemporaryHome::Path()).Run();
        ASSERT_EQ(opener.opened.size(), 1u) << "a new composer beside the open one";
        EXPECT_TRUE(opener.opened.front()->isVisible());
        EXPECT_TRUE(opener.opened.front()->attached.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(Marker()));
    }
}

TEST_F(Attachers, AFileThatFailsEndsTheQuickFaxAndKeepsWhatWasAttached) {
    RefusingOpener opener;
    opener.refused = QStringLiteral("b.pdf");
    QFile(Marker()).open(QIODevice::WriteOnly);
    QStringList records;
    // Caught by hand instead of with EXPECT_THROW, because the records are read from the
    // exception.
    try {
        FXQuickFaxThread({"a.pdf", "b.pdf", "c.pdf"}, TemporaryHome::Path()).Run();
        ADD_FAILURE() << "the failure reaches the caller";
    } catch (const IOException& failure) {
        records = failure.Records();
    }
    // The inner thread's record comes first: the exception passes through the attaching Run before
    // it leaves the quick fax's.
    EXPECT_EQ(records, (QStringList{"FXAttachToComposerThread.Run()", "FXQuickFaxThread.Run()"}));
    ASSERT_EQ(opener.refusing.size(), 1u);
    EXPECT_TRUE(opener.refusing.front()->isVisible());
    EXPECT_EQ(opener.refusing.front()->attached, QStringList{"a.pdf"});
    // b.pdf has its line although it was refused; c.pdf has none, because the quick fax stopped
    // before it.
    EXPECT_EQ(AttacherLines(), (QStringList{Attacher("a.pdf"), Attacher("b.pdf")}))
        << "logged before the attaching";
    EXPECT_FALSE(QFileInfo::exists(Marker()));
}
