/*
 * Checks the file that stores annotation tools: one XML document named "Tools" beside numbered
 * picture files. Tests build tools with recognisable pictures, save them, and read them back
 * through a new object, comparing names, descriptions and pixels. Others place documents and
 * pictures in the folder by hand, to fix what the loader accepts, skips, sets aside or refuses. A
 * subclass makes a save fail at a chosen write, which shows that the old or the new set survives
 * whole. The last test covers turning a picture grey.
 */
#include "model/annotate/FXAnnotationToolsFile.h"
#include "model/annotate/FXStampPicture.h"

#include "platform/PlatformExceptions.h"
#include "support/FileFaults.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// A small picture whose pixels tell it apart from the pictures of other seeds.
QImage Picture(int seed) {
    // The seed changes both red and blue, so seeds 1 to 5 give reds of 40, 80, 120, 160 and 200,
    // and no two pictures match.
    QImage picture(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, qRgb(seed * 40 % 256, x * 70, y * 90 + seed));
    return picture;
}

// Leaves the file name unset, because a save assigns it.
std::shared_ptr<FXAnnotationTool> Tool(const QString& name, const QString& summary, int seed) {
    auto tool = std::make_shared<FXAnnotationTool>();
    tool->mName = name;
    tool->mSummary = summary;
    tool->mPicture = Picture(seed);
    return tool;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a list of tools holds, for comparisons: name, description and the picture's pixels.
QStringList Contents(const FXAnnotationToolList& tools) {
    QStringList contents;
    for (const std::shared_ptr<FXAnnotationTool>& tool : tools) {
        QStringList pixels;
        const QImage picture = tool->mPicture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                pixels << QString::number(picture.pixel(x, y) & 0xFFFFFF, 16);
        contents << tool->mName + QLatin1Char('|') + tool->mSummary + QLatin1Char('|') + pixels.join(',');
    }
    return contents;
}

// A tools file whose writes fail from the given one on (counted from 1), as a full disk or a
// crash would stop the save there.
class FailingToolsFile : public FXAnnotationToolsFile {
public:
    FailingToolsFile(const QString& folder, int failingWrite)
        : FXAnnotationToolsFile(folder), mFailingWrite(failingWrite) {}
    int writes = 0;

protected:
    QString WriteTemporaryPicture(const QByteArray& png) override {
        // Counting comes before the real write, so a failing write leaves nothing of its own on
        // disk. Both overrides share one counter, which numbers the writes in the order the save
        // makes them.
        Count();
        return FXAnnotationToolsFile::WriteTemporaryPicture(png);
    }
    void ReplaceFile(const QString& file, const QByteArray& content) override {
        Count();
        FXAnnotationToolsFile::ReplaceFile(file, content);
    }

private:
    void Count() {
        // Once the chosen write has failed, later ones fail as well, so a save cannot recover by
        // carrying on. With a chosen write of 3, two writes succeed.
        if (++writes >= mFailingWrite)
            throw IOException(QStringLiteral("No space left on device"), 28);
    }
    int mFailingWrite;
};

class AnnotationToolsFileTest : public ::testing::Test {
protected:
    void SetUp() override { QDir().mkpath(mFolder); }
    QString In(const QString& name) const { return QDir(mFolder).filePath(name); }
    void WriteTools(const QByteArray& content) {
        QFile out(In(QStringLiteral("Tools")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    QStringList Entries() const {
        // Hidden entries are included so that a waiting file left by a save, whose name starts
        // with a dot, shows up in the comparison. Sorting is by letter case, with capitals before
        // small letters.
        return QDir(mFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
    }

    TestServices services;
    // Must stay above the file object, which is initialised from it.
    QString mFolder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("AnnotationTools"));
    FXAnnotationToolsFile file{mFolder};
};

} // namespace

TEST_F(AnnotationToolsFileTest, SavesTheDocumentInItsExactFormAndReadsItBack) {
    EXPECT_TRUE(file.Load().isEmpty()) << "no file yet";
    // Covers the characters that need escaping, outer and lone spaces, and empty texts. The
    // apostrophe stays as it is, while an empty summary still gets a start tag and an end tag.
    const FXAnnotationToolList tools = {
        Tool(QStringLiteral("A & <B> \"C\""), QStringLiteral("  spaced & 'quoted'  "), 1),
        Tool(QString(), QString(), 2), Tool(QStringLiteral("Tool3"), QStringLiteral(" "), 3)};
    file.Save(tools);

    EXPECT_EQ(
        ReadFile(file.File()),
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tools version=\"1.0\">"
            "<tool name=\"A &amp; &lt;B&gt; &quot;C&quot;\"><summary>  spaced &amp; 'quoted'  </summary>"
            "<image_filename>Image1</image_filename></tool>"
            "<tool name=\"\"><summary></summary><image_filename>Image2</image_filename></tool>"
            "<tool name=\"Tool3\"><summary> </summary><image_filename>Image3</image_filename></tool>"
            "</tools>\n"))
        << ReadFile(file.File()).constData();
    // The save writes the new file name into the caller's own tool objects, which the list shares
    // by pointer.
    EXPECT_EQ(tools[1]->mFileName, QStringLiteral("Image2"));
    EXPECT_EQ(Entries(), (QStringList{"Image1", "Image2", "Image3", "Tools"}));
    const FXAnnotationToolList read = FXAnnotationToolsFile(mFolder).Load();
    EXPECT_EQ(Contents(read), Contents(tools));
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[2]->mFileName, QStringLiteral("Image3"));
    EXPECT_EQ(read[0]->mPicture.format(), QImage::Format_RGB32);

    // Saving an empty list must also remove the three pictures of the previous save.
    file.Save({});
    EXPECT_EQ(ReadFile(file.File()),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><tools version=\"1.0\"/>\n"))
        << ReadFile(file.File()).constData();
    EXPECT_EQ(Entries(), QStringList{"Tools"});
    EXPECT_TRUE(services.LogLines().isEmpty()) << services.LogLines().join('|').toStdString();
}

