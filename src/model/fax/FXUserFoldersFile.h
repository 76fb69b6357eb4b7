#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

#include <memory>

class FXLocalIncomingFolder;

// The list of the user's fax folders, "Norvane Ziz Arurod User Folders" in the configuration
// folder: a root "folders" with a "version" attribute and one "folder" element (with "name"
// and "path") per folder. Every listed path must lie inside the user faxes folder; any other
// one is taken as the folder of that name there.
class FXUserFoldersFile {
public:
    // defaultLocation is the application's "User Faxes" folder.
    FXUserFoldersFile(const QString& configurationFolder, const QString& defaultLocation);

    // The listed folders in file order; none for a missing file. A file that cannot be read or
    // does not parse is set aside (so the next Save cannot drop what it lists) and the folders
    // read before the error are kept. A folder that cannot be set up is logged and left out, and
    // its entry is written back by Save after the folders.
    QList<std::shared_ptr<FXLocalIncomingFolder>> Load();
    // Replaces the list file in one step; a failed save raises and leaves the old file whole.
    void Save(const QList<std::shared_ptr<FXLocalIncomingFolder>>& folders);

    QString File() const { return mFile; }
    // The directory of a user folder of that name inside location (the "User Faxes" folder):
    // the name kept to one step, a "/" made "-", an empty name, "." or ".." made "Untitled Folder".
    static QString DefaultFolderFor(const QString& location, const QString& name);
    QString Version() const { return mVersion; }

private:
    // A "folder" element as the file has it.
    struct Entry {
        QString name;
        QString path;
    };

    // The entry with its name and path bounded as the file system bounds them.
    static Entry BoundedEntry(const QString& name, const QString& path);
    QDomElement FormatUserFolder(const QString& elementName, const FXLocalIncomingFolder& folder,
                                 QDomDocument& document) const;
    static QDomElement FormatEntry(const QString& elementName, const Entry& entry, QDomDocument& document);
    void ParseUserFolder(const QString& name, const QString& path, FXLocalIncomingFolder& folder) const;

    QString mDefaultUserFolderLocation;
    QString mFile;
    QString mVersion;
    QList<Entry> mLeftOut;
};
