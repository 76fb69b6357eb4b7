#include "FaxTestSupport.h"

#include "model/FXMonitor.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIndexText.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "platform/PlatformExceptions.h"

#include "support/FileFaults.h"
#include "support/TestServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A fax whose line cannot be written: a failure in the middle of a save.
class UnwritableFax : public FXOutgoingFax {
public:
    QString Format() override { throw IOException(QStringLiteral("injected")); }
};

QString In(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

QImage Annotation(int shade) {
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(qRgba(shade, 0, 0, 255));
    return picture;
}

// An outgoing fax as the composer leaves it: one rendered file of three pages in the temporary
// folder, pages 1 and 3 annotated, two recipients of two modes.
std::shared_ptr<FXOutgoingFax> ComposedFax(const QString& temp,
                                           const QString& name = QStringLiteral("Invoice")) {
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetSubject(QStringLiteral("Quarterly ") + name);
    fax->SetDateTime(QDateTime(QDate(2026, 11, 2), QTime(16, 45, 0)));
    fax->SetFineResolution(true);
    fax->SetComment(QStringLiteral("Net 30\nsigned copy enclosed"));
    fax->SetPriority(75);
    fax->SetConfidential(true);
    fax->SetCoverPage(2);
    fax->SetCover(QStringLiteral("Formal"));
    fax->SetBilling({QStringLiteral("Sales"), QString(), QStringLiteral("Q4")});
    fax->SetLineUse(1);
    fax->SetPhoneCardInfo(QStringLiteral("card 7"));
    fax->SetSendMode(3);
    fax->SetAccountName(QStringLiteral("Office"));
    fax->SetServerAddress(QStringLiteral("127.0.0.1"));
    fax->SetServerName(QStringLiteral("Main"));
    auto attachment = std::make_shared<FXAttachment>();
    attachment->SetName(name);
    attachment->SetRenderedFile(WriteRendered(In(temp, name + QStringLiteral(".nvt")), 3));
    attachment->SetRenderedFilepath(attachment->RenderedFile());
    attachment->SaveAnnotations(Annotation(10), 0);
    attachment->SaveAnnotations(Annotation(30), 2);
    fax->AppendAttachment(attachment);
    for (const auto& [who, mode] :
         {std::pair{QStringLiteral("Ann"), FXFax::ModeBCC}, {QStringLiteral("Bo"), FXFax::ModeDont}}) {
        auto contact = std::make_shared<FXContact>();
        contact->SetValue(QStringLiteral("FullName"), who);
        contact->SetValue(QStringLiteral("Email"), who + QStringLiteral("@example.org"));
        fax->AppendRecipient(contact, mode);
    }
    return fax;
}

void ExpectComposedFaxIn(const FXOutgoingFax& fax, const QString& folder, const QString& rendered) {
    EXPECT_EQ(fax.Subject(), QStringLiteral("Quarterly Invoice"));
    EXPECT_TRUE(fax.FineResolution());
    EXPECT_EQ(fax.Comment(), QStringLiteral("Net 30\nsigned copy enclosed"));
    EXPECT_EQ(fax.Priority(), 75);
    EXPECT_TRUE(fax.Confidential());
    EXPECT_EQ(fax.CoverPage(), 2);
    EXPECT_EQ(fax.Cover(), QStringLiteral("Formal"));
    EXPECT_EQ(fax.Billing(), (QStringList{QStringLiteral("Sales"), QString(), QStringLiteral("Q4")}));
    EXPECT_EQ(fax.LineUse(), 1);
    EXPECT_EQ(fax.PhoneCardInfo(), QStringLiteral("card 7"));
    EXPECT_EQ(fax.SendMode(), 3);
    EXPECT_EQ(fax.DateTime(), QDateTime(QDate(2026, 11, 2), QTime(16, 45, 0)));
    ASSERT_EQ(fax.RecipientCount(), 2);
    EXPECT_EQ(fax.RecipientMode(0), FXFax::ModeBCC);
    EXPECT_EQ(fax.RecipientMode(1), FXFax::ModeDont);
    ASSERT_EQ(fax.AttachmentCount(), 1);
    const auto attachment = fax.Attachment(0);
    EXPECT_EQ(attachment->RenderedFile(), In(folder, rendered));
    EXPECT_EQ(attachment->RenderedFilepath(), In(folder, rendered));
    EXPECT_EQ(attachment->AnnotationFile(0), FXAttachment::AnnotationFileName(In(folder, rendered), 0));
    EXPECT_TRUE(attachment->AnnotationFile(1).isEmpty());
    EXPECT_EQ(QImage(attachment->AnnotationFile(2)).pixelColor(0, 0).red(), 30);
}

class LocalFolders : public ::testing::Test {
protected:
    void SetUp() override {
        userData = FreshFolder(QStringLiteral("Client"));
        temp = FreshFolder(QStringLiteral("Temp"));
        FXFileConfinement::AddRoot(temp);
    }
    void TearDown() override { FXFileConfinement::RemoveRoot(temp); }

    TestServices services;
    QString userData;
    QString temp;
};

} // namespace

