#include "FaxTestSupport.h"

#include "base/FolderItemExtensions.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "platform/PlatformExceptions.h"

#include "support/TestServices.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The marks of the pending faxes as the program of each run finds them on disk.
class PendingMarks : public ::testing::Test {
protected:
    void SetUp() override {
        userData = FreshFolder(QStringLiteral("Client"));
        FXFileConfinement::AddRoot(userData);
        const auto first = std::make_shared<FXPendingFaxesFolder>(userData);
        for (const char* subject : {"Held", "Other"}) {
            auto fax = std::make_shared<FXOutgoingFax>();
            fax->SetSubject(QLatin1String(subject));
            first->Append(fax);
        }
        first->Save();
        folder = first->Folder();
        indexLines = ReadBytes(first->IndexFile()).split('\n');
    }
    void TearDown() override { FXFileConfinement::RemoveRoot(userData); }

    QString MarksFile() const { return QDir(folder).filePath(QStringLiteral("Pending Faxes Being Sent")); }
    // The next run's folder, its faxes by subject.
    std::shared_ptr<FXPendingFaxesFolder> NextRun() const {
        auto pending = std::make_shared<FXPendingFaxesFolder>(userData);
        pending->Load();
        return pending;
    }
    static std::shared_ptr<FXOutgoingFax> FaxOf(FXPendingFaxesFolder& pending, const QString& subject) {
        for (int i = 0; i < pending.Count(); ++i)
            if (pending.Fax(i)->Subject() == subject)
                return pending.Fax(i);
        return nullptr;
    }
    QStringList SetAside() const {
        return QDir(folder).entryList({QStringLiteral("Pending Faxes Being Sent.unreadable-*")},
                                      QDir::AllEntries | QDir::System | QDir::Hidden);
    }

    TestServices services;
    QString userData;
    QString folder;
    // The index's lines as the first run wrote them: "Held", then "Other".
    QByteArrayList indexLines;
};

} // namespace

// A mark written as the marks are (the fax's index line) follows its fax through a change and a
// save of a later run: the run after still finds the fax marked.
TEST_F(PendingMarks, AMarkFollowsItsFaxThroughTheChangesOfALaterRun) {
    WriteText(MarksFile(), indexLines[0] + '\n');
    {
        const auto pending = NextRun();
        const auto held = FaxOf(*pending, QStringLiteral("Held"));
        held->SetComment(QStringLiteral("changed"));
        held->SetDateTime(QDateTime::currentDateTime().addDays(1));
        pending->Save();
    }
    const auto pending = NextRun();
    EXPECT_TRUE(pending->BeingSent(FaxOf(*pending, QStringLiteral("Held"))));
    EXPECT_FALSE(pending->BeingSent(FaxOf(*pending, QStringLiteral("Other"))));
}

// A fax changed and then marked, as a composer's Send applies its form, is marked by the line
// the index holds as much as by its new one: killed before or after the index is saved, the
// next run finds it marked.
TEST_F(PendingMarks, AFaxChangedAndMarkedStaysMarkedWhereverAKillCutsItsSave) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "killed before the save");
        {
            const auto pending = NextRun();
            const auto other = FaxOf(*pending, QStringLiteral("Other"));
            other->SetDateTime(QDateTime::currentDateTime().addDays(saved ? 2 : 3));
            pending->MarkBeingSent(other);
            if (saved)
                pending->Save();
        }
        const auto pending = NextRun();
        EXPECT_TRUE(pending->BeingSent(FaxOf(*pending, QStringLiteral("Other"))));
        EXPECT_FALSE(pending->BeingSent(FaxOf(*pending, QStringLiteral("Held"))));
    }
}

// A well-formed line of a fax no longer listed is the mark of a fax filed since: it goes, and
// the listed faxes stay unmarked.
TEST_F(PendingMarks, TheMarkOfAFaxFiledSinceIsDropped) {
    QByteArray filed = indexLines[1];
    filed.replace("Other", "Filed");
    WriteText(MarksFile(), filed + '\n');
    const auto pending = NextRun();
    EXPECT_FALSE(pending->BeingSent(FaxOf(*pending, QStringLiteral("Held"))));
    EXPECT_FALSE(pending->BeingSent(FaxOf(*pending, QStringLiteral("Other"))));
    pending->Save();
    EXPECT_FALSE(QFileInfo::exists(MarksFile()));
    EXPECT_TRUE(SetAside().isEmpty());
}

