#include "FaxFolderTest.h"

#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "platform/PlatformExceptions.h"

#include "support/ChildProcess.h"
#include "support/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

QString In(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

// A fax as the composer leaves it: a rendered file of two pages in the temporary folder, page 1
// annotated.
std::shared_ptr<FXOutgoingFax> ComposedFax(const QString& temp, const QString& name) {
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetSubject(name);
    auto attachment = std::make_shared<FXAttachment>();
    attachment->SetName(name);
    attachment->SetRenderedFile(WriteRendered(In(temp, name + QStringLiteral(".nvt")), 2));
    QImage mark(20, 20, QImage::Format_ARGB32);
    mark.fill(Qt::blue);
    attachment->SaveAnnotations(mark, 0);
    fax->AppendAttachment(attachment);
    return fax;
}

// Every line of the index reads as a fax, and every file it names is there.
void ExpectEveryNamedFileThere(const QString& index) {
    const QByteArrayList lines = ReadBytes(index).split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        FXOutgoingFax fax;
        ASSERT_TRUE(fax.Parse(QString::fromUtf8(line))) << line.constData();
        for (int i = 0; i < fax.AttachmentCount(); ++i)
            EXPECT_TRUE(QFileInfo(fax.Attachment(i)->RenderedFile()).isFile())
                << fax.Attachment(i)->RenderedFile().toStdString();
    }
}

class PendingSave : public FaxFolderTest {};

struct BrokenStep {
    const char* name;
    // Appends fax to pending and saves, with one step made to fail.
    std::function<void(FXPendingFaxesFolder& pending, const std::shared_ptr<FXOutgoingFax>& fax)> save;
};

void PrintTo(const BrokenStep& step, std::ostream* out) {
    *out << step.name;
}

const BrokenStep kBrokenSteps[] = {
    {"a copy into the folder cut short",
     [](FXPendingFaxesFolder& pending, const std::shared_ptr<FXOutgoingFax>& fax) {
         {
             const FileSizeLimit full(16);
             pending.Append(fax);
         }
         pending.Save();
     }},
    {"the new index cut short",
     [](FXPendingFaxesFolder& pending, const std::shared_ptr<FXOutgoingFax>& fax) {
         pending.Append(fax);
         const FileSizeLimit full(16);
         pending.Save();
     }},
};

class PendingSaveSteps : public PendingSave, public ::testing::WithParamInterface<BrokenStep> {};

struct Damage {
    const char* name;
    void (*apply)(const FXOutgoingFax& fax);
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

void ReplaceRendered(const FXOutgoingFax& fax, bool pipe) {
    const QString rendered = fax.Attachment(0)->RenderedFile();
    QFile::remove(rendered);
    if (pipe)
        ASSERT_EQ(mkfifo(QFile::encodeName(rendered).constData(), 0600), 0);
    else
        QDir().mkpath(rendered);
}

// What the user or another program may do to a stored fax's files between two saves.
const Damage kDamages[] = {
    {"a rendered file gone",
     [](const FXOutgoingFax& fax) {
         QFile::remove(fax.Attachment(0)->RenderedFile());
     }},
    {"an annotation file gone",
     [](const FXOutgoingFax& fax) {
         QFile::remove(fax.Attachment(0)->AnnotationFile(0));
     }},
    {"a folder in a rendered file's place",
     [](const FXOutgoingFax& fax) {
         ReplaceRendered(fax, false);
     }},
    {"a named pipe in a rendered file's place",
     [](const FXOutgoingFax& fax) {
         ReplaceRendered(fax, true);
     }},
};

class DamagedFiles : public PendingSave, public ::testing::WithParamInterface<Damage> {};

} // namespace

TEST_P(PendingSaveSteps, AFailedStepRaisesAndLeavesTheOldIndexWhole) {
    auto pending = std::make_shared<FXPendingFaxesFolder>(userData);
    pending->Append(ComposedFax(temp, QStringLiteral("Kept")));
    pending->Save();
    const QByteArray before = ReadBytes(pending->IndexFile());

    EXPECT_THROW(GetParam().save(*pending, ComposedFax(temp, QStringLiteral("Added"))), IOException);
    EXPECT_EQ(ReadBytes(pending->IndexFile()), before);
    ExpectEveryNamedFileThere(pending->IndexFile());
    EXPECT_EQ(QDir(pending->Folder()).entryList({QStringLiteral("temp*")}, QDir::Files), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Steps, PendingSaveSteps, ::testing::ValuesIn(kBrokenSteps),
                         [](const ::testing::TestParamInfo<BrokenStep>& info) {
                             return QString::fromLatin1(info.param.name)
                                 .replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")),
                                          QStringLiteral("_"))
                                 .toStdString();
                         });

