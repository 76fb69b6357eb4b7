#pragma once

#include "model/FXObject.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

// One document of a fax: the file the user attached, the fax picture made from it (a
// multi-page TIFF, the rendered file), and one PNG annotation picture per annotated page,
// stored beside the rendered file as "<title>.a<page + 1>", never a link.
// Files are absolute paths; an empty path is no file. Page indexes are 0-based.
class FXAttachment : public FXObject {
public:
    QString Name() const { return mName; }
    void SetName(const QString& name) { mName = name; }
    QString Type() const { return mType; }
    void SetType(const QString& type) { mType = type; }
    int PageCount() const { return mPageCount; }
    void SetPageCount(int count) { mPageCount = count; }
    QString OriginalFile() const { return mOriginalFile; }
    void SetOriginalFile(const QString& file) { mOriginalFile = file; }
    QString OriginalFilepath() const { return mOriginalFilepath; }
    void SetOriginalFilepath(const QString& path) { mOriginalFilepath = path; }
    QString RenderedFile() const { return mRenderedFile; }
    void SetRenderedFile(const QString& file) { mRenderedFile = file; }
    QString RenderedFilepath() const { return mRenderedFilepath; }
    void SetRenderedFilepath(const QString& path) { mRenderedFilepath = path; }
    bool DeleteAfterSending() const { return mDeleteAfterSending; }
    void SetDeleteAfterSending(bool value) { mDeleteAfterSending = value; }

    virtual QString AnnotationFile(int page);
    virtual void SetAnnotationFile(int page, const QString& file);
    virtual bool HasAnnotations();
    // Writes the picture as PNG at 300 dpi beside the rendered file and registers it.
    virtual void SaveAnnotations(QImage picture, int page);
    virtual void DeleteAnnotations();
    // The rendered file and the annotation files; the original file stays.
    virtual void DeleteFiles();
    // The rendered file and the annotation files known so far: what a saved record of the
    // attachment names or finds by name.
    QStringList StoredFiles() const;
    // Copy or move the rendered file and the annotation files into folder under free names;
    // the attachment then names the new files, and each annotation file keeps the name of the
    // rendered file it belongs to, so that it is found again when the folder is read. made,
    // when given, receives every file made in folder, also when the copy then fails. A file
    // that cannot be copied raises IOException.
    virtual void CopyFilesTo(const QString& folder, QStringList* made = nullptr);
    virtual void MoveFilesTo(const QString& folder);
    // Copies the rendered file into folder under a cleaned name, drops a temporary rendering.
    virtual void StoreRenderedFileTo(const QString& folder);

    // "<title>.a<page + 1>" in the folder of rendered.
    static QString AnnotationFileName(const QString& rendered, int page);
    // The annotation files on disk beside rendered of page first and every later page, by page,
    // whether the rendered file holds those pages or not.
    static QMap<int, QString> AnnotationFilesFrom(const QString& rendered, int first);
    // Whether the file lies directly in the folder.
    static bool InFolder(const QString& file, const QString& folder);
    // The base name, or "<title> <n>.<extension>" with n from 2 on, free in folder.
    static QString FreeName(const QString& folder, const QString& baseName);
    // After a copy of source to target failed: raises IOException when source is a file.
    static void FailedCopy(const QString& source, const QString& target);

private:
    void LoadAnnotations();
    void TransferFilesTo(const QString& folder, bool move, QStringList* made);

    QString mName;
    QString mType;
    int mPageCount = 0;
    QString mOriginalFile;
    QString mOriginalFilepath;
    QString mRenderedFile;
    QString mRenderedFilepath;
    bool mDeleteAfterSending = false;
    QMap<int, QString> mAnnotationFiles;
    bool mAnnotationsLoaded = false;
};
