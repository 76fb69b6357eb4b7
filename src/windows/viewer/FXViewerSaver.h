#pragma once

#include <QString>

#include <functional>

class FXAttachment;
class FXFax;
class QWidget;

// Saves the page files behind a viewer: a fax's cover page and attachments, or the one
// attachment the viewer shows on its own. A file already at the chosen place is replaced only
// once the copy is whole. Failures raise; cancelling the dialog saves and shows nothing.
class FXViewerSaver {
public:
    // Shows the save dialog over parent with the file type filter and the suggested file name;
    // the chosen place, or empty when the user cancels.
    using SaveDialog =
        std::function<QString(QWidget* parent, const QString& filter, const QString& suggestedName)>;

    // Tests answer the dialog; an empty one brings the real dialog back.
    static void SetSaveDialog(SaveDialog dialog);
    // The name that the dialog suggests for a subject or attachment name, which are server or
    // sender data: without "/", control characters or leading dots, so that it names a file in
    // the dialog's own folder; "Untitled" in the user's language when nothing is left.
    static QString SuggestedName(const QString& name);

    explicit FXViewerSaver(QWidget* window);

    // One page file is saved as a file, several as a folder of files.
    void Save(FXFax& fax) const;
    // Copies the attachment's rendered file unchanged.
    void Save(const FXAttachment& attachment) const;

private:
    // The place the user chose for the files; empty when cancelled.
    QString ChoosePlace(const QString& name, int fileCount) const;

    QWidget* mWindow;
};