TEST_F(LocalFolders, AComposedFaxSurvivesRestartsFromPendingToSent) {
    {
        FXPendingFaxesFolder pending(userData);
        auto keep = std::make_shared<FXPendingFaxesFolder>(userData);
        keep->Append(ComposedFax(temp));
        keep->Save();
    }
    const QString pendingFolder = In(userData, QStringLiteral("Pending Faxes"));
    const QString sentFolder = In(userData, QStringLiteral("Sent Faxes"));
    EXPECT_FALSE(QFile::exists(In(temp, QStringLiteral("Invoice.nvt"))));
    EXPECT_FALSE(QFile::exists(In(temp, QStringLiteral("Invoice.a1"))));

    // Restart: the fax is read back with its files, annotations, recipients and modes.
    auto pending = std::make_shared<FXPendingFaxesFolder>(userData);
    auto sent = std::make_shared<FXSentFaxesFolder>(userData);
    EXPECT_TRUE(pending->Load());
    EXPECT_FALSE(pending->Load());
    ASSERT_EQ(pending->Count(), 1);
    const auto fax = pending->Fax(0);
    ExpectComposedFaxIn(*fax, pendingFolder, QStringLiteral("Invoice.nvt"));
    // The pending index keeps the account the fax goes out by; the sent one does not.
    EXPECT_EQ(fax->AccountName(), QStringLiteral("Office"));
    EXPECT_EQ(fax->ServerAddress(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(fax->ServerName(), QStringLiteral("Main"));

    pending->FileAsSent(fax, *sent, true);
    EXPECT_FALSE(ReadBytes(pending->IndexFile()).contains("Invoice"));
    EXPECT_TRUE(ReadBytes(sent->IndexFile()).startsWith("1.01e\t"));

    auto sentAgain = std::make_shared<FXSentFaxesFolder>(userData);
    sentAgain->Load();
    ASSERT_EQ(sentAgain->Count(), 1);
    ExpectComposedFaxIn(*sentAgain->Fax(0), sentFolder, QStringLiteral("Invoice.nvt"));
    EXPECT_TRUE(sentAgain->Fax(0)->Viewable());
}

// A sent fax reaches the sent index before it leaves the pending one, so that a crash or failure
// in between leaves it in both, never in neither; either failure leaves it pending with its files.
TEST_F(LocalFolders, ASentFaxIsInTheSentIndexBeforeItLeavesThePendingOne) {
    auto pending = std::make_shared<FXPendingFaxesFolder>(userData);
    auto sent = std::make_shared<FXSentFaxesFolder>(userData);
    const auto fax = ComposedFax(temp);
    pending->Append(fax);
    pending->Save();
    const QByteArray listed = ReadBytes(pending->IndexFile());
    const QStringList files = fax->StoredFiles();
    // The sent index cannot be written: the copy goes again, with its files.
    QDir().mkpath(sent->IndexFile());
    EXPECT_THROW(pending->FileAsSent(fax, *sent, true), IOException);
    EXPECT_EQ(ReadBytes(pending->IndexFile()), listed);
    EXPECT_EQ(pending->IndexOf(fax.get()), 0);
    EXPECT_EQ(sent->Count(), 0);
    EXPECT_EQ(QDir(sent->Folder()).entryList(QDir::Files), QStringList());
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();

    // The pending index cannot be written: the fax is in both, its files in both folders.
    QDir().rmdir(sent->IndexFile());
    pending->Append(std::make_shared<UnwritableFax>());
    EXPECT_THROW(pending->FileAsSent(fax, *sent, true), IOException);
    EXPECT_EQ(ReadBytes(pending->IndexFile()), listed);
    EXPECT_EQ(pending->IndexOf(fax.get()), 0);
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    auto sentAgain = std::make_shared<FXSentFaxesFolder>(userData);
    sentAgain->Load();
    ASSERT_EQ(sentAgain->Count(), 1);
    ExpectComposedFaxIn(*sentAgain->Fax(0), sent->Folder(), QStringLiteral("Invoice.nvt"));
}

// Without a copy kept, nothing names a sent fax's files any more: they go, the cover page with
// them, once the pending index no longer lists the fax.
TEST_F(LocalFolders, ASentFaxWithoutACopyLeavesNoFilesBehind) {
    auto pending = std::make_shared<FXPendingFaxesFolder>(userData);
    auto sent = std::make_shared<FXSentFaxesFolder>(userData);
    const auto fax = ComposedFax(temp);
    fax->SetCoverPageFile(WriteRendered(In(temp, QStringLiteral("Cover.tif")), 1));
    pending->Append(fax);
    pending->Save();
    QStringList files = fax->StoredFiles();
    files << fax->CoverPageFile();
    ASSERT_EQ(files.size(), 4);
    for (const QString& file : files)
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();

    pending->FileAsSent(fax, *sent, false);
    EXPECT_FALSE(ReadBytes(pending->IndexFile()).contains("Invoice"));
    for (const QString& file : files)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(sent->Count(), 0);
    EXPECT_FALSE(QFile::exists(sent->IndexFile()));
}

TEST_F(LocalFolders, AFailedSaveLeavesTheOldIndexWhole) {
    auto pending = std::make_shared<FXPendingFaxesFolder>(userData);
    pending->Append(ComposedFax(temp));
    pending->Append(ComposedFax(temp, QStringLiteral("Other")));
    pending->Save();
    const QByteArray before = ReadBytes(pending->IndexFile());

    pending->Append(std::make_shared<UnwritableFax>());
    pending->Append(ComposedFax(temp, QStringLiteral("Third")));
    EXPECT_THROW(pending->Save(), IOException);
    EXPECT_EQ(ReadBytes(pending->IndexFile()), before);
    EXPECT_EQ(
        QDir(In(userData, QStringLiteral("Pending Faxes"))).entryList({QStringLiteral("temp*")}, QDir::Files),
        QStringList());
}

TEST_F(LocalFolders, LinesTheReaderDoesNotKnowAreWrittenBackUnchanged) {
    FXOutgoingFax known;
    known.SetSubject(QStringLiteral("Known"));
    known.SetDateTime(QDateTime::currentDateTime());
    const QByteArray unknown = "2.0\tfuture\tfields\\tthat\tthis client cannot read\t";
    const QByteArray noTab = "a note without any field";
    const QByteArray notUtf8 = "1.7\t\xff\xfe\x80 bytes of another encoding\t";
    // A line of a version the reader knows, in another encoding: rewriting it would put U+FFFD
    // in place of its bytes.
    const QByteArray knownNotUtf8 = known.Format().toUtf8().replace("Known", "Kn\xe9own");
    auto pending = std::make_shared<FXPendingFaxesFolder>(userData);
    WriteText(pending->IndexFile(), unknown + "\n" + known.Format().toUtf8() + "\n" + noTab + "\n\n" +
                                        notUtf8 + "\n" + knownNotUtf8 + "\n");

    ASSERT_TRUE(pending->Load());
    ASSERT_EQ(pending->Count(), 1);
    EXPECT_EQ(pending->Fax(0)->Subject(), QStringLiteral("Known"));
    pending->Save();
    const QByteArray saved = ReadBytes(pending->IndexFile());
    for (const QByteArray& line : {unknown, noTab, notUtf8, knownNotUtf8})
        EXPECT_TRUE(saved.contains("\n" + line + "\n")) << line.constData();

    // A user folder keeps its unknown lines the same way.
    const QString userFolder = FreshFolder(QStringLiteral("User"));
    const QByteArray future = "3.0\tFile\\t/x\\t1\\t\tname\\t\t";
    WriteText(In(userFolder, QStringLiteral("User Folder Configuration")), future + "\n");
    FXLocalIncomingFolder folder;
    folder.SetFolder(userFolder);
    folder.Load();
    EXPECT_EQ(folder.Count(), 0);
    folder.Save();
    EXPECT_EQ(ReadBytes(In(userFolder, QStringLiteral("User Folder Configuration"))), future + "\n");
}

// Moving or copying into a folder that holds files of the same names: the fax points at the new
// names and each annotation keeps the name of its rendered file, so it is found after a restart.
TEST_F(LocalFolders, MovesAndCopiesKeepPathsAndAnnotationsUnderANameClash) {
    const QString target = FreshFolder(QStringLiteral("Target"));
    FXFileConfinement::AddRoot(target);
    WriteRendered(In(target, QStringLiteral("Invoice.nvt")), 1);
    Annotation(99).save(In(target, QStringLiteral("Invoice.a1")), "PNG");
    Annotation(98).save(In(target, QStringLiteral("Invoice 2.a3")), "PNG"); // a leftover

    const auto moved = ComposedFax(temp);
    moved->MoveFilesTo(target);
    ExpectComposedFaxIn(*moved, target, QStringLiteral("Invoice 2.nvt"));
    EXPECT_EQ(QImage(moved->Attachment(0)->AnnotationFile(0)).pixelColor(0, 0).red(), 10);
    EXPECT_FALSE(QFile::exists(In(temp, QStringLiteral("Invoice.a3"))));
    EXPECT_EQ(QImage(In(target, QStringLiteral("Invoice.a1"))).pixelColor(0, 0).red(), 99);

    const auto copied = ComposedFax(temp, QStringLiteral("Invoice"));
    FXOutgoingFax copy;
    copy.CreateStationery(*copied, target);
    ExpectComposedFaxIn(copy, target, QStringLiteral("Invoice 3.nvt"));
    ExpectComposedFaxIn(*copied, temp, QStringLiteral("Invoice.nvt"));

    // A fresh attachment on the moved file finds its annotations on disk.
    FXAttachment reread;
    reread.SetRenderedFile(In(target, QStringLiteral("Invoice 2.nvt")));
    EXPECT_EQ(reread.PageCount(), 0);
    EXPECT_TRUE(reread.HasAnnotations());
    EXPECT_EQ(reread.PageCount(), 3);
    EXPECT_EQ(QImage(reread.AnnotationFile(2)).pixelColor(0, 0).red(), 30);
    FXFileConfinement::RemoveRoot(target);
}

TEST_F(LocalFolders, AUserFolderKeepsFiledFaxesAcrossARestart) {
    const QString folderPath = FreshFolder(QStringLiteral("Filed"));
    auto folder = std::make_shared<FXLocalIncomingFolder>();
    folder->SetFolder(folderPath);
    FXFileConfinement::AddRoot(folderPath);

    FXIncomingFax received;
    received.SetID(FXFaxID(881));
    received.SetRemote(true);
    received.SetSubject(QStringLiteral("Order\t#5"));
    received.SetDateTime(QDateTime(QDate(2026, 4, 1), QTime(10, 0, 30)));
    received.SetPageCount(2);
    received.SetStatus(QStringLiteral("Received"));
    received.SetSender(QStringLiteral("Acme \\ Sales"));
    received.SetSenderNumber(QStringLiteral("+1 555 0100"));
    auto attachment = std::make_shared<FXAttachment>();
    attachment->SetRenderedFile(WriteRendered(In(temp, QStringLiteral("881.nvt")), 2));
    attachment->SetPageCount(2);
    received.AppendAttachment(attachment);
    auto contact = std::make_shared<FXContact>();
    contact->SetValue(QStringLiteral("FullName"), QStringLiteral("Front Desk"));
    received.AppendRecipient(contact, QString());
    received.CopyTo(folder);
    EXPECT_TRUE(QFile::exists(In(temp, QStringLiteral("881.nvt")))); // the source stays
    folder->Save();

    FXLocalIncomingFolder again;
    again.SetFolder(folderPath);
    ASSERT_TRUE(again.Load());
    ASSERT_EQ(again.Count(), 1);
    const auto fax = again.Fax(0);
    EXPECT_EQ(fax->ID(), FXFaxID());
    EXPECT_FALSE(fax->Remote());
    EXPECT_EQ(fax->Subject(), received.Subject());
    EXPECT_EQ(fax->DateTime(), received.DateTime());
    EXPECT_EQ(fax->PageCount(), 2);
    EXPECT_EQ(fax->Status(), received.Status());
    EXPECT_EQ(fax->Sender(), received.Sender());
    EXPECT_EQ(fax->SenderNumber(), received.SenderNumber());
    ASSERT_EQ(fax->RecipientCount(), 1);
    EXPECT_EQ(fax->Recipient(0)->Value(QStringLiteral("FullName")).toString(), QStringLiteral("Front Desk"));
    ASSERT_EQ(fax->AttachmentCount(), 1);
    EXPECT_EQ(fax->Attachment(0)->RenderedFile(), In(folderPath, QStringLiteral("881.nvt")));
    EXPECT_EQ(fax->Size(), QFileInfo(In(folderPath, QStringLiteral("881.nvt"))).size());

    // A line of the older version reads without the sender fields.
    WriteText(In(folderPath, QStringLiteral("User Folder Configuration")),
              "1.0\tOld name\\tOld subject\\t86400000\\t1\\tDone\\t\t\n");
    FXLocalIncomingFolder old;
    old.SetFolder(folderPath);
    old.Load();
    ASSERT_EQ(old.Count(), 1);
    EXPECT_EQ(old.Fax(0)->Subject(), QStringLiteral("Old subject"));
    EXPECT_EQ(old.Fax(0)->DateTime().toMSecsSinceEpoch(), 86400000);
    EXPECT_TRUE(old.Fax(0)->Sender().isEmpty());
    FXFileConfinement::RemoveRoot(folderPath);
}

// Older user folder lines hold their backslashes as they stand; saved again, they are written
// escaped and read back the same.
TEST_F(LocalFolders, OlderUserFolderLinesReadTheirBackslashesAsWritten) {
    const QString folderPath = FreshFolder(QStringLiteral("Older"));
    const QString index = In(folderPath, QStringLiteral("User Folder Configuration"));
    const QString path = QStringLiteral("/srv/C:\\bin\\new\\h.nvt");
    const QString name = QStringLiteral("Srv\\h1");
    const QString subject = QStringLiteral("C:\\bin\\new");
    const QString status = QStringLiteral("Done \\r\\n");
    const QString sender = QStringLiteral("Acme \\b\\ Sales");
    const QString number = QStringLiteral("+1\\h555");
    const QString record = name + "\\t" + subject + "\\t86400000\\t1\\t" + status + "\\t";
    struct Version {
        const char* line;
        bool withSender;
    };
    for (const Version& version :
         {Version{"1.0\tFile\\t~path\\t2\\t\t~record\t", false},
          Version{"1.1\tFile\\t~path\\t2\\t\t~record~sender\\t~number\\t\t", true}}) {
        SCOPED_TRACE(version.line);
        QString line = QLatin1String(version.line);
        line.replace(QStringLiteral("~path"), path).replace(QStringLiteral("~record"), record);
        line.replace(QStringLiteral("~sender"), sender).replace(QStringLiteral("~number"), number);
        WriteText(index, line.toUtf8() + '\n');
        for (int pass = 0; pass < 2; ++pass) {
            auto folder = std::make_shared<FXLocalIncomingFolder>();
            folder->SetFolder(folderPath);
            folder->Load();
            ASSERT_EQ(folder->Count(), 1);
            const auto fax = folder->Fax(0);
            ASSERT_EQ(fax->AttachmentCount(), 1);
            EXPECT_EQ(fax->Attachment(0)->RenderedFilepath(), path);
            ASSERT_EQ(fax->RecipientCount(), 1);
            EXPECT_EQ(fax->Recipient(0)->Value(QStringLiteral("FullName")).toString(), name);
            EXPECT_EQ(fax->Subject(), subject);
            EXPECT_EQ(fax->Status(), status);
            EXPECT_EQ(fax->Sender(), version.withSender ? sender : QString());
            EXPECT_EQ(fax->SenderNumber(), version.withSender ? number : QString());
            folder->Save();
            EXPECT_TRUE(ReadBytes(index).startsWith("1.1e\t")) << ReadBytes(index).constData();
        }
    }
}

// The fax's own fields are the line's last field: a first recipient named "File" stays a name
// through any number of saves and loads.
TEST_F(LocalFolders, ARecipientNamedFileStaysTheRecipient) {
    const QString folderPath = FreshFolder(QStringLiteral("Named"));
    const QString index = In(folderPath, QStringLiteral("User Folder Configuration"));
    WriteText(index, Reproducer("user-folder-index-recipient-named-File.txt"));
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(ReadBytes(index).constData());
        auto folder = std::make_shared<FXLocalIncomingFolder>();
        folder->SetFolder(folderPath);
        folder->Load();
        ASSERT_EQ(folder->Count(), 1);
        EXPECT_EQ(folder->Fax(0)->AttachmentCount(), pass == 2 ? 1 : 0);
        ASSERT_EQ(folder->Fax(0)->RecipientCount(), 1);
        EXPECT_EQ(folder->Fax(0)->Recipient(0)->Value(QStringLiteral("FullName")).toString(),
                  QStringLiteral("File"));
        // From the second save on, an attachment field comes before the name.
        if (pass == 1) {
            auto attachment = std::make_shared<FXAttachment>();
            attachment->SetRenderedFilepath(QStringLiteral("/x/File.nvt"));
            folder->Fax(0)->AppendAttachment(attachment);
        }
        folder->Save();
    }
}

// A date beyond the 64-bit range of milliseconds reads as no date, with a log line, and the
// rest of the line and the file stay readable.
TEST_F(LocalFolders, AnIndexDateBeyondTheRangeReadsAsNoDate) {
    auto sent = std::make_shared<FXSentFaxesFolder>(userData);
    WriteText(sent->IndexFile(), Reproducer("sent-index-absurd-date.txt") + "\n" +
                                     "1.01\t8\tJo\tSecond\t\tFaxProperties\\t86400000\\t\t\n");
    ASSERT_TRUE(sent->Load());
    ASSERT_EQ(sent->Count(), 2);
    EXPECT_TRUE(sent->Fax(0)->DateTime().isNull());
    EXPECT_EQ(sent->Fax(1)->Subject(), QStringLiteral("Second"));
    EXPECT_EQ(sent->Fax(1)->DateTime().toMSecsSinceEpoch(), 86400000);
    EXPECT_TRUE(services.LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("8.64e+19 ms")))
        << services.LogLines().join(QLatin1Char('\n')).toStdString();

    const struct {
        const char* text;
        bool inRange;
    } counts[] = {{"9223372036854774784", true},   {"-9223372036854775808", true},
                  {"9223372036854775807", false},  {"-9223372036854777856", false},
                  {"86401111111111111111", false}, {"-86401111111111111111", false}};
    for (const auto& count : counts) {
        const qsizetype before = services.LogLines().size();
        const QDateTime date = FXIndexText::FromMilliseconds(QLatin1String(count.text));
        EXPECT_EQ(services.LogLines().size() == before, count.inRange) << count.text;
        EXPECT_TRUE(count.inRange || date.isNull()) << count.text;
    }
}

