#pragma once

#include <QString>

#include <functional>
#include <memory>

class FXAttachment;
class FXFax;
class QWidget;

// Saves the page files behind a viewer: a fax's cover page and attachments, or the one
// attachment the viewer shows on its own. A file already at the chosen place is replaced only
// once the copy is whole. Failures are shown through the windows' error boundary; cancelling
// the dialog saves and shows nothing.
class FXViewerSaver {
public:
    using Chosen = std::function<void(const QString& place)>;
    // Shows the save dialog over parent with the file type filter and the suggested file name
    // and returns at once; chosen runs once the user answered, with the chosen place, empty for
    // a cancel. A dialog that goes with its window saves nothing.
    using SaveDialog = std::function<void(QWidget* parent, const QString& filter,
                                          const QString& suggestedName, Chosen chosen)>;

    // The desktop's save dialog, a sheet of parent, opening in the Documents folder.
    static void ShowSaveDialog(QWidget* parent, const QString& filter, const QString& suggestedName,
                               Chosen chosen);
    // The name that the dialog suggests for a subject or attachment name, which are server or
    // sender data: without "/", control characters or leading dots, so that it names a file in
    // the dialog's own folder; "Untitled" in the user's language when nothing is left.
    static QString SuggestedName(const QString& name);

    explicit FXViewerSaver(QWidget* window, SaveDialog dialog = ShowSaveDialog);

    // Both ask for the place and return at once; the files are saved once the user chose it.
    // One page file is saved as a file, several as a folder of files.
    void Save(const std::shared_ptr<FXFax>& fax) const;
    // Copies the attachment's rendered file unchanged.
    void Save(const std::shared_ptr<const FXAttachment>& attachment) const;

private:
    // Asks for the place of the files; save runs with it unless the user cancelled.
    void ChoosePlace(const QString& name, int fileCount,
                     std::function<void(const QString& place)> save) const;

    QWidget* mWindow;
    SaveDialog mDialog;
};
