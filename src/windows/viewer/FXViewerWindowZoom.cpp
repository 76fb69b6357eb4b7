#include "FXViewerWindow.h"

#include "ui/chrome/FXPopupButton.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pageview/FXPicturePaneScrollBar.h"

#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kSeparatorRow = 3;
constexpr int kFirstStep = 4;
constexpr int kLastStep = 9;
// The pane's scale of each zoom row: the three fits, the separator, the fixed steps.
constexpr double kRowScales[] = {
    FXPicturePane::FitPage, FXPicturePane::FitWidth, FXPicturePane::FitHeight, 0, 0.25, 0.5, 1, 1.25, 1.5, 2};

bool IsFit(int row) {
    return row >= 0 && row < kSeparatorRow;
}

} // namespace

void FXViewerWindow::ViewerZoomPopup_Action() {
    ViewZoom();
}

void FXViewerWindow::ViewerZoomIn_Action() {
    ViewZoomIn();
}

void FXViewerWindow::ViewerZoomOut_Action() {
    ViewZoomOut();
}

void FXViewerWindow::ViewerRotateLeft_Action() {
    mViewPane->RotateLeft();
}

void FXViewerWindow::ViewerRotateRight_Action() {
    mViewPane->RotateRight();
}

void FXViewerWindow::ViewerRotate180_Action() {
    mViewPane->Rotate180();
}

void FXViewerWindow::ViewSetZoomCaption() {
    mZoomPopup->SetCaptionToSelection({});
}

void FXViewerWindow::ViewZoom() {
    ViewSetZoomCaption();
    const int row = mZoomPopup->SelectedRow();
    if (row >= 0 && row != kSeparatorRow)
        mViewPane->SetScale(kRowScales[row]);
    ViewEnableTools();
}

void FXViewerWindow::ViewZoomIn() {
    const int row = mZoomPopup->SelectedRow();
    int next = -1;
    if (row >= kFirstStep && row < kLastStep) {
        next = row + 1;
    } else if (IsFit(row)) {
        // The smallest fixed step above the magnification in effect.
        const double scale = mViewPane->ActualScale();
        for (int step = kFirstStep; step <= kLastStep && next < 0; ++step)
            if (scale < kRowScales[step])
                next = step;
    }
    if (next < 0)
        return;
    mZoomPopup->SetSelectedRow(next);
    ViewZoom();
}

void FXViewerWindow::ViewZoomOut() {
    const int row = mZoomPopup->SelectedRow();
    int next = -1;
    if (row > kFirstStep && row <= kLastStep) {
        next = row - 1;
    } else if (IsFit(row)) {
        // The largest fixed step below the magnification in effect, fit page included, so that
        // an enabled button always acts.
        const double scale = mViewPane->ActualScale();
        for (int step = kLastStep; step >= kFirstStep && next < 0; --step)
            if (scale > kRowScales[step])
                next = step;
    }
    if (next < 0)
        return;
    mZoomPopup->SetSelectedRow(next);
    ViewZoom();
}

void FXViewerWindow::ViewPane_KeyDown(QKeyEvent* event) {
    QScrollBar* vertical = mVerticalScrollBar;
    QScrollBar* horizontal = mHorizontalScrollBar;
    switch (event->key()) {
    case Qt::Key_Home:
        vertical->setValue(0);
        break;
    case Qt::Key_End:
        vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_PageUp:
        vertical->setValue(std::max(0, vertical->value() - vertical->pageStep()));
        break;
    case Qt::Key_PageDown:
        vertical->setValue(std::min(vertical->maximum(), vertical->value() + vertical->pageStep()));
        break;
    case Qt::Key_Left:
        horizontal->setValue(std::max(0, horizontal->value() - horizontal->singleStep()));
        break;
    case Qt::Key_Right:
        horizontal->setValue(std::min(horizontal->maximum(), horizontal->value() + horizontal->singleStep()));
        break;
    case Qt::Key_Up:
        vertical->setValue(std::max(0, vertical->value() - vertical->singleStep()));
        break;
    case Qt::Key_Down:
        vertical->setValue(std::min(vertical->maximum(), vertical->value() + vertical->singleStep()));
        break;
    default:
        break;
    }
}

bool FXViewerWindow::Event_KeyDown(QKeyEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    QToolButton* button = nullptr;
    void (FXViewerWindow::*step)() = nullptr;
    if (event->key() == Qt::Key_Left) {
        button = mPreviousFax;
        step = &FXViewerWindow::ViewPreviousFax;
    } else if (event->key() == Qt::Key_Right) {
        button = mNextFax;
        step = &FXViewerWindow::ViewNextFax;
    } else {
        return false;
    }
    if (button->isEnabled()) {
        button->setDown(true);
        button->repaint();
        (this->*step)();
        button->setDown(false);
    }
    return true;
}

void FXViewerWindow::keyPressEvent(QKeyEvent* event) {
    bool taken = false;
    Guard([&] { taken = Event_KeyDown(event); });
    if (taken)
        event->accept();
    else
        FXWindow::keyPressEvent(event);
}

bool FXViewerWindow::eventFilter(QObject* watched, QEvent* event) {
    // The pane's keys scroll and then go on to the window.
    if (watched == mViewPane && event->type() == QEvent::KeyPress)
        Guard([&] { ViewPane_KeyDown(static_cast<QKeyEvent*>(event)); });
    return FXWindow::eventFilter(watched, event);
}