// Paths in an index may name any file: the store copies such a file but never moves or deletes
// it.
TEST_F(LocalFolders, CraftedIndexPathsNeverReachOutsideTheClientFolders) {
    const QString outside = FreshFolder(QStringLiteral("Outside"));
    const QString secret = WriteRendered(In(outside, QStringLiteral("secret.nvt")), 1);
    Annotation(50).save(In(outside, QStringLiteral("secret.a1")), "PNG");
    auto pending = std::make_shared<FXPendingFaxesFolder>(userData);
    const QString pendingFolder = In(userData, QStringLiteral("Pending Faxes"));
    const QString climbing = pendingFolder + QStringLiteral("/../../") + QFileInfo(outside).fileName() +
                             QStringLiteral("/secret.nvt");
    for (const QString& path : {secret, climbing}) {
        const QByteArray line =
            "1.0\t1\t\t\t\t\tS\t\tAttachment\\t1\\ttrue\\t\\t" + path.toUtf8() +
            "\\tn\\timage/tiff\\t\tFaxProperties\\t0\\t0\\tfalse\\t0\\tfalse\\t\\t\t\t\t\t\t0\t\t1\t\n";
        WriteText(pending->IndexFile(), line);
        auto reader = std::make_shared<FXPendingFaxesFolder>(userData);
        reader->Load();
        ASSERT_EQ(reader->Count(), 1);
    }
    EXPECT_TRUE(QFile::exists(secret));
    EXPECT_TRUE(QFile::exists(In(outside, QStringLiteral("secret.a1"))));

    // Deleting a fax whose files lie outside leaves them and says so in the log.
    FXOutgoingFax fax;
    auto attachment = std::make_shared<FXAttachment>();
    attachment->SetRenderedFile(secret);
    fax.AppendAttachment(attachment);
    fax.SetCoverPageFile(secret);
    fax.DeleteFiles();
    attachment->DeleteFiles();
    EXPECT_TRUE(QFile::exists(secret));
    EXPECT_TRUE(QFile::exists(In(outside, QStringLiteral("secret.a1"))));
    EXPECT_TRUE(
        services.LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("outside the client's folders")));

    // Inside the client's folders the same calls delete.
    const auto inside = ComposedFax(temp);
    inside->DeleteFiles();
    EXPECT_FALSE(QFile::exists(In(temp, QStringLiteral("Invoice.nvt"))));
    EXPECT_FALSE(QFile::exists(In(temp, QStringLiteral("Invoice.a3"))));
}