// Only the pictures and hidden waiting files of saves go; whatever else is in the folder stays.
TEST_F(AnnotationToolsFileTest, DeletingTheSecondOfThreeRenumbersAndDeletesOnlyPicturesOfSaves) {
    FXAnnotationToolList tools = {Tool(QStringLiteral("One"), {}, 1), Tool(QStringLiteral("Two"), {}, 2),
                                  Tool(QStringLiteral("Three"), {}, 3)};
    file.Save(tools);
    // A folder whose name looks like a picture has to stay, since only files are deleted.
    QDir(mFolder).mkpath(QStringLiteral("Image4"));
    // Of these, only "Image9" and the ".Image-" file match names that saves use. "image5" differs
    // in letter case and "Image01" has a leading zero, so both stay.
    for (const char* name : {"Image9", ".Image-00000000deadbeef", "notes.txt", ".hidden", "image5", "Image01",
                             "Tools.unreadable-1"})
        QFile(In(QString::fromUtf8(name))).open(QIODevice::WriteOnly);

    tools.removeAt(1);
    file.Save(tools);
    // "Three" moves from Image3 to Image2, so its picture has to replace the one that belonged to
    // "Two", and Image3 goes.
    EXPECT_EQ(tools[1]->mFileName, QStringLiteral("Image2"));
    EXPECT_EQ(Entries(), (QStringList{".hidden", "Image01", "Image1", "Image2", "Image4", "Tools",
                                      "Tools.unreadable-1", "image5", "notes.txt"}));
    EXPECT_EQ(Contents(FXAnnotationToolsFile(mFolder).Load()), Contents(tools));
}

