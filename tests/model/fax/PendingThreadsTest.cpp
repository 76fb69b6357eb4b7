#include "FaxFolderTest.h"

#include "base/FolderItemExtensions.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "platform/RunLock.h"
#include "platform/RunLockHolder.h"
#include "platform/RunLockReleaser.h"
#include "platform/YieldsHeld.h"

#include "support/EventWait.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

// Two threads of one pending folder on the real run lock, and a kill at any flush: the run lock
// hands its turns over in the order they were asked for, so a thread that waits for it when the
// first hands it over runs at that point, the same way every time.

namespace {

const QString kMarks = QStringLiteral("Pending Faxes Being Sent");

// The folders' files as a kill at one moment leaves them: the faxes each index lists, by
// subject with their lines, the marks, and the files named that were missing then.
struct OnDisk {
    QMap<QString, QString> pending;
    QStringList sent;
    QSet<QString> marks;
    // Marks that do not read as index lines mark every fax.
    bool marksDamaged = false;
    QStringList missing;

    bool Marked(const QString& subject) const {
        return pending.contains(subject) && (marksDamaged || marks.contains(pending.value(subject)));
    }
};

QList<std::pair<QString, QString>> IndexLines(const QString& index, QStringList& missing) {
    QList<std::pair<QString, QString>> faxes;
    for (const QByteArray& bytes : ReadBytes(index).split('\n')) {
        FXOutgoingFax fax;
        const QString line = QString::fromUtf8(bytes);
        if (bytes.isEmpty() || !fax.Parse(line))
            continue;
        faxes.append({fax.Subject(), line});
        for (int i = 0; i < fax.AttachmentCount(); ++i)
            if (!QFileInfo(fax.Attachment(i)->RenderedFile()).isFile())
                missing << fax.Subject() + QStringLiteral(": ") + fax.Attachment(i)->RenderedFile();
    }
    return faxes;
}

OnDisk ReadDisk(const QString& userData) {
    OnDisk disk;
    const QString pending = QDir(userData).filePath(QStringLiteral("Pending Faxes"));
    for (const auto& [subject, line] :
         IndexLines(QDir(pending).filePath(QStringLiteral("Pending Faxes Configuration")), disk.missing))
        disk.pending.insert(subject, line);
    for (const auto& fax : IndexLines(
             QDir(userData).filePath(QStringLiteral("Sent Faxes/Sent Faxes Configuration")), disk.missing))
        disk.sent << fax.first;
    const QString marks = QDir(pending).filePath(kMarks);
    if (QFileInfo(marks).isFile()) {
        for (const QByteArray& bytes : ReadBytes(marks).split('\n')) {
            FXOutgoingFax fax;
            const QString line = QString::fromUtf8(bytes);
            if (bytes.isEmpty())
                continue;
            if (!fax.Parse(line) || fax.Format() != line)
                disk.marksDamaged = true;
            disk.marks.insert(line);
        }
    } else if (QFileInfo::exists(marks) || QFileInfo(marks).isSymLink()) {
        disk.marksDamaged = true;
    }
    return disk;
}

// What the disk held at every flush while it lived: the moments a kill could strike.
class FlushWatch {
public:
    explicit FlushWatch(QString userData) : mUserData(std::move(userData)) {
        FolderItemExtensions::SetFlushObserver([this] {
            // Reading the lines must give no thread a turn where the flush has none.
            const platform::YieldsHeld atOnePoint;
            const OnDisk disk = ReadDisk(mUserData);
            const std::lock_guard guard(mMutex);
            mMoments.append(disk);
        });
    }
    ~FlushWatch() { FolderItemExtensions::SetFlushObserver({}); }

    bool Flushed() const {
        const std::lock_guard guard(mMutex);
        return !mMoments.isEmpty();
    }

    QList<OnDisk> Moments() const {
        const std::lock_guard guard(mMutex);
        return mMoments;
    }

private:
    const QString mUserData;
    mutable std::mutex mMutex;
    QList<OnDisk> mMoments;
};

// A second thread that asks for the run lock now and runs its work once it has it: at the next
// hand-over of the test's thread, which holds the lock.
class WaitingThread {
public:
    explicit WaitingThread(std::function<void()> work)
        : mThread([this, work = std::move(work)] {
              const platform::RunLockHolder held;
              work();
          }) {
        EXPECT_TRUE(WaitFor([] { return platform::RunLock::Instance().Awaited(); }, 10000))
            << "the second thread never asked for the run lock";
    }
    ~WaitingThread() { Join(); }
    void Join() {
        if (!mThread.joinable())
            return;
        const platform::RunLockReleaser released;
        mThread.join();
    }

private:
    std::thread mThread;
};

// Offers the run lock to whoever waits until done() holds: the thread that has it goes on until
// its next hand-over meanwhile.
void YieldUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        platform::Yield();
        std::this_thread::yield();
    }
    EXPECT_TRUE(done()) << "the moment never came";
}