// The model may be called from inside any event handler: waiting on a file must not run others.
TEST_F(LocalFolders, DeletingAnUndeletableAnnotationRunsNoEvents) {
    FXAttachment attachment;
    attachment.SetRenderedFile(WriteRendered(In(temp, QStringLiteral("Stuck.nvt")), 1));
    const QString stuck = FXAttachment::AnnotationFileName(attachment.RenderedFile(), 0);
    // A folder in the annotation's place: no file removal takes it, whoever runs the test.
    QDir().mkpath(In(stuck, QStringLiteral("inner")));
    bool delivered = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { delivered = true; }, Qt::QueuedConnection);

    attachment.DeleteAnnotations();
    EXPECT_FALSE(delivered);
    EXPECT_FALSE(QFileInfo::exists(stuck)) << "set aside under a name of its own";
    EXPECT_FALSE(attachment.HasAnnotations());
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered);
}

TEST_F(LocalFolders, ExportsOneFileInPlaceAndSeveralIntoAFolder) {
    services.SetText(QStringLiteral("FilenameCoverPage"), QStringLiteral("Cover"));
    services.SetText(QStringLiteral("FilenameAttachment"), QStringLiteral("Part ~1"));
    const QString exports = FreshFolder(QStringLiteral("Exports"));
    FXOutgoingFax empty;
    EXPECT_FALSE(empty.Cached());
    empty.SaveFilesAs(In(exports, QStringLiteral("nothing")));
    EXPECT_FALSE(QFileInfo::exists(In(exports, QStringLiteral("nothing"))));

    // One file replaces a target the user chose to overwrite.
    const auto single = ComposedFax(temp);
    const QString target = WriteText(In(exports, QStringLiteral("single.tif")), "old");
    single->SaveFilesAs(target);
    EXPECT_EQ(ReadBytes(target), ReadBytes(single->Attachment(0)->RenderedFile()));

    const auto several = ComposedFax(temp, QStringLiteral("Second"));
    several->SetCoverPageFile(WriteRendered(In(temp, QStringLiteral("cover.nvx")), 1));
    const QString folder = In(exports, QStringLiteral("several"));
    several->SaveFilesAs(folder);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"Cover.nvx", "Part 1.nvx"}));
    // An export over an earlier one (the user confirmed it) replaces its files and leaves no
    // partial file; one that cannot write keeps the earlier files whole and says so.
    const QStringList exported{QStringLiteral("Cover.nvx"), QStringLiteral("Part 1.nvx")};
    const QString part = WriteText(In(folder, QStringLiteral("Part 1.nvx")), "earlier");
    several->SaveFilesAs(folder);
    EXPECT_EQ(ReadBytes(part), ReadBytes(several->Attachment(0)->RenderedFile()));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), exported);
    WriteText(part, "earlier");
    {
        FileSizeLimit full(16);
        EXPECT_THROW(several->SaveFilesAs(folder), IOException);
    }
    EXPECT_EQ(ReadBytes(part), QByteArray("earlier"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), exported);
}