// Marks that cannot be read as they were written cannot tell any fax unmarked: what stands at
// their path is set aside and logged, every pending fax counts as marked, and the marks are
// written afresh into a file of their own, through no link and without waiting on a pipe.
TEST_F(PendingMarks, MarksThatCannotBeReadMarkEveryFaxAndAreSetAside) {
    const QString outside = QDir(FreshFolder(QStringLiteral("Outside"))).filePath(QStringLiteral("precious"));
    WriteText(outside, "precious");
    const struct {
        const char* name;
        std::function<void(const QString& path)> place;
    } cases[] = {
        {"garbage",
         [](const QString& path) {
             WriteText(path, "\x01\xff garbage\n");
         }},
        {"a cut line",
         [&](const QString& path) {
             WriteText(path, indexLines[0].left(indexLines[0].size() / 2));
         }},
        {"CR LF line ends",
         [&](const QString& path) {
             WriteText(path, indexLines[0] + "\r\n");
         }},
        {"a folder",
         [](const QString& path) {
             QDir().mkpath(path);
         }},
        {"a dangling link",
         [](const QString& path) {
             QFile::link(QStringLiteral("/nonexistent/marks"), path);
         }},
        {"a link to a file outside",
         [&](const QString& path) {
             QFile::link(outside, path);
         }},
        {"a named pipe",
         [](const QString& path) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        for (const QString& old : SetAside())
            FolderItemExtensions::DeleteRecursively(QDir(folder).filePath(old));
        row.place(MarksFile());
        // A reader stuck on the pipe is let go by a writer, so that the test fails and ends.
        auto load = std::async(std::launch::async, [this] { return NextRun(); });
        if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ::close(::open(QFile::encodeName(MarksFile()).constData(), O_WRONLY | O_NONBLOCK));
            load.wait();
            ADD_FAILURE() << "the load waited on the marks";
            continue;
        }
        const auto pending = load.get();
        EXPECT_TRUE(pending->BeingSent(FaxOf(*pending, QStringLiteral("Held"))));
        EXPECT_TRUE(pending->BeingSent(FaxOf(*pending, QStringLiteral("Other"))));
        EXPECT_EQ(SetAside().size(), 1);
        EXPECT_TRUE(services.LogLines().join('\n').contains(QStringLiteral("are set aside")));
        EXPECT_TRUE(QFileInfo(MarksFile()).isFile() && !QFileInfo(MarksFile()).isSymLink());
        EXPECT_EQ(ReadBytes(outside), QByteArray("precious"));
        // Written afresh, the marks read as they were written.
        const auto next = NextRun();
        EXPECT_TRUE(next->BeingSent(FaxOf(*next, QStringLiteral("Other"))));
        QFile::remove(MarksFile());
    }
}

// A link put at the marks' path while the program runs is set aside, not written through; a
// mark that cannot be written says why.
TEST_F(PendingMarks, AMarkIsNeverWrittenThroughALinkAndAFailureSaysWhy) {
    const QString outside = QDir(FreshFolder(QStringLiteral("Outside"))).filePath(QStringLiteral("precious"));
    WriteText(outside, "precious");
    const auto pending = NextRun();
    ASSERT_TRUE(QFile::link(outside, MarksFile()));
    pending->MarkBeingSent(FaxOf(*pending, QStringLiteral("Held")));
    EXPECT_EQ(ReadBytes(outside), QByteArray("precious"));
    EXPECT_EQ(ReadBytes(MarksFile()), indexLines[0] + '\n');
    EXPECT_EQ(SetAside().size(), 1);

    ASSERT_TRUE(QDir(folder).removeRecursively());
    try {
        pending->MarkBeingSent(FaxOf(*pending, QStringLiteral("Other")));
        ADD_FAILURE() << "the mark was written";
    } catch (const IOException& error) {
        EXPECT_TRUE(error.Message().contains(QString::fromLocal8Bit(strerror(ENOENT))))
            << error.Message().toStdString();
    }
}
