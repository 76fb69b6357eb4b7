/*
 * Serves the fax panels: it finds a queued fax's account two parents up and restyles labels.
 */
#include "FXInspectorFaxPane.h"

#include "model/FXAccount.h"
#include "windows/browser/FXFolderController.h"

#include <QLabel>

std::shared_ptr<FXAccount> FXInspectorFaxPane::QueueAccount(const FXObject& fax) {
    const std::shared_ptr<FXObject> queue = fax.Parent();
    // The cast also yields null for a grandparent that is no account, so callers need a single
    // null test.
    return std::dynamic_pointer_cast<FXAccount>(queue ? queue->Parent() : nullptr);
}

void FXInspectorFaxPane::ShowStatusColour(QLabel* label, const QString& status) {
    const QColor shown = FXFolderController::StatusColour(status);
    const QColor colour = shown.isValid() ? shown : QColor(Qt::black);
    // The label's own palette is copied and set back, so its other colours stay.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void FXInspectorFaxPane::SetBold(QLabel* label, bool bold) {
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}
