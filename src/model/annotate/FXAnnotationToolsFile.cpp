/*
 * Keeps the list of stamp tools in an XML file and its pictures as PNG files in the same folder. A
 * load reads the whole file, collects the tools from the XML and only then decodes their pictures,
 * because the memory limit applies to the sum of them. A save writes the pictures under temporary
 * names, points the XML at those, puts the final pictures in place, points the XML at them and
 * then clears up. That order matters, since the XML on disk must name existing pictures at each
 * step. A load that throws sets a flag that makes saves refuse until a later load gets through.
 */
#include "FXAnnotationToolsFile.h"

#include "FXStampPicture.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "model/FXStorableText.h"
#include "model/FXXmlFileText.h"
#include "model/UnreadableFile.h"
#include "platform/PlatformExceptions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <unistd.h>

namespace {

const QString kLabel = QStringLiteral("Annotation Tools");
const QString kToolsName = QStringLiteral("Tools");
// The names a save gives: its pictures, and the hidden files they wait in until "Tools" names
// them. Nothing else in the folder is ever deleted.
const QRegularExpression kPictureName(QStringLiteral("^Image[1-9][0-9]*$"));
// Must match the names WriteTemporaryPicture makes, or RemoveFiles leaves those files behind.
const QRegularExpression kTemporaryName(QStringLiteral("^\\.Image-[0-9a-f]{16}$"));

// Numbers start at 1, so the tool at index 0 gets "Image1"; kPictureName does not match "Image0".
QString PictureName(int number) {
    return QStringLiteral("Image") + QString::number(number);
}

// A name of the folder itself, never a way out of it.
bool PlainName(const QString& name) {
    // The name comes from the XML and is joined to the folder path: "Image3" passes, "../Image3"
    // and "" do not.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

QByteArray Png(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        throw IOException(QStringLiteral("An annotation tool's picture could not be turned into PNG"));
    return png;
}

} // namespace

// An empty folder must stay an empty path, which Load and Save test for; QDir would otherwise turn
// it into "Tools" in the working directory.
FXAnnotationToolsFile::FXAnnotationToolsFile(const QString& folder)
    : mFile(folder.isEmpty() ? QString() : QDir(folder).filePath(kToolsName)) {}

QString FXAnnotationToolsFile::Folder() const {
    return QFileInfo(mFile).absolutePath();
}

FXAnnotationToolList FXAnnotationToolsFile::Load() {
    try {
        if (mFile.isEmpty())
            throw NilObjectException(QStringLiteral("The annotation tools file has no folder"));
        // Until the file is read or set aside, no save may take its place.
        mLoadFailed = true;
        mSetAsideCopy.clear();
        FXAnnotationToolList tools;
        if (QFileInfo::exists(mFile)) {
            const std::optional<QByteArray> content = UnreadableFile::ReadComplete(mFile);
            // When Parse answers false, the tools before the fault are already in the list, so
            // they are still returned although the file is moved aside.
            if (!content || !Parse(*content, tools))
                mSetAsideCopy = UnreadableFile::MoveAside(mFile, kLabel);
        }
        // Reached only when nothing threw, including MoveAside; a missing file also gets here,
        // with an empty list, so a first save is allowed.
        mLoadFailed = false;
        return tools;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXAnnotationToolsFile::Parse(const QByteArray& content, FXAnnotationToolList& tools) const {
    const FXXmlFileText text(content, mFile);
    QXmlStreamReader reader(text.Text());
    FXAnnotationToolList named;
    // Neither the root's name and version nor its children's names are looked at.
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            auto tool = std::make_shared<FXAnnotationTool>();
            ParseTool(reader, *tool);
            // The tool in hand when the fault came up may be half filled, so it is dropped.
            if (reader.hasError())
                break;
            named.append(tool);
        }
    }
    // The loops above stop at the root's end; reading on finds faults after it. An error also
    // counts as the end, so this terminates.
    while (!reader.atEnd())
        reader.readNext();
    const bool wellFormed = !reader.hasError() && text.Fault().isEmpty();
    if (!wellFormed)
        AppServices::Log(QStringLiteral("XmlException in FXAnnotationToolsFile.Load"), text.Fault());
    // Each picture is read once, however many tools name it, and only when all of them fit.
    const QHash<QString, QImage> pictures = LoadPictures(named);
    for (const std::shared_ptr<FXAnnotationTool>& tool : std::as_const(named)) {
        // A name without a usable picture gives a null image here, and its tool is left out.
        tool->mPicture = pictures.value(tool->mFileName);
        if (!tool->mPicture.isNull())
            tools.append(tool);
    }
    return wellFormed;
}

void FXAnnotationToolsFile::ParseTool(QXmlStreamReader& reader, FXAnnotationTool& tool) {
    tool.mName = reader.attributes().value(QStringLiteral("name")).toString();
    // Each branch must consume its child up to the end tag, or the next call would stop inside it.
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        // The present value is the fallback, so with a repeated element the last one holding plain
        // text wins: "A" followed by an empty summary stays "A".
        if (name.compare(QStringLiteral("summary"), Qt::CaseInsensitive) == 0)
            tool.mSummary = ParseStringNode(reader, tool.mSummary);
        else if (name.compare(QStringLiteral("image_filename"), Qt::CaseInsensitive) == 0)
            tool.mFileName = ParseStringNode(reader, tool.mFileName);
        else
            reader.skipCurrentElement();
    }
}