TEST_F(AnnotationToolsFileTest, ReadsDocumentsWrittenElsewhere) {
    Picture(1).save(In(QStringLiteral("Image1")), "PNG");
    Picture(2).save(In(QStringLiteral("picture.bmp")), "BMP");
    QDir().mkpath(QDir(TemporaryHome::Path()).filePath(QStringLiteral("outside")));
    // A real picture lies outside the folder, so tools K and L are dropped for the form of their
    // names and not because nothing could be read there.
    Picture(3).save(QDir(TemporaryHome::Path()).filePath(QStringLiteral("outside/Image1")), "PNG");
    Picture(4).save(In(QStringLiteral(".hidden")), "PNG");
    // Root and tool elements may have other names, and the children match in whatever letter case.
    // A summary counts only if it is a single run of plain text, so CDATA, a comment or a nested
    // element leaves it empty. A tool is dropped when its picture is missing, cannot be decoded or
    // is not named by a plain file name; the tools after it are still read.
    const struct {
        const char* name;
        QByteArray document;
        QStringList tools; // name|summary, in order
    } cases[] = {
        {"other version and names",
         "<stamps version=\"7\"><stamp "
         "name=\"A\"><summary>a</summary><image_filename>Image1</image_filename></stamp>"
         "<x name=\"B\"><image_filename>picture.bmp</image_filename></x></stamps>",
         {"A|a", "B|"}},
        {"no version, names in other letter case",
         "<tools><tool name=\"A\"><SUMMARY>a</SUMMARY><Image_FileName>Image1</Image_FileName></tool></tools>",
         {"A|a"}},
        {"a summary that is not one run of text",
         "<tools><tool "
         "name=\"C\"><summary><![CDATA[c]]></summary><image_filename>Image1</image_filename></tool>"
         "<tool name=\"D\"><summary>d<!-- note --></summary><image_filename>Image1</image_filename></tool>"
         "<tool "
         "name=\"E\"><summary>e<b>bold</b></summary><image_filename>Image1</image_filename></tool></tools>",
         {"C|", "D|", "E|"}},
        {"the later element wins unless it is empty",
         "<tools><tool name=\"F\"><summary>first</summary><summary>second</summary><summary/>"
         "<image_filename>Image1</image_filename><other>x</other></tool></tools>",
         {"F|second"}},
        {"missing and unreadable pictures",
         "<tools><tool name=\"G\"><image_filename>Image7</image_filename></tool><tool name=\"H\"/>"
         "<tool name=\"I\"><image_filename>Tools</image_filename></tool>"
         "<tool name=\"J\"><image_filename>Image1</image_filename></tool></tools>",
         {"J|"}},
        {"names that are not plain",
         "<tools><tool name=\"K\"><image_filename>../outside/Image1</image_filename></tool>"
         "<tool name=\"L\"><image_filename>" +
             QDir(TemporaryHome::Path()).filePath("outside/Image1").toUtf8() +
             "</image_filename></tool><tool name=\"M\"><image_filename>.</image_filename></tool>"
             "<tool name=\"N\"><image_filename>..</image_filename></tool>"
             "<tool name=\"O\"><image_filename>.hidden</image_filename></tool></tools>",
         {"O|"}},
    };
    for (const auto& c : cases) {
        WriteTools(c.document);
        QStringList read;
        for (const QString& tool : Contents(FXAnnotationToolsFile(mFolder).Load()))
            read << tool.section(QLatin1Char('|'), 0, 1);
        EXPECT_EQ(read, c.tools) << c.name;
    }
    // Dropping a tool is silent: none of these documents may cause a log line.
    EXPECT_TRUE(services.LogLines().isEmpty()) << services.LogLines().join('|').toStdString();
}

TEST_F(AnnotationToolsFileTest, AMalformedFileIsSetAsideWithTheToolsBeforeTheFault) {
    Picture(1).save(In(QStringLiteral("Image1")), "PNG");
    // The second tool is closed by the wrong tag, so the fault comes after A is complete and
    // before B is. That is why exactly one tool is expected.
    const QByteArray broken = "<tools><tool name=\"A\"><image_filename>Image1</image_filename></tool>"
                              "<tool name=\"B\"><image_filename>Image1</image_filename></tools>";
    WriteTools(broken);
    const FXAnnotationToolList tools = file.Load();
    ASSERT_EQ(tools.size(), 1);
    EXPECT_EQ(tools[0]->mName, QStringLiteral("A"));
    EXPECT_TRUE(services.LogLines().contains(QStringLiteral("XmlException in FXAnnotationToolsFile.Load")));
    ASSERT_FALSE(file.SetAsideCopy().isEmpty());
    EXPECT_EQ(ReadFile(file.SetAsideCopy()), broken);
    // The file is moved away, not just copied, which frees its name for the next save.
    EXPECT_FALSE(QFileInfo::exists(file.File()));

    file.Save(tools);
    EXPECT_EQ(ReadFile(file.SetAsideCopy()), broken) << "the next save leaves the copy alone";
    EXPECT_EQ(Contents(FXAnnotationToolsFile(mFolder).Load()), Contents(tools));
}

TEST_F(AnnotationToolsFileTest, AFileThatCannotBeSetAsideIsNeverSavedOver) {
    services.ExpectErrors();
    // Puts a folder where the tools file belongs, so the path exists but can be neither read as a
    // document nor saved over.
    Unloadable(file.File());
    EXPECT_THROW(file.Load(), IOException);
    EXPECT_THROW(file.Save({Tool(QStringLiteral("A"), {}, 1)}), IOException);
    EXPECT_TRUE(QFileInfo(file.File()).isDir());
    // The refusal has to come before the first picture is written, or a refused save would still
    // change the folder.
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("Image1"))));

    // Without a folder there is no place for the file, so both calls throw, even when the list to
    // save is empty.
    FXAnnotationToolsFile none{QString()};
    EXPECT_THROW(none.Load(), NilObjectException);
    EXPECT_THROW(none.Save({}), NilObjectException);
}