class PendingThreads : public FaxFolderTest {
public:
    std::shared_ptr<FXOutgoingFax> Fax(const QString& subject) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetSubject(subject);
        auto attachment = std::make_shared<FXAttachment>();
        attachment->SetName(subject);
        attachment->SetPageCount(1);
        attachment->SetRenderedFile(WriteRendered(QDir(temp).filePath(subject + QStringLiteral(".nvt")), 1));
        fax->AppendAttachment(attachment);
        return fax;
    }
    // The faxes of that subject, stored in the pending folder.
    QList<std::shared_ptr<FXOutgoingFax>> Store(const QStringList& subjects) {
        QList<std::shared_ptr<FXOutgoingFax>> faxes;
        for (const QString& subject : subjects) {
            faxes << Fax(subject);
            pending->Append(faxes.last());
        }
        pending->Save();
        return faxes;
    }

    std::shared_ptr<FXPendingFaxesFolder> pending;
    std::shared_ptr<FXSentFaxesFolder> sent;
};

// What two operations of two threads on one folder must leave: at every flush and at the end.
struct Meeting {
    const char* name;
    // Marked before the meeting.
    QStringList marked;
    // The test's thread, then the second thread, which runs at the first's first hand-over, or
    // with atFlush once the first has flushed a file.
    std::function<void(PendingThreads&, QList<std::shared_ptr<FXOutgoingFax>>&)> first, second;
    bool atFlush;
    // The pending index at the end, and the faxes the sent index holds then.
    QStringList pendingAtEnd, sentAtEnd;
    // Faxes that must be in one of the two indexes at every flush.
    QStringList neverLost;
};

void PrintTo(const Meeting& meeting, std::ostream* out) {
    *out << meeting.name;
}

const Meeting kMeetings[] = {
    {"a save meeting a delete",
     {},
     [](PendingThreads& t, auto&) { t.pending->Save(); },
     [](PendingThreads& t, auto& faxes) { t.pending->Delete(faxes[1]); },
     false,
     {"A", "C"},
     {},
     {"A", "C"}},
    {"a save meeting a filing",
     {"B"},
     [](PendingThreads& t, auto&) { t.pending->Save(); },
     [](PendingThreads& t, auto& faxes) { t.pending->FileAsSent(faxes[1], *t.sent, true); },
     false,
     {"A", "C"},
     {"B"},
     {"A", "B", "C"}},
    {"a save meeting an append",
     {},
     [](PendingThreads& t, auto&) { t.pending->Save(); },
     [](PendingThreads& t, auto& faxes) {
         faxes << t.Fax(QStringLiteral("D"));
         t.pending->Append(faxes.last());
         t.pending->Save();
     },
     false,
     {"A", "B", "C", "D"},
     {},
     {"A", "B", "C"}},
    {"a save meeting a change of a marked fax",
     {"A"},
     [](PendingThreads& t, auto& faxes) {
         faxes[0]->SetComment(QStringLiteral("first"));
         t.pending->Save();
     },
     [](PendingThreads&, auto& faxes) { faxes[0]->SetComment(QStringLiteral("second")); },
     true,
     {"A", "B", "C"},
     {},
     {"A", "B", "C"}},
    {"a filing while another marked fax has an unsaved change",
     {"A", "B"},
     [](PendingThreads& t, auto& faxes) {
         faxes[0]->SetComment(QStringLiteral("unsaved"));
         t.pending->FileAsSent(faxes[1], *t.sent, true);
     },
     {},
     false,
     {"A", "C"},
     {"B"},
     {"A", "B", "C"}},
};

class PendingMeetings : public PendingThreads, public ::testing::WithParamInterface<Meeting> {};

} // namespace

