/*
 * Writes composed faxes as stationery files, reads them back, and compares both the fax and the
 * folders on disk. A saved fax is one line of text and, if it has attachments, a folder beside it
 * with copies of their pages and annotations: "Offer.nvc" goes with "Offer Attachments". The
 * fixture keeps the composer's files in one folder, registered as a confinement root, and the
 * stationery in another, so a test can tell originals from copies. The last tests edit the record
 * or plant links and check that the reader takes in nothing from outside the attachments folder.
 */
#include "FaxTestSupport.h"

#include "model/addressbook/FXContact.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXStationeryFile.h"

#include "support/FileFaults.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using Result = FXStationeryFile::WriteResult;

QString In(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

// Hidden entries count too, so a leftover dot file shows up. The list comes sorted by name, which
// lets tests compare it with a literal list; a folder that does not exist gives an empty one.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A composed fax: two recipients, options, and one attachment per page count given, the
// second page of each annotated when it has one.
std::shared_ptr<FXOutgoingFax> ComposedFax(const QString& temp, const QList<int>& pages = {3}) {
    // With pages {3, 1} this makes a three-page Doc1 with an annotated second page and a one-page
    // Doc2 without annotations. An empty list makes a fax with recipients and no attachments.
    // Calls with the same folder reuse the names Doc1.nvt, Doc2.nvt and so on.
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetAccountName(QStringLiteral("Office"));
    fax->SetServerAddress(QStringLiteral("127.0.0.1"));
    fax->SetServerName(QStringLiteral("Main"));
    fax->SetSubject(QStringLiteral("Offer"));
    // The line break has to survive a format that keeps the whole fax on one line.
    fax->SetComment(QStringLiteral("First line\nsecond line"));
    fax->SetPriority(50);
    fax->SetFineResolution(true);
    fax->SetConfidential(true);
    // The empty value in the middle shows whether the record keeps the position of the values
    // after it.
    fax->SetBilling({QStringLiteral("Dept 4"), QStringLiteral(""), QStringLiteral("Q3")});
    fax->SetSendMode(3);
    for (const auto& [who, mode] :
         {std::pair{QStringLiteral("Ann"), FXFax::ModeTo}, {QStringLiteral("Bo"), FXFax::ModeCC}}) {
        auto contact = std::make_shared<FXContact>();
        contact->SetValue(QStringLiteral("FullName"), who);
        contact->SetValue(QStringLiteral("FaxNumber"), QStringLiteral("555-0100"));
        fax->AppendRecipient(contact, mode);
    }
    for (int i = 0; i < pages.size(); ++i) {
        auto attachment = std::make_shared<FXAttachment>();
        const QString name = QStringLiteral("Doc%1").arg(i + 1);
        attachment->SetName(name);
        attachment->SetType(QStringLiteral("PDF"));
        attachment->SetPageCount(pages[i]);
        attachment->SetRenderedFile(WriteRendered(In(temp, name + QStringLiteral(".nvt")), pages[i]));
        if (pages[i] > 1) {
            QImage mark(20, 20, QImage::Format_ARGB32);
            mark.fill(Qt::green);
            // Page indexes start at 0, so 1 is the second page; the file names count from 1, which
            // is why its layer is later found as Doc1.a2.
            attachment->SaveAnnotations(mark, 1);
        }
        fax->AppendAttachment(attachment);
    }
    return fax;
}

class StationeryFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The suffix forms the folder name the tests look for: "Offer.nvc" gets "Offer
        // Attachments". It has to be set before a test writes anything.
        services.SetText(QStringLiteral("SaveAttachmentsFolderSuffix"), QStringLiteral("Attachments"));
        temp = FreshFolder(QStringLiteral("Temp"));
        chosen = FreshFolder(QStringLiteral("Documents"));
        // Registered through a static call, so it is not tied to this fixture's life; TearDown has
        // to take the same folder out again.
        FXFileConfinement::AddRoot(temp);
    }
    void TearDown() override { FXFileConfinement::RemoveRoot(temp); }

    // Constructed before SetUp runs, which already needs it for the text and the folders.
    TestServices services;
    QString temp;
    QString chosen;
};

} // namespace

