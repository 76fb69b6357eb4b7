#pragma once

#include <QList>
#include <QString>

#include <utility>

class QDomDocument;

// The file "Client Preferences" that the client and the notifier share, as the child elements
// of its root: the reading both programs do and the notifier's write of one element.
class FXPreferencesFile {
public:
    struct Element {
        QString name;
        QString text;

        bool operator==(const Element&) const = default;
    };

    // The file in the folder "Norvane Fax" of the user's preferences folder, that folder made,
    // for the user alone, when it is missing. Raises NilObjectException when the system names
    // no preferences folder.
    static QString Locate();

    explicit FXPreferencesFile(QString file) : mFile(std::move(file)) {}

    // The root's child elements in document order, its text decoded as FXXmlFileText does; the
    // file stays as it is. Raises IOException for a file that cannot be read or decoded, or is
    // not well-formed.
    QList<Element> Read() const;
    // Under the lock that every write of the file takes: reads the file again, gives its last
    // element of the name (letter case ignored) the text, or adds one, drops the others of the
    // name, and writes the document in UTF-8 (so declared) aside and renames it into place,
    // every other element as the file has it. A missing file is made; one that cannot be read
    // is not written, nor one whose new content would not read back as the document holds it
    // (IOException).
    void WriteElement(const QString& name, const QString& text) const;

    QString File() const { return mFile; }

private:
    QDomDocument Document() const;
    // The document of content as Read takes it; IOException naming file when it is not one.
    static QDomDocument Parsed(const QByteArray& content, const QString& file);
    static QList<Element> Elements(const QDomDocument& document);

    QString mFile;
};