// Counts the runs of text and other nodes up to the element's own end tag. "ab" is one child and
// is answered; "a<b/>c" makes three, so the fallback is; an empty element has none and gives the
// fallback too.
QString FXAnnotationToolsFile::ParseStringNode(QXmlStreamReader& reader, const QString& fallback) {
    QString text;
    int children = 0;
    bool onlyText = true;
    bool inText = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::EndElement:
            return children == 1 && onlyText ? text : fallback;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA()) {
                // CDATA counts as a node other than text, so even a lone CDATA section gives the
                // fallback.
                ++children;
                onlyText = false;
                inText = false;
            } else {
                // The reader may hand one run of text over in pieces.
                children += inText ? 0 : 1;
                inText = true;
                text += reader.text();
            }
            continue;
        case QXmlStreamReader::StartElement:
            // Skips the nested element with its end tag, which would otherwise be taken for the
            // end of this one.
            reader.skipCurrentElement();
            [[fallthrough]];
        default:
            ++children;
            onlyText = false;
            inText = false;
        }
    }
    return fallback;
}

QHash<QString, QImage> FXAnnotationToolsFile::LoadPictures(const FXAnnotationToolList& tools) const {
    QStringList names;
    QSet<QString> seen;
    for (const std::shared_ptr<FXAnnotationTool>& tool : tools) {
        if (PlainName(tool->mFileName) && !seen.contains(tool->mFileName)) {
            seen.insert(tool->mFileName);
            names << tool->mFileName;
        }
    }
    // The sizes the pictures' headers claim are summed before any is decoded; a picture
    // whose header tells none is counted as it comes out.
    qint64 total = 0;
    for (const QString& name : std::as_const(names)) {
        QImageReader reader(QDir(Folder()).filePath(name));
        reader.setDecideFormatFromContent(true);
        // A 1920 x 1080 picture counts 8,294,400 bytes, so 32 of them fit under the limit and a
        // 33rd raises.
        total += StampBytes(reader.size());
        CheckDecodedTotal(total);
    }
    QHash<QString, QImage> pictures;
    // The sum starts again with the sizes actually decoded, checked after each picture, so
    // decoding stops at the first one that exceeds the limit.
    total = 0;
    for (const QString& name : std::as_const(names)) {
        QImageReader reader(QDir(Folder()).filePath(name));
        reader.setDecideFormatFromContent(true);
        // A failed read gives a null image, which OnWhite passes on; it counts as 0 bytes and is
        // not inserted.
        const QImage picture = FXStampPicture::OnWhite(reader.read());
        total += StampBytes(picture.size());
        CheckDecodedTotal(total);
        if (!picture.isNull())
            pictures.insert(name, picture);
    }
    return pictures;
}

qint64 FXAnnotationToolsFile::StampBytes(const QSize& size) {
    // A stamp is RGB32: four bytes a pixel.
    return size.isValid() ? qint64(size.width()) * size.height() * 4 : 0;
}

void FXAnnotationToolsFile::CheckDecodedTotal(qint64 total) const {
    // Exactly the limit still passes. The exception leaves Load before the file can be moved aside
    // or mLoadFailed reset.
    if (total > kDecodedLimit)
        throw IOException(
            QStringLiteral("The %1 file %2 names pictures of more than %3 MB in all; it did not "
                           "load and is left as it was")
                .arg(kLabel, mFile)
                .arg(kDecodedLimit / (1024 * 1024)));
}