TEST(StationeryFileName, ComesFromTheWindowTitle) {
    // Angle brackets go only as a pair around the whole title. Slashes, control characters and
    // leading dots go as well: "<../../.bashrc>" loses its brackets, then its slashes, leaving
    // ".....bashrc", and without the dots "bashrc". The literal with \x7f is split because the d
    // after it would otherwise be read as another hex digit.
    const struct {
        QString title;
        // Empty when nothing of the title is left, so the caller never gets a bare ".nvc".
        QString name;
    } cases[] = {
        {QStringLiteral("<Untitled>"), QStringLiteral("Untitled.nvc")},
        {QStringLiteral("<Untitled"), QStringLiteral("<Untitled.nvc")},
        {QStringLiteral("Untitled>"), QStringLiteral("Untitled>.nvc")},
        {QStringLiteral("Offer to <Bo>"), QStringLiteral("Offer to <Bo>.nvc")},
        {QStringLiteral("Q1/Q2 report"), QStringLiteral("Q1Q2 report.nvc")},
        {QStringLiteral("<../../.bashrc>"), QStringLiteral("bashrc.nvc")},
        {QStringLiteral("..x"), QStringLiteral("x.nvc")},
        {QStringLiteral("a\tb\nc\x7f"
                        "d"),
         QStringLiteral("abcd.nvc")},
        {QStringLiteral("<>"), QString()},
        {QStringLiteral("/"), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FXStationeryFile::SuggestedName(c.title), c.name) << c.title.toStdString();
}

// The record reads back as it was written, naming the copies in the attachments folder; the
// composed fax keeps its own files.
TEST_F(StationeryFile, ReadsBackWhatItWroteWithItsOwnCopies) {
    // Three copies are due: the pages of both documents and the one annotation layer, as a
    // one-page attachment gets none.
    const auto composed = ComposedFax(temp, {3, 1});
    const QString file = In(chosen, QStringLiteral("Offer.nvc"));
    ASSERT_EQ(FXStationeryFile::Write(*composed, file), Result::Saved);

    const QString folder = In(chosen, QStringLiteral("Offer Attachments"));
    EXPECT_EQ(Entries(folder), (QStringList{"Doc1.a2", "Doc1.nvt", "Doc2.nvt"}));
    // Writing must not point the composed fax at the copies; it goes on naming the files in the
    // composer's folder.
    EXPECT_EQ(composed->Attachment(0)->RenderedFile(), In(temp, QStringLiteral("Doc1.nvt")));
    const QByteArray written = ReadBytes(file);
    // The comment holds a line break of its own, so a single newline in the file proves that it
    // was escaped.
    EXPECT_EQ(written.count('\n'), 1);
    EXPECT_TRUE(written.endsWith('\n'));

    const std::shared_ptr<FXOutgoingFax> read = FXStationeryFile::Read(file);
    ASSERT_TRUE(read);
    // Formatting the fax that was read must give the written line again, byte for byte. The single
    // checks that follow tell which value was lost if it does not.
    EXPECT_EQ(read->Format().toUtf8() + '\n', written);
    EXPECT_EQ(read->Subject(), composed->Subject());
    EXPECT_EQ(read->Comment(), composed->Comment());
    EXPECT_EQ(read->AccountName(), QStringLiteral("Office"));
    EXPECT_EQ(read->Priority(), 50);
    EXPECT_TRUE(read->FineResolution());
    EXPECT_TRUE(read->Confidential());
    EXPECT_EQ(read->Billing(), composed->Billing());
    EXPECT_EQ(read->SendMode(), 3);
    ASSERT_EQ(read->RecipientCount(), 2);
    EXPECT_EQ(read->Recipient(1)->Value(QStringLiteral("FullName")).toString(), QStringLiteral("Bo"));
    EXPECT_EQ(read->RecipientMode(1), FXFax::ModeCC);
    ASSERT_EQ(read->AttachmentCount(), 2);
    EXPECT_EQ(read->Attachment(0)->Name(), QStringLiteral("Doc1"));
    EXPECT_EQ(read->Attachment(0)->RenderedFile(), In(folder, QStringLiteral("Doc1.nvt")));
    EXPECT_EQ(read->Attachment(0)->AnnotationFile(1), In(folder, QStringLiteral("Doc1.a2")));

    // Opened into a working folder, the fax names copies there and the stationery keeps its own.
    const QString working = FreshFolder(QStringLiteral("Working"));
    // The second argument names a folder to copy the files into, so that work on the opened fax
    // leaves the stationery's own files alone.
    const std::shared_ptr<FXOutgoingFax> opened = FXStationeryFile::Read(file, working);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Attachment(1)->RenderedFile(), In(working, QStringLiteral("Doc2.nvt")));
    EXPECT_EQ(opened->Attachment(0)->AnnotationFile(1), In(working, QStringLiteral("Doc1.a2")));
    // Still three entries, so the files were copied to the working folder and not moved there.
    EXPECT_EQ(Entries(folder).size(), 3);
}

