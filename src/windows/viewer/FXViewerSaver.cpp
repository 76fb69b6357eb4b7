/*
 * Asks the user where page files should go and writes them there once the answer arrives. Each
 * Save overload packs its write into a callback, ChoosePlace derives the suggested name and opens
 * the dialog, and the callback runs later with the chosen place. The callbacks hold the fax or
 * attachment by shared pointer, which keeps it alive until then.
 */
#include "FXViewerSaver.h"

#include "base/AppServices.h"
#include "base/FolderItemExtensions.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"
#include "platform/FileReplacement.h"
#include "platform/PlatformExceptions.h"
#include "ui/base/FXWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {

const QString FileExtension = QStringLiteral(".nvx");

QString Filter() {
    // A missing translation still gives a usable filter, "Fax attachment (*.nvx)".
    const QString text = AppServices::LocalizedString(QStringLiteral("FileTypeFaxAttachment"));
    return (text.isEmpty() ? QStringLiteral("Fax attachment") : text) + QStringLiteral(" (*") +
           FileExtension + QLatin1Char(')');
}

} // namespace

void FXViewerSaver::ShowSaveDialog(QWidget* parent, const QString& filter, const QString& suggestedName,
                                   Chosen chosen) {
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    auto* dialog = new QFileDialog(parent, QString(), documents.filePath(suggestedName), filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // finished fires for a cancel as well, so chosen gets its empty place then. The selection can
    // still be read here because WA_DeleteOnClose deletes the dialog later, from the event loop.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
        const QStringList files = dialog->selectedFiles();
        chosen(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    dialog->open();
}

QString FXViewerSaver::SuggestedName(const QString& name) {
    return FolderItemExtensions::SuggestedName(name);
}

FXViewerSaver::FXViewerSaver(QWidget* window, SaveDialog dialog)
    : mWindow(window), mDialog(std::move(dialog)) {}

void FXViewerSaver::Save(const std::shared_ptr<FXFax>& fax) const {
    // Two attachments and a cover page count 3 and get a bare folder name; one attachment without
    // a cover counts 1 and gets ".nvx".
    const int files = fax->AttachmentCount() + (fax->CoverPageFile().isEmpty() ? 0 : 1);
    ChoosePlace(fax->Subject(), files, [fax](const QString& place) { fax->SaveFilesAs(place); });
}

void FXViewerSaver::Save(const std::shared_ptr<const FXAttachment>& attachment) const {
    ChoosePlace(attachment->Name(), 1, [attachment](const QString& place) {
        // Copy reports failure by its result; the exception carries it to the Guard in
        // ChoosePlace.
        if (!platform::FileReplacement::Copy(attachment->RenderedFile(), place))
            throw IOException(QStringLiteral("Cannot copy the attachment to ") + place);
    });
}

void FXViewerSaver::ChoosePlace(const QString& name, int fileCount,
                                std::function<void(const QString& place)> save) const {
    // Several files become a folder, which takes no extension.
    const QString suggested = SuggestedName(name) + (fileCount == 1 ? FileExtension : QString());
    // Captures save but not this: the saver may be a local of the caller, gone before the user
    // answers.
    mDialog(mWindow, Filter(), suggested, [save = std::move(save)](const QString& place) {
        if (!place.isEmpty())
            FXWindow::Guard([&] { save(place); });
    });
}
