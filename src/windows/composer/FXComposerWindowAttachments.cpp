#include "FXComposerAttachmentsController.h"
#include "FXComposerWindow.h"

#include "base/AppServices.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/pageview/FXPicturePane.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The local files a drag carries, in its order; web addresses and other items bring none.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

} // namespace

void FXComposerWindow::dragEnterEvent(QDragEnterEvent* event) {
    // A fax being sent takes no more documents: the window closes once it went.
    if (!mSending && !LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void FXComposerWindow::dropEvent(QDropEvent* event) {
    // Documents still waiting to render stay in the queue; the dropped ones follow them.
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    mAttachments->AEThreadRun(files);
}

namespace {

// A desktop that keeps window positions to itself places the palette on its own.
bool PositionsKnown() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void FXComposerWindow::ComposerAnnotate_Action() {
    if (mAnnotationPalette && mAnnotationPalette->isVisible()) {
        // The chosen tool stays in force on the pane.
        mAnnotationPalette->hide();
        return;
    }
    if (!mAnnotationPalette) {
        if (!mMakers.palette) {
            AppServices::Log(QStringLiteral("No annotation tools to show"));
            return;
        }
        mAnnotationPalette = mMakers.palette(*this);
        const QPoint window = geometry().topLeft();
        const QPoint pane = mWidgets.ViewPane->mapTo(this, QPoint(0, 0));
        if (PositionsKnown())
            mAnnotationPalette->move(window + pane + QPoint(4, 50));
        mLastLeft = window.x();
        mLastTop = window.y();
    }
    mAnnotationPalette->show();
}

void FXComposerWindow::MovePaletteWithWindow() {
    const QPoint window = geometry().topLeft();
    const QPoint moved = window - QPoint(mLastLeft, mLastTop);
    mLastLeft = window.x();
    mLastTop = window.y();
    if (mAnnotationPalette && PositionsKnown() && !moved.isNull())
        mAnnotationPalette->move(mAnnotationPalette->pos() + moved);
}

void FXComposerWindow::SetMode(int mode) {
    mWidgets.ViewPane->SetMode(mode);
}

void FXComposerWindow::SetPasteNum(int number) {
    mWidgets.ViewPane->SetPasteNum(number);
}

void FXComposerWindow::SetPasteTool(const std::shared_ptr<FXAnnotationTool>& tool) {
    mWidgets.ViewPane->SetPasteTool(tool ? tool->mPicture : QImage());
}

void FXComposerWindow::AnnotationPaletteClosed() {
    mAnnotationPalette = nullptr;
}

void FXComposerWindow::Attach(const QString& file) {
    mAttachments->Attach(file);
}

void FXComposerWindow::LoadSelectedPage() {
    mAttachments->LoadSelectedPage();
}

void FXComposerWindow::SetViewMessage(const QString& message) {
    mAttachments->SetViewMessage(message);
}