// Whatever write a save fails at, the folder holds the old set or the new one whole, and the
// next save leaves nothing of the failed one behind.
TEST_F(AnnotationToolsFileTest, ASaveFailedAtAnyWriteLeavesTheOldOrTheNewSetWhole) {
    services.ExpectErrors();
    const FXAnnotationToolList before = {Tool(QStringLiteral("One"), QStringLiteral("1"), 1),
                                         Tool(QStringLiteral("Two"), QStringLiteral("2"), 2),
                                         Tool(QStringLiteral("Three"), QStringLiteral("3"), 3)};
    // Shares two tool objects with the old list, so each save renumbers them for both lists. The
    // comparisons ignore file names and are not disturbed by this.
    const FXAnnotationToolList after = {before[0], before[2],
                                        Tool(QStringLiteral("Four"), QStringLiteral("4"), 4),
                                        Tool(QStringLiteral("Five"), QStringLiteral("5"), 5)};
    // Four pictures waiting, "Tools", four pictures named, "Tools" again.
    const int writes = 10;
    for (int failing = 1; failing <= writes; ++failing) {
        // Every round starts from an empty folder and a complete old set, so the damage of one
        // failure cannot carry over into the next.
        QDir(mFolder).removeRecursively();
        QDir().mkpath(mFolder);
        file.Save(before);
        FailingToolsFile failingFile(mFolder, failing);
        try {
            failingFile.Save(after);
            ADD_FAILURE() << "write " << failing << " did not fail";
        } catch (const IOException& e) {
            EXPECT_TRUE(e.Records().join(' ').startsWith(QStringLiteral("FXAnnotationToolsFile.Save")));
        }
        // Reads with a new object, as the next start of the program would. A mixture, such as new
        // names with old pictures, would equal neither list.
        const QStringList stored = Contents(FXAnnotationToolsFile(mFolder).Load());
        EXPECT_TRUE(stored == Contents(before) || stored == Contents(after))
            << "write " << failing << ": " << stored.join(' ').toStdString();

        file.Save(after);
        // The exact listing proves that the repeated save also removed the waiting pictures of the
        // failed one.
        EXPECT_EQ(Entries(), (QStringList{"Image1", "Image2", "Image3", "Image4", "Tools"})) << failing;
    }
    // With the failing write set to 11, nothing fails and the true number of writes is counted. If
    // a change to the save alters that number, this check shows that the loop above no longer
    // covers each write.
    FailingToolsFile counting(mFolder, writes + 1);
    counting.Save(after);
    EXPECT_EQ(counting.writes, writes);
}

// A parser turns a raw carriage return into a line feed; the file must keep each as it was.
TEST_F(AnnotationToolsFileTest, LineEndsAndTabsInNamesAndDescriptionsComeBackAsTheyWere) {
    // The name is stored as an attribute, where a parser turns raw tabs and line ends into spaces;
    // in element text it only changes carriage returns. Using each text for both name and summary
    // tests both rules, and two of the texts consist of white space alone.
    const QString texts[] = {QStringLiteral("a\rb"),      QStringLiteral("a\r\nb"),
                             QStringLiteral("\r"),        QStringLiteral("line\nfeed"),
                             QStringLiteral("tab\there"), QStringLiteral("\r\n\r \t")};
    FXAnnotationToolList tools;
    for (const QString& text : texts)
        tools << Tool(text, text, int(tools.size()) + 1);
    file.Save(tools);
    const FXAnnotationToolList read = FXAnnotationToolsFile(mFolder).Load();
    ASSERT_EQ(read.size(), tools.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i]->mName, texts[i]) << i;
        EXPECT_EQ(read[i]->mSummary, texts[i]) << i;
    }
    EXPECT_TRUE(ReadFile(file.File()).contains("<summary>a&#13;b</summary>"))
        << ReadFile(file.File()).constData();
}

// A file in UTF-16 reads, and a text decoded to a lone surrogate, which no save could write
// back, reads as U+FFFD, as the save then writes it.
TEST_F(AnnotationToolsFileTest, AFileInUtf16ReadsAndEachTextIsSavedAsItRead) {
    Picture(1).save(In(QStringLiteral("Image1")), "PNG");
    // Written with a byte order mark, which tells the parser the encoding, since the document has
    // no XML declaration.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    WriteTools(utf16(QStringLiteral("<tools><tool name=\"Zo\u00eb\"><summary>a") + QChar(0xDBFF) +
                     QStringLiteral("b</summary><image_filename>Image1</image_filename></tool></tools>")));
    const FXAnnotationToolList tools = file.Load();
    ASSERT_EQ(tools.size(), 1);
    file.Save(tools);
    // Compares the list in memory with the one read back after the save. The replacement has to
    // happen on loading, so that the user sees the same text before and after.
    for (const FXAnnotationToolList& read : {tools, FXAnnotationToolsFile(mFolder).Load()}) {
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(read[0]->mName.toStdU16String(), u"Zo\u00eb");
        EXPECT_EQ(read[0]->mSummary.toStdU16String(), u"a\ufffdb");
    }
}