// However two threads and a kill meet, the index on disk lists the faxes the folder held when its
// last save took its turn, every listed file is there, no fax is in neither folder, and a marked
// fax is marked wherever the index lists it.
TEST_P(PendingMeetings, LeaveTheFolderAsItWasAtItsLastSave) {
    const Meeting& meeting = GetParam();
    const platform::RunLockHolder held;
    pending = std::make_shared<FXPendingFaxesFolder>(userData);
    sent = std::make_shared<FXSentFaxesFolder>(userData);
    sent->Load();
    QList<std::shared_ptr<FXOutgoingFax>> faxes = Store({"A", "B", "C"});
    for (const auto& fax : std::as_const(faxes))
        if (meeting.marked.contains(fax->Subject()))
            pending->MarkBeingSent(fax);

    QList<OnDisk> moments;
    {
        const FlushWatch watch(userData);
        if (meeting.second) {
            WaitingThread second([&] {
                if (meeting.atFlush)
                    YieldUntil([&] { return watch.Flushed(); });
                meeting.second(*this, faxes);
            });
            meeting.first(*this, faxes);
            second.Join();
        } else {
            meeting.first(*this, faxes);
        }
        moments = watch.Moments();
    }
    moments << ReadDisk(userData);
    ASSERT_GT(moments.size(), 1);

    const OnDisk end = moments.last();
    EXPECT_EQ(end.pending.keys(), meeting.pendingAtEnd);
    EXPECT_EQ(end.sent, meeting.sentAtEnd);
    QStringList listed;
    for (int i = 0; i < pending->Count(); ++i)
        listed << pending->Fax(i)->Subject();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, meeting.pendingAtEnd) << "the folder as it is";
    for (int moment = 0; moment < moments.size(); ++moment) {
        SCOPED_TRACE(moment);
        const OnDisk& disk = moments[moment];
        EXPECT_EQ(disk.missing, QStringList()) << "a listed fax without its pages";
        for (const QString& subject : meeting.neverLost)
            EXPECT_TRUE(disk.pending.contains(subject) || disk.sent.contains(subject))
                << subject.toStdString() << " is in neither folder";
        for (const QString& subject : meeting.marked) {
            if (disk.pending.contains(subject)) {
                EXPECT_TRUE(disk.Marked(subject)) << subject.toStdString() << " is listed unmarked";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Meetings, PendingMeetings, ::testing::ValuesIn(kMeetings),
                         [](const ::testing::TestParamInfo<Meeting>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

// A thread that loads the folder while another's first load is reading sees the whole list and
// its marks once its Load returns, and what it appends is saved beside all of them.
TEST_F(PendingThreads, ALoadMeetingAFirstLoadSeesTheFolderWhole) {
    QStringList subjects;
    for (int i = 0; i < 21; ++i)
        subjects << QStringLiteral("Fax %1").arg(i, 2, 10, QLatin1Char('0'));
    {
        pending = std::make_shared<FXPendingFaxesFolder>(userData);
        const QList<std::shared_ptr<FXOutgoingFax>> stored = Store(subjects);
        for (int i : {3, 12, 20})
            pending->MarkBeingSent(stored[i]);
    }
    const platform::RunLockHolder held;
    pending = std::make_shared<FXPendingFaxesFolder>(userData);
    int seen = 0;
    int marked = 0;
    {
        WaitingThread second([&] {
            pending->Load();
            seen = pending->Count();
            for (int i = 0; i < pending->Count(); ++i)
                marked += pending->BeingSent(pending->Fax(i)) ? 1 : 0;
            pending->Append(Fax(QStringLiteral("Added")));
            pending->Save();
        });
        pending->Load();
        second.Join();
    }
    EXPECT_EQ(seen, 21);
    EXPECT_EQ(marked, 3);
    const OnDisk disk = ReadDisk(userData);
    EXPECT_EQ(disk.pending.size(), 22);
    for (int i : {3, 12, 20})
        EXPECT_TRUE(disk.Marked(subjects[i])) << i;
}

// Marks that cannot be read mark every fax, at every moment of the load that renews them: the
// fresh marks are in place before what stood there is gone.
TEST_F(PendingThreads, DamagedMarksAreReplacedWithoutAMomentWithoutMarks) {
    pending = std::make_shared<FXPendingFaxesFolder>(userData);
    Store({"A", "B"});
    const QString marks = QDir(pending->Folder()).filePath(kMarks);
    WriteText(marks, "\x01 garbage\n");
    QList<OnDisk> moments;
    {
        const FlushWatch watch(userData);
        pending = std::make_shared<FXPendingFaxesFolder>(userData);
        pending->Load();
        moments = watch.Moments();
    }
    moments << ReadDisk(userData);
    ASSERT_GT(moments.size(), 1);
    for (int moment = 0; moment < moments.size(); ++moment) {
        SCOPED_TRACE(moment);
        EXPECT_TRUE(moments[moment].Marked(QStringLiteral("A")));
        EXPECT_TRUE(moments[moment].Marked(QStringLiteral("B")));
    }
    EXPECT_FALSE(moments.last().marksDamaged) << "the marks are renewed";
    EXPECT_EQ(
        QDir(pending->Folder()).entryList({kMarks + QStringLiteral(".unreadable-*")}, QDir::Files).size(), 1);
}
