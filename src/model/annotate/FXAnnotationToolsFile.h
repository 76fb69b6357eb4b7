#pragma once

#include "FXAnnotationTool.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class QXmlStreamReader;

// The user's custom stamp tools on disk: the XML file "Tools" of the annotation tools folder
// (root "tools", one "tool" per stamp with its name, description and picture file) and one PNG
// file "Image<n>" per tool beside it.
class FXAnnotationToolsFile {
public:
    // Without a folder both Load and Save raise NilObjectException.
    explicit FXAnnotationToolsFile(const QString& folder);
    virtual ~FXAnnotationToolsFile() = default;

    // The tools in file order; none without a file. A tool whose picture is missing, does not
    // read or is named by more than a plain name is left out; tools that name one file share
    // its picture. A file that cannot be read completely is moved aside, so the next save
    // cannot overwrite it. A file whose pictures would take more than kDecodedLimit decoded
    // raises IOException and stays in place; no save then writes over it.
    FXAnnotationToolList Load();
    // Writes the whole list and sets each tool's mFileName to its picture's file. A crash or a
    // failure at any point leaves a "Tools" that names pictures which exist: the old set or
    // the new one. Raises on failure, and always when the last load raised: the file that
    // could not be read is then left as it was.
    void Save(const FXAnnotationToolList& tools);

    QString File() const { return mFile; }
    // Where the last load set aside a file it could not read; empty when it read the file.
    QString SetAsideCopy() const { return mSetAsideCopy; }

protected:
    // Every write of a save passes one of these two. A picture first goes to a new hidden
    // file, whose name is answered; a file of the folder is then replaced whole.
    virtual QString WriteTemporaryPicture(const QByteArray& png);
    virtual void ReplaceFile(const QString& file, const QByteArray& content);

private:
    // The palette shows five stamps; this leaves room for five full-screen pictures and keeps
    // a damaged file from taking the machine's memory.
    static constexpr qint64 kDecodedLimit = 256LL * 1024 * 1024;

    // False when the content does not decode (FXXmlFileText) or is not well-formed XML; the
    // tools before the fault are kept.
    bool Parse(const QByteArray& content, FXAnnotationToolList& tools) const;
    static void ParseTool(QXmlStreamReader& reader, FXAnnotationTool& tool);
    // The element's text when its only child is one run of character data; else fallback.
    static QString ParseStringNode(QXmlStreamReader& reader, const QString& fallback);
    // The tools' pictures by file name, each decoded once. Raises IOException, before decoding
    // any where the headers tell, when they would take more than kDecodedLimit in all.
    QHash<QString, QImage> LoadPictures(const FXAnnotationToolList& tools) const;
    static qint64 StampBytes(const QSize& size);
    void CheckDecodedTotal(qint64 total) const;
    static QByteArray Document(const FXAnnotationToolList& tools, const QStringList& fileNames);
    // Deletes the pictures of earlier saves and temporaries that the current "Tools" does not
    // name; nothing else of the folder.
    void RemoveFiles(const QSet<QString>& named) const;
    QString Folder() const;

    QString mFile;
    QString mSetAsideCopy;
    bool mLoadFailed = false;
};
