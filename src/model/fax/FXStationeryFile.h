#pragma once

#include <QString>

#include <memory>

class FXOutgoingFax;

// An outgoing fax's stationery: a file of one line, the fax's record, beside a folder
// "<title> <suffix>" holding copies of its attachments' files, so that the stationery does not
// depend on the composer's working files.
class FXStationeryFile {
public:
    enum class WriteResult {
        Saved,
        CantFormat, // the fax gave no record
        CantOpen,   // the file, the attachments folder or a copy could not be made
    };

    // The file name a save dialog suggests for a window title: "<x>" gives "x.nvc", any other
    // title is used whole. It never holds "/" or control characters nor starts with a dot, so
    // that it names a visible file in the dialog's folder; empty when nothing is left.
    static QString SuggestedName(const QString& windowTitle);
    // The attachments folder of a stationery file: beside it, named by its title, a blank and
    // the localized "SaveAttachmentsFolderSuffix".
    static QString AttachmentsFolder(const QString& file);

    // Writes a stationery copy of composed to file, replacing it in one step, and its files into
    // the attachments folder when it has attachments. On a failure no copy is left; the folder
    // may stay. Other errors than those of files raise, after the copies are removed.
    static WriteResult Write(const FXOutgoingFax& composed, const QString& file);
    // The fax of a stationery file's first line; nothing when the file cannot be opened or the
    // line is no record. The file may come from anywhere: only attachments whose rendered file
    // lies in its attachments folder are kept, none when that folder is a link, none is deleted
    // after sending, and an annotation file that is a link is no annotation. With a folder,
    // the fax's files are copied there and the fax names the copies.
    static std::shared_ptr<FXOutgoingFax> Read(const QString& file, const QString& copyFilesTo = {});
};
