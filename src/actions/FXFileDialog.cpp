#include "FXFileDialog.h"

#include "base/FXErrorBoundary.h"
#include "base/FXFileTypes.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

FXFileDialog::Answerer& FXFileDialog::CurrentAnswerer() {
    static Answerer answerer;
    return answerer;
}

void FXFileDialog::SetAnswerer(Answerer answerer) {
    CurrentAnswerer() = std::move(answerer);
}

void FXFileDialog::Show(const FXFileDialogRequest& request, QWidget* parent, Answered chosen) {
    // The answer is a UI entry of its own: what it raises is shown, never left to Qt's dispatch.
    Answered answered = [chosen = std::move(chosen)](const QString& file) {
        FXErrorBoundary::Guard([&] { chosen(file); });
    };
    if (const Answerer& answerer = CurrentAnswerer()) {
        answerer(request, std::move(answered));
        return;
    }
    const QDir start(request.startFolder.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                         : request.startFolder);
    auto* dialog = new QFileDialog(parent, request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(request.sheet && parent ? Qt::WindowModal : Qt::ApplicationModal);
    // The desktop's own dialog ignores the captions; Qt's honours them everywhere.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(start);
    if (request.mode == FXFileDialogRequest::Mode::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->selectFile(request.suggestedName);
        dialog->setDefaultSuffix(request.defaultSuffix);
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.actionCaption.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, request.actionCaption);
    if (!request.cancelCaption.isEmpty())
        dialog->setLabelText(QFileDialog::Reject, request.cancelCaption);
    const QStringList filters = FXFileTypes::Filters(request.fileTypes);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    // Runs once: the answer, or a cancel when the dialog goes with its window.
    auto once = std::make_shared<Answered>(std::move(answered));
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, once](int result) {
        const QStringList files = dialog->selectedFiles();
        if (Answered answer = std::exchange(*once, {}))
            answer(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    QObject::connect(dialog, &QObject::destroyed, [once] {
        if (Answered answer = std::exchange(*once, {}))
            answer({});
    });
    dialog->open();
}
