#include "FXViewerSaver.h"

#include "base/AppServices.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"
#include "platform/FileReplacement.h"
#include "platform/PlatformExceptions.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {

const QString FileExtension = QStringLiteral(".nvx");

QString ShowSaveDialog(QWidget* parent, const QString& filter, const QString& suggestedName) {
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return QFileDialog::getSaveFileName(parent, QString(), documents.filePath(suggestedName), filter);
}

FXViewerSaver::SaveDialog& Dialog() {
    static FXViewerSaver::SaveDialog dialog = ShowSaveDialog;
    return dialog;
}

QString Filter() {
    const QString text = AppServices::LocalizedString(QStringLiteral("FileTypeFaxAttachment"));
    return (text.isEmpty() ? QStringLiteral("Fax attachment") : text) + QStringLiteral(" (*") +
           FileExtension + QLatin1Char(')');
}

} // namespace

void FXViewerSaver::SetSaveDialog(SaveDialog dialog) {
    Dialog() = dialog ? std::move(dialog) : ShowSaveDialog;
}

QString FXViewerSaver::SuggestedName(const QString& name) {
    QString cleaned;
    for (const QChar c : name) {
        if (c != QLatin1Char('/') && c.category() != QChar::Other_Control)
            cleaned.append(c);
    }
    qsizetype dots = 0;
    while (dots < cleaned.size() && cleaned[dots] == QLatin1Char('.'))
        ++dots;
    cleaned.remove(0, dots);
    return cleaned.isEmpty() ? AppServices::LocalizedString(QStringLiteral("Untitled")) : cleaned;
}

FXViewerSaver::FXViewerSaver(QWidget* window) : mWindow(window) {}

void FXViewerSaver::Save(FXFax& fax) const {
    const int files = fax.AttachmentCount() + (fax.CoverPageFile().isEmpty() ? 0 : 1);
    const QString place = ChoosePlace(fax.Subject(), files);
    if (!place.isEmpty())
        fax.SaveFilesAs(place);
}

void FXViewerSaver::Save(const FXAttachment& attachment) const {
    const QString place = ChoosePlace(attachment.Name(), 1);
    if (place.isEmpty())
        return;
    if (!platform::FileReplacement::Copy(attachment.RenderedFile(), place))
        throw IOException(QStringLiteral("Cannot copy the attachment to ") + place);
}

QString FXViewerSaver::ChoosePlace(const QString& name, int fileCount) const {
    // Several files become a folder, which takes no extension.
    const QString suggested = SuggestedName(name) + (fileCount == 1 ? FileExtension : QString());
    return Dialog()(mWindow, Filter(), suggested);
}
