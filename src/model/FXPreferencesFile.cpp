#include "FXPreferencesFile.h"

#include "FXPreferencesFileLock.h"
#include "FXStorableText.h"
#include "FXXmlFileText.h"
#include "UnreadableFile.h"
#include "base/FolderItemExtensions.h"
#include "base/Utils.h"
#include "platform/PlatformExceptions.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
const QString kRoot = QStringLiteral("Preferences");

// QDomDocument drops text of white space alone, but a value is its element's text, white space
// and all: each child of the root left empty gets the text the file gives it. Read as the
// document was, without namespaces: an undeclared prefix would end the reading there.
void KeepWhiteSpaceValues(const QString& content, QDomDocument& document) {
    QXmlStreamReader reader(content);
    reader.setNamespaceProcessing(false);
    QDomElement next = document.documentElement().firstChildElement();
    QDomElement element;
    QString text;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth == 2) {
                element = next;
                next = next.nextSiblingElement();
                text.clear();
            }
            break;
        case QXmlStreamReader::Characters:
            if (depth == 2)
                text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 2 && !text.isEmpty() && !element.isNull() && !element.hasChildNodes())
                element.appendChild(document.createTextNode(text));
            break;
        default:
            break;
        }
    }
}

// Writes node as it reads back, with nothing added but childIndent before each child and a line
// break before its end tag. QDomDocument's own writing puts a line break after every processing
// instruction and a blank after its target: a value holding one then reads otherwise, and a
// target that the reading lets through only bare no longer reads.
void WriteNode(QXmlStreamWriter& writer, const QDomNode& node, const QString& childIndent = QString()) {
    switch (node.nodeType()) {
    case QDomNode::ElementNode: {
        const QDomElement element = node.toElement();
        writer.writeStartElement(element.tagName());
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            writer.writeAttribute(attribute.name(), attribute.value());
        }
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!childIndent.isEmpty())
                writer.writeCharacters(childIndent);
            WriteNode(writer, child);
        }
        if (!childIndent.isEmpty())
            writer.writeCharacters(QStringLiteral("\n"));
        writer.writeEndElement();
        break;
    }
    case QDomNode::TextNode:
        FXStorableText::WriteCharacters(writer, node.nodeValue());
        break;
    case QDomNode::CDATASectionNode:
        writer.writeCDATA(node.nodeValue());
        break;
    case QDomNode::ProcessingInstructionNode: {
        const QDomProcessingInstruction instruction = node.toProcessingInstruction();
        writer.writeProcessingInstruction(instruction.target(),
                                          instruction.data().isEmpty() ? QString() : instruction.data());
        break;
    }
    case QDomNode::CommentNode:
        writer.writeComment(node.nodeValue());
        break;
    case QDomNode::EntityReferenceNode:
        writer.writeEntityReference(node.nodeName());
        break;
    default:
        break;
    }
}

// The document in UTF-8, so declared, each child of the root on a line of its own: the root's
// own text is no setting.
QByteArray Written(const QDomDocument& document) {
    QByteArray content;
    QXmlStreamWriter writer(&content);
    writer.writeStartDocument();
    // Not among the document's children; a reference to an entity declared outside the file
    // reads only under it.
    if (const QDomDocumentType type = document.doctype(); !type.isNull()) {
        QString declaration;
        QTextStream stream(&declaration);
        type.save(stream, -1);
        stream.flush();
        writer.writeCharacters(QStringLiteral("\n"));
        writer.writeDTD(declaration.trimmed());
    }
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isProcessingInstruction() && node.nodeName() == QLatin1String("xml"))
            continue;
        writer.writeCharacters(QStringLiteral("\n"));
        WriteNode(writer, node, node.isElement() ? QStringLiteral("\n    ") : QString());
    }
    writer.writeCharacters(QStringLiteral("\n"));
    return content;
}
} // namespace

QString FXPreferencesFile::Locate() {
    const QString preferences = Utils::FixPath(platform::SpecialFolders::PreferencesFolder());
    if (preferences.isEmpty())
        throw NilObjectException(QStringLiteral("The system names no preferences folder"));
    const QString folder = QDir(preferences).filePath(QStringLiteral("Norvane Fax"));
    FolderItemExtensions::CreatePrivateFolder(folder);
    return QDir(folder).filePath(QStringLiteral("Client Preferences"));
}

QDomDocument FXPreferencesFile::Document() const {
    const std::optional<QByteArray> content = UnreadableFile::ReadComplete(mFile);
    if (!content)
        throw IOException(QStringLiteral("Cannot read the preferences file %1").arg(mFile));
    return Parsed(*content, mFile);
}

QDomDocument FXPreferencesFile::Parsed(const QByteArray& content, const QString& file) {
    const FXXmlFileText text(content, file);
    QDomDocument document = text.Document();
    KeepWhiteSpaceValues(text.Text(), document);
    return document;
}

QList<FXPreferencesFile::Element> FXPreferencesFile::Read() const {
    return Elements(Document());
}

QList<FXPreferencesFile::Element> FXPreferencesFile::Elements(const QDomDocument& document) {
    QList<Element> elements;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        elements.append({child.tagName(), child.text()});
    return elements;
}

void FXPreferencesFile::WriteElement(const QString& name, const QString& text) const {
    const FXPreferencesFileLock lock(mFile);
    QDomDocument document;
    if (QFileInfo::exists(mFile))
        document = Document();
    else
        document.appendChild(document.createElement(kRoot));
    QDomElement root = document.documentElement();
    QList<QDomElement> found;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName().compare(name, Qt::CaseInsensitive) == 0)
            found.append(child);
    }
    QDomElement replacement = document.createElement(name);
    replacement.appendChild(document.createTextNode(text));
    if (found.isEmpty()) {
        root.appendChild(replacement);
    } else {
        // Both programs read the last element of the name: it takes the text, the others go.
        root.replaceChild(replacement, found.takeLast());
        for (const QDomElement& other : std::as_const(found))
            root.removeChild(other);
    }
    // Both programs must read what takes the file's place as the document holds it; bytes that
    // read otherwise leave the file as it is.
    const QByteArray written = Written(document);
    if (Elements(Parsed(written, mFile)) != Elements(document))
        throw IOException(
            QStringLiteral("The preferences file %1 would not read back as written").arg(mFile));
    FolderItemExtensions::ReplaceWithNewTextFile(mFile, written, kRoot);
}