void FXAnnotationToolsFile::Save(const FXAnnotationToolList& tools) {
    try {
        if (mFile.isEmpty())
            throw NilObjectException(QStringLiteral("The annotation tools file has no folder"));
        if (mLoadFailed)
            throw IOException(
                QStringLiteral("The %1 file %2 did not load and is left as it was").arg(kLabel, mFile));
        QList<QByteArray> pictures;
        QStringList waiting;
        // Tools that share one picture share its encoding too.
        QHash<qint64, QByteArray> encoded;
        for (const std::shared_ptr<FXAnnotationTool>& tool : tools) {
            if (!tool || tool->mPicture.isNull())
                throw NilObjectException(QStringLiteral("An annotation tool has no picture"));
            // Copies of one unchanged QImage have the same cache key; equal pixels in separate
            // images do not, and are encoded twice. Each tool still gets a file of its own.
            const qint64 key = tool->mPicture.cacheKey();
            if (!encoded.contains(key))
                encoded.insert(key, Png(tool->mPicture));
            pictures << encoded.value(key);
            waiting << WriteTemporaryPicture(pictures.last());
        }
        // From here on "Tools" names pictures that exist: first the waiting ones, then the
        // final ones, which are all in place before the file names them.
        ReplaceFile(mFile, Document(tools, waiting));
        // Set at once, so that the tools agree with the file on disk if a later step throws.
        for (qsizetype i = 0; i < tools.size(); ++i)
            tools[i]->mFileName = waiting[i];
        QStringList named;
        for (qsizetype i = 0; i < tools.size(); ++i) {
            named << PictureName(int(i) + 1);
            // Overwriting "Image<n>" must wait until "Tools" names the temporaries: with two tools
            // swapped, a crash after the first replacement would otherwise leave the old list
            // showing one picture twice.
            ReplaceFile(QDir(Folder()).filePath(named.last()), pictures[i]);
        }
        ReplaceFile(mFile, Document(tools, named));
        for (qsizetype i = 0; i < tools.size(); ++i)
            tools[i]->mFileName = named[i];
        // Comes last, when nothing names the temporaries any more. Going from five tools to three
        // also removes "Image4" and "Image5", and temporaries left by a failed save go too.
        RemoveFiles(QSet<QString>(named.begin(), named.end()));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXAnnotationToolsFile::WriteTemporaryPicture(const QByteArray& png) {
    const QDir folder(Folder());
    QFile file;
    // NewOnly: an existing file is never reused.
    do {
        // Padded to 16 digits, so 255 gives ".Image-00000000000000ff". Only a name clash repeats
        // the loop; another failure to open leaves it and raises below.
        file.setFileName(
            folder.filePath(QStringLiteral(".Image-%1")
                                .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))));
    } while (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
             file.exists());
    if (!file.isOpen())
        throw IOException(QStringLiteral("An annotation tool's picture cannot be created in %1: %2")
                              .arg(folder.path(), file.errorString()));
    // Flush hands Qt's buffer to the system before fsync asks for it to reach the disk; the
    // picture must be there before "Tools" names it.
    const bool written = file.write(png) == png.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    // Closing can fail as well, so the error is looked at after it.
    if (!written || file.error() != QFileDevice::NoError) {
        file.remove();
        throw IOException(
            QStringLiteral("An annotation tool's picture cannot be written to %1").arg(file.fileName()));
    }
    // The bare name, since PlainName refuses a path when the file is loaded.
    return QFileInfo(file).fileName();
}

void FXAnnotationToolsFile::ReplaceFile(const QString& file, const QByteArray& content) {
    FolderItemExtensions::ReplaceWithNewTextFile(file, content, kLabel);
}

// The two lists run in parallel: fileNames[i] belongs to tools[i], so it must be at least as long.
QByteArray FXAnnotationToolsFile::Document(const FXAnnotationToolList& tools, const QStringList& fileNames) {
    QByteArray content;
    QXmlStreamWriter writer(&content);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("tools"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    for (qsizetype i = 0; i < tools.size(); ++i) {
        writer.writeStartElement(QStringLiteral("tool"));
        writer.writeAttribute(QStringLiteral("name"), FXStorableText::Clean(tools[i]->mName));
        writer.writeStartElement(QStringLiteral("summary"));
        FXStorableText::WriteCharacters(writer, tools[i]->mSummary);
        writer.writeEndElement();
        writer.writeTextElement(QStringLiteral("image_filename"), fileNames[i]);
        writer.writeEndElement();
    }
    // Also closes the root element, which is still open here.
    writer.writeEndDocument();
    return content;
}

void FXAnnotationToolsFile::RemoveFiles(const QSet<QString>& named) const {
    const QDir folder(Folder());
    // Hidden is needed because the temporaries' names begin with a dot.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = entry.fileName();
        const bool ours = kPictureName.match(name).hasMatch() || kTemporaryName.match(name).hasMatch();
        // A file that stays is only clutter; the save itself has succeeded.
        if (ours && !named.contains(name))
            QFile::remove(entry.filePath());
    }
}