// A page count in an index is a claim: annotations are looked up only for the pages that the
// rendered file holds, so that a count of 848,615 walks no further than the file.
TEST_F(LocalFolders, AnIndexsPageCountWalksOnlyThePagesTheFileHolds) {
    const QByteArray asFound = Reproducer("user-folder-index-huge-page-count.txt");
    ASSERT_TRUE(asFound.contains("File\\t/\\t848615"));
    // Read by today's rules, where its escapes make an attachment record; as an older line its
    // backslashes are literal and it claims nothing.
    const QByteArray reproducer = QByteArray(asFound).trimmed().replace("1.1\t", "1.1e\t") + "\tSender\n";
    const QString indexName = QStringLiteral("User Folder Configuration");

    // As found: the rendered file is the root folder, which holds no pages at all.
    const QString found = FreshFolder(QStringLiteral("Found"));
    WriteText(In(found, indexName), reproducer);
    FXLocalIncomingFolder folder;
    folder.SetFolder(found);
    folder.Load();
    ASSERT_EQ(folder.Count(), 1);
    const auto attachment = folder.Fax(0)->Attachment(0);
    EXPECT_EQ(attachment->PageCount(), 848615);
    EXPECT_FALSE(attachment->HasAnnotations());
    EXPECT_TRUE(services.LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("cannot be counted")));

    // The same claim for a file of two pages: an annotation file past them belongs to no page,
    // and filing the fax takes only the file's own.
    const QString two = FreshFolder(QStringLiteral("Two"));
    const QString rendered = WriteRendered(In(two, QStringLiteral("Claim.tif")), 2);
    Annotation(20).save(In(two, QStringLiteral("Claim.a2")), "PNG");
    Annotation(40).save(In(two, QStringLiteral("Claim.a848615")), "PNG");
    WriteText(In(two, indexName),
              QByteArray(reproducer).replace("File\\t/\\t", "File\\t" + rendered.toUtf8() + "\\t"));
    auto claimed = std::make_shared<FXLocalIncomingFolder>();
    claimed->SetFolder(two);
    claimed->Load();
    ASSERT_EQ(claimed->Count(), 1);
    const auto fax = claimed->Fax(0);
    EXPECT_EQ(fax->Attachment(0)->AnnotationFile(1), In(two, QStringLiteral("Claim.a2")));
    EXPECT_TRUE(fax->Attachment(0)->AnnotationFile(848614).isEmpty());

    const QString filed = FreshFolder(QStringLiteral("Filed"));
    auto target = std::make_shared<FXLocalIncomingFolder>();
    target->SetFolder(filed);
    fax->CopyTo(target);
    EXPECT_EQ(QDir(filed).entryList(QDir::Files), (QStringList{"Claim.a2", "Claim.tif"}));
}