TEST_F(StationeryFile, AFaxWithoutAttachmentsMakesNoFolder) {
    const auto composed = ComposedFax(temp, {});
    const QString file = In(chosen, QStringLiteral("Blank.nvc"));
    ASSERT_EQ(FXStationeryFile::Write(*composed, file), Result::Saved);
    // The exact listing rules out an empty attachments folder as well as any stray file.
    EXPECT_EQ(Entries(chosen), QStringList{QStringLiteral("Blank.nvc")});
    const std::shared_ptr<FXOutgoingFax> read = FXStationeryFile::Read(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->RecipientCount(), 2);
}

// Whatever cannot be made, the save reports it and leaves no copy behind.
TEST_F(StationeryFile, AFailedWriteLeavesNoCopies) {
    // Each function puts its own obstacle in the way and then saves, because the obstacles differ
    // in whether they sit at the folder, at the file or in the copying.
    const struct {
        const char* name;
        QList<int> pages;
        std::function<Result(FXOutgoingFax& composed, const QString& chosen)> write;
    } cases[] = {
        {"a file in the attachments folder's place",
         {2},
         [](FXOutgoingFax& composed, const QString& chosen) {
             // A regular file under the folder's name keeps the folder from being made.
             WriteText(In(chosen, QStringLiteral("Offer Attachments")), "taken");
             return FXStationeryFile::Write(composed, In(chosen, QStringLiteral("Offer.nvc")));
         }},
        {"a chosen folder that is gone",
         {2},
         [](FXOutgoingFax& composed, const QString& chosen) {
             return FXStationeryFile::Write(composed, In(chosen, QStringLiteral("gone/Offer.nvc")));
         }},
        {"a chosen folder that is gone, without attachments",
         {},
         [](FXOutgoingFax& composed, const QString& chosen) {
             // With no attachments there is no folder or copy to fail on, so the error has to come
             // from writing the stationery file itself.
             return FXStationeryFile::Write(composed, In(chosen, QStringLiteral("gone/Offer.nvc")));
         }},
        {"a folder in the file's place",
         {2, 1},
         [](FXOutgoingFax& composed, const QString& chosen) {
             // A folder that is not empty cannot be replaced by a file, so the save fails at the
             // stationery file although both attachments could be copied.
             QDir().mkpath(In(chosen, QStringLiteral("Offer.nvc/inside")));
             return FXStationeryFile::Write(composed, In(chosen, QStringLiteral("Offer.nvc")));
         }},
        {"the second copy cut short",
         {8, 60},
         [](FXOutgoingFax& composed, const QString& chosen) {
             // The limit is exactly the size of the first rendered file. The 8-page copy therefore
             // just fits, and the 60-page one runs into the limit after a copy has already been
             // made, which is the case that needs cleaning up.
             const qint64 first = QFileInfo(composed.Attachment(0)->RenderedFile()).size();
             // The stationery file itself fits: the copy is what fails.
             EXPECT_LT(composed.Format().toUtf8().size() * 2, first);
             // Lives until the function returns, so it covers the whole save and is gone before
             // the checks run.
             const FileSizeLimit full(first);
             return FXStationeryFile::Write(composed, In(chosen, QStringLiteral("Offer.nvc")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString place = FreshFolder(QStringLiteral("Chosen"));
        const auto composed = ComposedFax(temp, c.pages);
        // Taken after the fax is composed and before the save, so a difference can only come from
        // the save. The temp folder also keeps files of earlier cases, which is why the list is
        // made anew for each one.
        const QStringList before = Entries(temp);
        EXPECT_EQ(c.write(*composed, place), Result::CantOpen);
        const QString folder = In(place, QStringLiteral("Offer Attachments"));
        // Depending on the case, the folder may be missing, be empty or be a plain file. Only
        // copies left inside it count as a failure.
        if (QFileInfo(folder).isDir()) {
            EXPECT_EQ(Entries(folder), QStringList());
        }
        // Asks for a file and not for mere existence, as one case puts a folder under this name.
        EXPECT_FALSE(QFileInfo(In(place, QStringLiteral("Offer.nvc"))).isFile());
        // The composer's own files stay, and the fax still names them.
        EXPECT_EQ(Entries(temp), before);
        for (const QString& stored : composed->StoredFiles())
            EXPECT_EQ(QFileInfo(stored).absolutePath(), temp) << stored.toStdString();
    }
}

TEST_F(StationeryFile, ReadsNothingFromAFileThatIsNoStationery) {
    const QString notText = In(chosen, QStringLiteral("plain.nvc"));
    WriteText(notText, "no record here\n");
    EXPECT_FALSE(FXStationeryFile::Read(notText));
    EXPECT_FALSE(FXStationeryFile::Read(In(chosen, QStringLiteral("missing.nvc"))));
    // The path of a folder is refused like a missing file, with a null result.
    EXPECT_FALSE(FXStationeryFile::Read(chosen));
    const QString pipe = In(chosen, QStringLiteral("pipe.nvc"));
    // Opening a named pipe for reading normally waits for a writer. None comes here, so a reader
    // that opened it that way would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(FXStationeryFile::Read(pipe));
}

// A stationery file from elsewhere names files by absolute paths: only its own folder's count.
TEST_F(StationeryFile, AForeignRecordBringsInNoOtherFiles) {
    // Starts from a genuine save, so that the edited line differs from a valid one only in the
    // attachment records.
    const QString file = In(chosen, QStringLiteral("Offer.nvc"));
    ASSERT_EQ(FXStationeryFile::Write(*ComposedFax(temp, {1}), file), Result::Saved);
    const QString own = In(In(chosen, QStringLiteral("Offer Attachments")), QStringLiteral("Doc1.nvt"));
    const QString secret =
        WriteText(In(FreshFolder(QStringLiteral("Private")), QStringLiteral("secret.nvt")), "key");
    // This link lies inside the attachments folder, so comparing path prefixes would accept it. It
    // has to be followed to see that the file is elsewhere.
    QFile::link(secret, In(In(chosen, QStringLiteral("Offer Attachments")), QStringLiteral("link.nvt")));
    QString line = QString::fromUtf8(ReadBytes(file)).trimmed();
    // The attachment is a record nested in the line: its own fields are parted by a backslash and
    // a t, and the outer fields by real tabs. The search for a real tab from here therefore finds
    // the end of the whole attachment. It relies on another outer field coming after it.
    const qsizetype start = line.indexOf(QStringLiteral("Attachment\\t"));
    const qsizetype end = line.indexOf(QLatin1Char('\t'), start);
    const QString record = line.mid(start, end - start);
    QString foreign = record;
    QString linked = record;
    // Apart from the path the record stays as written, so a refusal can only be due to the path.
    foreign.replace(own, secret);
    linked.replace(own, In(In(chosen, QStringLiteral("Offer Attachments")), QStringLiteral("link.nvt")));
    // Delete after sending, set on the record that stays.
    QString kept = record;
    kept.replace(QStringLiteral("Attachment\\t1\\tfalse"), QStringLiteral("Attachment\\t1\\ttrue"));
    // One attachment becomes three: the foreign path, the link and the genuine file. The genuine
    // one comes last, so the reader has to pass over the refused ones and carry on.
    line.replace(start, end - start, foreign + QLatin1Char('\t') + linked + QLatin1Char('\t') + kept);
    WriteText(file, line.toUtf8() + '\n');

    const std::shared_ptr<FXOutgoingFax> read = FXStationeryFile::Read(file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->AttachmentCount(), 1);
    EXPECT_EQ(read->Attachment(0)->RenderedFile(), own);
    // The record asks for deletion, but the reader must not take that over, or sending the fax
    // would remove the stationery's own copy.
    EXPECT_FALSE(read->Attachment(0)->DeleteAfterSending());
}

// A received stationery may hold links, which archives keep: none brings in a file from
// elsewhere, neither as an annotation layer nor as the attachments folder itself.
TEST_F(StationeryFile, LinksBringInNoOtherFiles) {
    const QString file = In(chosen, QStringLiteral("Offer.nvc"));
    const QString folder = In(chosen, QStringLiteral("Offer Attachments"));
    const QString elsewhere = FreshFolder(QStringLiteral("Private"));
    // A real picture that loads, so the missing annotation below cannot be put down to unreadable
    // content.
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QString outside = In(elsewhere, QStringLiteral("picture.png"));
    ASSERT_TRUE(picture.save(outside, "PNG"));
    const struct {
        const char* name;
        // Runs after a fresh save, when the folder and its Doc1.nvt exist. The fax has one page
        // and no annotations, so the name Doc1.a1 is still free for the link.
        std::function<void()> arrange;
        // How many attachments survive: a linked annotation costs only the annotation, a linked
        // folder costs the attachment itself.
        int kept;
    } cases[] = {
        {"an annotation file that is a link",
         [&] { ASSERT_TRUE(QFile::link(outside, In(folder, QStringLiteral("Doc1.a1")))); }, 1},
        {"an attachments folder that is a link",
         [&] {
             // After the move the record's paths still lead to the real files, now through the
             // link, so the reader has to notice that the folder itself is one.
             const QString moved = In(elsewhere, QStringLiteral("Offer Attachments"));
             ASSERT_TRUE(QDir().rename(folder, moved));
             ASSERT_TRUE(QFile::link(moved, folder));
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters. Removing a link as a file comes first, because removing the folder
        // recursively would reach through it; on a real folder this first call does nothing. The
        // third removal clears the place that the rename needs free.
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        QDir(In(elsewhere, QStringLiteral("Offer Attachments"))).removeRecursively();
        ASSERT_EQ(FXStationeryFile::Write(*ComposedFax(temp, {1}), file), Result::Saved);
        c.arrange();
        const QString working = FreshFolder(QStringLiteral("Working"));
        const std::shared_ptr<FXOutgoingFax> opened = FXStationeryFile::Read(file, working);
        ASSERT_TRUE(opened);
        ASSERT_EQ(opened->AttachmentCount(), c.kept);
        if (c.kept > 0) {
            EXPECT_TRUE(opened->Attachment(0)->AnnotationFile(0).isEmpty());
            EXPECT_FALSE(opened->Attachment(0)->HasAnnotations());
        }
        // The working folder holds a copy of the accepted page file at most; nothing refused may
        // have been copied before it was refused.
        EXPECT_EQ(Entries(working), c.kept > 0 ? QStringList{QStringLiteral("Doc1.nvt")} : QStringList{});
    }
}
