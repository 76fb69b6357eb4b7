#pragma once

#include <QString>
#include <QStringList>

// The folders whose files the fax store may delete or move away. Paths read from index,
// composer or folder-list files can name any file; only those under one of these folders are
// ever deleted, and a move of any other file leaves the source in place (a copy).
// The local folders add their own folder; the application adds its temporary folder.
class FXFileConfinement {
public:
    static void AddRoot(const QString& folder);
    static void RemoveRoot(const QString& folder);
    // True when path, resolved (links and ".." included), lies inside one of the folders.
    static bool Contains(const QString& path);
    // True when path lies inside folder, both resolved.
    static bool IsInside(const QString& path, const QString& folder);
    // Deletes a file inside the folders; a file outside is left and logged. True when the
    // file is gone afterwards.
    static bool RemoveFile(const QString& path);

private:
    static QString Resolved(const QString& path);
};