// A filing that fails on the fax's second attachment, a TIFF of no readable page that counts
// none: the cover page, the first attachment and its annotation, copied by then, go again, and
// the folder lists nothing; the source keeps its files.
TEST_F(LocalFolders, AFilingThatFailsTakesBackWhatItCopied) {
    const QString filed = FreshFolder(QStringLiteral("Filed"));
    auto folder = std::make_shared<FXLocalIncomingFolder>();
    folder->SetFolder(filed);
    FXIncomingFax received;
    received.SetCoverPageFile(WriteRendered(In(temp, QStringLiteral("77-c.tif")), 1));
    auto readable = std::make_shared<FXAttachment>();
    readable->SetRenderedFile(WriteRendered(In(temp, QStringLiteral("77-1.tif")), 2));
    readable->SetPageCount(2);
    readable->SaveAnnotations(Annotation(10), 1);
    received.AppendAttachment(readable);
    auto unreadable = std::make_shared<FXAttachment>();
    unreadable->SetRenderedFile(
        WriteText(In(temp, QStringLiteral("77-2.tif")), QByteArray("II*\0\x7f\x7f\x7f\x7f", 8)));
    received.AppendAttachment(unreadable);
    const QStringList sources = QDir(temp).entryList(QDir::Files);

    EXPECT_THROW(received.CopyTo(folder), RuntimeException);
    EXPECT_EQ(QDir(filed).entryList(QDir::Files), QStringList());
    EXPECT_EQ(folder->Count(), 0);
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), sources);
    EXPECT_EQ(sources, (QStringList{"77-1.a2", "77-1.tif", "77-2.tif", "77-c.tif"}));
}