// A stored fax whose file went behind the program's back keeps its line as it was, and does not
// keep any later fax from being saved.
TEST_P(DamagedFiles, KeepTheirFaxListedAndLetTheOthersSave) {
    auto pending = std::make_shared<FXPendingFaxesFolder>(userData);
    const auto damaged = ComposedFax(temp, QStringLiteral("Damaged"));
    pending->Append(damaged);
    pending->Save();
    GetParam().apply(*damaged);

    pending->Append(ComposedFax(temp, QStringLiteral("Added")));
    ASSERT_NO_THROW(pending->Save());
    FXPendingFaxesFolder reread(userData);
    reread.Load();
    ASSERT_EQ(reread.Count(), 2);
    EXPECT_EQ(reread.Fax(0)->Subject(), QStringLiteral("Damaged"));
    EXPECT_EQ(reread.Fax(1)->Subject(), QStringLiteral("Added"));
    EXPECT_TRUE(services.LogLines().join('\n').contains(QStringLiteral("names a missing file")));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFiles, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return QString::fromLatin1(info.param.name)
                                 .replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")),
                                          QStringLiteral("_"))
                                 .toStdString();
                         });

// A program killed in the middle of its saves leaves an index of whole lines, each naming
// whole files, and the saves it reported in it.
TEST_F(PendingSave, AProgramKilledMidSaveLeavesAnIndexOfWholeFiles) {
    for (const int saves : {1, 3, 6}) {
        SCOPED_TRACE(saves);
        const QString client = FreshFolder(QStringLiteral("Killed"));
        const QString work = FreshFolder(QStringLiteral("Work"));
        {
            ChildProcess saver(QStringLiteral(NV_TEST_BINARY_DIR "/bin/nv_pending_faxes_saver"),
                               {client, work}, ChildProcess::Output::Capture);
            for (int reported = 0; reported < saves;) {
                const std::optional<QByteArray> line = saver.ReadLine(20000);
                ASSERT_TRUE(line.has_value()) << "the saver reported " << reported << " saves";
                reported = line->mid(int(qstrlen("saved "))).toInt();
            }
            // It is in the next round now: writing, copying or saving.
            saver.Kill();
        }

        const QString index =
            In(In(client, QStringLiteral("Pending Faxes")), QStringLiteral("Pending Faxes Configuration"));
        const QByteArrayList lines = ReadBytes(index).split('\n');
        int faxes = 0;
        int lastRound = 0;
        for (const QByteArray& line : lines) {
            if (line.isEmpty())
                continue;
            FXOutgoingFax fax;
            ASSERT_TRUE(fax.Parse(QString::fromUtf8(line))) << line.constData();
            ASSERT_EQ(fax.AttachmentCount(), 1);
            const int round = fax.Subject().mid(int(qstrlen("Round "))).toInt();
            const QString rendered = fax.Attachment(0)->RenderedFile();
            EXPECT_EQ(QFileInfo(rendered).size(), round * 128 * 1024) << rendered.toStdString();
            EXPECT_TRUE(QFileInfo::exists(FXAttachment::AnnotationFileName(rendered, 0)));
            lastRound = std::max(lastRound, round);
            ++faxes;
        }
        EXPECT_GE(faxes, std::min(saves, 4));
        EXPECT_GE(lastRound, saves);
    }
}

// A fax put back as its line says, its line when a composer took it up: in the folder and on
// disk, also after another save wrote the changes it drops.
TEST_F(PendingSave, ARestoredFaxIsOnDiskAsItsLineSays) {
    auto pending = std::make_shared<FXPendingFaxesFolder>(userData);
    const auto fax = ComposedFax(temp, QStringLiteral("Kept"));
    pending->Append(fax);
    pending->Save();
    const QString line = pending->LineOnDisk(fax.get());
    ASSERT_FALSE(line.isEmpty());
    fax->SetSubject(QStringLiteral("Dropped"));
    pending->Save();

    ASSERT_TRUE(pending->Restore(fax, line));
    EXPECT_EQ(fax->Subject(), QStringLiteral("Kept"));
    EXPECT_EQ(pending->LineOnDisk(fax.get()), line);
    FXPendingFaxesFolder reread(userData);
    reread.Load();
    ASSERT_EQ(reread.Count(), 1);
    EXPECT_EQ(reread.Fax(0)->Subject(), QStringLiteral("Kept"));
    ExpectEveryNamedFileThere(pending->IndexFile());

    // Neither a line the folder does not read nor a fax it does not list is put back.
    fax->SetSubject(QStringLiteral("Dropped"));
    EXPECT_FALSE(pending->Restore(fax, QStringLiteral("no line of a fax")));
    EXPECT_FALSE(pending->Restore(ComposedFax(temp, QStringLiteral("Other")), line));
    EXPECT_EQ(fax->Subject(), QStringLiteral("Dropped"));
}