// A file written elsewhere may name one picture for many tools: it is decoded once.
TEST_F(AnnotationToolsFileTest, ToolsNamingOnePictureShareIt) {
    Picture(1).save(In(QStringLiteral("Image1")), "PNG");
    Picture(2).save(In(QStringLiteral("Image2")), "PNG");
    QByteArray document = "<tools>";
    for (int i = 0; i < 300; ++i)
        document += "<tool name=\"T" + QByteArray::number(i) + "\"><image_filename>Image" +
                    QByteArray::number(i % 2 + 1) + "</image_filename></tool>";
    WriteTools(document + "</tools>");
    const FXAnnotationToolList tools = file.Load();
    ASSERT_EQ(tools.size(), 300);
    // Even tools use Image1 and odd ones Image2, so each must point to the same pixel memory as
    // tool 0 or tool 1. Reading through constBits makes no private copy, which would spoil the
    // comparison.
    for (qsizetype i = 2; i < tools.size(); ++i)
        ASSERT_EQ(tools[i]->mPicture.constBits(), tools[i % 2]->mPicture.constBits()) << i;
    EXPECT_NE(tools[0]->mPicture.constBits(), tools[1]->mPicture.constBits());
    // Tool 299 is odd, so it has to show the second picture, made from seed 2.
    EXPECT_EQ(Contents({tools[299]}), Contents({Tool(QStringLiteral("T299"), {}, 2)}));
}

// Pictures whose decoded stamps would take hundreds of megabytes refuse the file before any
// is decoded; the file stays as it was and no save writes over it.
TEST_F(AnnotationToolsFileTest, AFileWhosePicturesTakeTooMuchMemoryIsRefusedAndKept) {
    services.ExpectErrors();
    // A few kilobytes of PNG each, 144 MB each as a stamp.
    QImage big(6000, 6000, QImage::Format_Mono);
    big.fill(1);
    ASSERT_TRUE(big.save(In(QStringLiteral("Big1")), "PNG"));
    ASSERT_TRUE(big.save(In(QStringLiteral("Big2")), "PNG"));
    const QByteArray document = "<tools><tool name=\"A\"><image_filename>Big1</image_filename></tool>"
                                "<tool name=\"B\"><image_filename>Big2</image_filename></tool></tools>";
    WriteTools(document);
    EXPECT_THROW(file.Load(), IOException);
    // After the refused load the same object also refuses to save, because its caller never
    // received the tools that are still in the file.
    EXPECT_THROW(file.Save({Tool(QStringLiteral("C"), {}, 1)}), IOException);
    EXPECT_EQ(ReadFile(file.File()), document);
    // The document is well formed, so it is not set aside as a malformed one would be but stays
    // under its own name.
    EXPECT_TRUE(file.SetAsideCopy().isEmpty());
    EXPECT_EQ(Entries(), (QStringList{"Big1", "Big2", "Tools"}));
}

TEST(StampPicture, GreyIsTheBT601LumaOverWhite) {
    // The weights are 0.299, 0.587 and 0.114 for red, green and blue. Full green gives 149.685 and
    // has to become 150, so the result is rounded, not cut off; (10, 20, 30) gives 18.15 and so
    // 18. The fully transparent black pixel shows the white beneath it, 255.
    const struct {
        QRgb colour;
        int grey;
    } cases[] = {{qRgb(255, 0, 0), 76},   {qRgb(0, 255, 0), 150},     {qRgb(0, 0, 255), 29},
                 {qRgb(10, 20, 30), 18},  {qRgb(255, 255, 255), 255}, {qRgb(0, 0, 0), 0},
                 {qRgba(0, 0, 0, 0), 255}};
    // Needs a format with an alpha channel, or the transparent pixel would be stored as opaque
    // black.
    QImage picture(int(std::size(cases)), 1, QImage::Format_ARGB32);
    for (int i = 0; i < picture.width(); ++i)
        picture.setPixel(i, 0, cases[i].colour);
    const QImage grey = FXStampPicture::Grey(picture);
    ASSERT_EQ(grey.format(), QImage::Format_RGB32);
    for (int i = 0; i < picture.width(); ++i)
        EXPECT_EQ(grey.pixel(i, 0), qRgb(cases[i].grey, cases[i].grey, cases[i].grey)) << i;
}