// A monitor that fails on the added notice during the read: the fax is listed by then, and its
// line must not be kept besides, or the next save writes it twice.
TEST_F(LocalFolders, AFaxListedDespiteAFailingNoticeIsSavedOnce) {
    class FailingMonitor : public FXMonitor {
    public:
        bool ModelChanged(FXObject*, const QString&) override {
            throw IOException(QStringLiteral("injected"));
        }
    } failing;
    FXOutgoingFax known;
    known.SetSubject(QStringLiteral("Once"));
    known.SetDateTime(QDateTime::currentDateTime());
    auto pending = std::make_shared<FXPendingFaxesFolder>(userData);
    WriteText(pending->IndexFile(), known.Format().toUtf8() + "\n");
    pending->AppendMonitor(&failing);
    pending->Load();
    pending->RemoveMonitor(&failing);
    ASSERT_EQ(pending->Count(), 1);
    pending->Save();
    EXPECT_EQ(ReadBytes(pending->IndexFile()).count("Once"), 1);
}

// A folder whose mode is already the owner's read and write is taken as it is, also where its
// mode cannot be changed (an immutable folder).
TEST_F(LocalFolders, AFolderThatMayNotChangeButHasTheRightModeIsTaken) {
    const QString folder = In(userData, QStringLiteral("Pending Faxes"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool immutable = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                           (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    const auto mutableAgain = qScopeGuard([&] {
        flags &= ~FS_IMMUTABLE_FL;
        if (immutable)
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        ::close(fd);
    });
    if (!immutable)
        GTEST_SKIP() << "this file system keeps no immutable folders";
    EXPECT_NO_THROW(FXPendingFaxesFolder pending(userData));
}
