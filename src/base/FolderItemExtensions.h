#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Operations on a file or folder, named by its absolute path.
class FolderItemExtensions {
public:
    // Sets the owner's read and write bits and keeps every other bit; a mode already so is left
    // untouched. Raises IOException.
    static void ChangePermissions(const QString& item, bool ownerRead, bool ownerWrite);
    // Creates the folder and any missing folder above it, each new one the user's alone
    // (0700): what the client keeps is the user's. Folders that exist keep their mode.
    // Raises IOException.
    static void CreatePrivateFolder(const QString& folder);

    // Deletes a file, or a folder with everything in it; links are deleted, never followed.
    // Single failures are skipped.
    static void DeleteRecursively(const QString& item);

    static QString Extension(const QString& item);
    static QString Title(const QString& item);
    // The name that a save dialog suggests for a name the user did not type (a subject, an
    // attachment's or an address book's name): without "/", control characters or leading dots,
    // so that it names a file in the dialog's own folder; "Untitled" in the user's language
    // when nothing is left.
    static QString SuggestedName(const QString& name);

    // The kinds of document the client opens, by the file's extension in any letter case; a
    // folder is never one of them. An address book, a fax printer driver's job, a fax image,
    // an outgoing fax's stationery.
    static bool IsNVB(const QString& item);
    static bool IsNVT(const QString& item);
    static bool IsNVX(const QString& item);
    static bool IsNVC(const QString& item);

    // Writes the content, byte for byte, into a new file "temp<n>" of the folder that no entry
    // of the folder has, open to the user alone and flushed to disk. Answers its path, or empty
    // after logging the failure with the label that names the kind of file.
    static QString SaveToNewTextFile(const QString& folder, const QByteArray& content, const QString& label);

    // The whole-file save: the content goes to a new file in the same folder, which then takes
    // the place of the old file in one step, with the old file's permission bits (a new file is
    // the user's alone). A link is saved through: its target gets the content; without
    // throughLink the link itself, or whatever but a folder stands at the path, is replaced by a
    // new file of the user's alone. On any failure the old file stays whole and IOException is
    // raised.
    static void ReplaceWithNewTextFile(const QString& file, const QByteArray& content, const QString& label,
                                       bool throughLink = true);

    // Flushes a file's content to disk. Raises IOException when there is no regular file of
    // that name or the flush fails.
    static void SyncFile(const QString& file);
    // Flushes a folder's entries to disk, so that files made or renamed in it stay; failures are
    // skipped.
    static void SyncFolder(const QString& folder);

    // Called on the flushing thread after each flush of these operations: the tests' door to the
    // files as a kill at that moment leaves them. Set only while nothing is saved.
    static void SetFlushObserver(std::function<void()> observer);

    // Deletes the "temp<n>" files that saves interrupted by a crash or a kill left in the folder
    // and the folders below it, once untouched for some minutes; links are never followed.
    static void RemoveInterruptedSaves(const QString& folder);
};
