/*
 * Runs the zoom, rotate and key commands of the viewer window. A zoom step asks FXZoomSteps for
 * the next row, selects it in the popup and goes through ViewZoom, so the popup's selected row is
 * the state that caption and scale are taken from. Keys arrive by two paths: eventFilter sees the
 * pane's key presses and scrolls, while keyPressEvent takes Ctrl with Left or Right to change the
 * fax. Rotation goes straight to the pane.
 */
#include "FXViewerWindow.h"

#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXZoomSteps.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pageview/FXPicturePaneScrollBar.h"

#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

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
    mZoomPopup->SetCaption(mZoomPopup->RowText(mZoomPopup->SelectedRow()));
}

void FXViewerWindow::ViewZoom() {
    ViewSetZoomCaption();
    const int row = mZoomPopup->SelectedRow();
    // A scale of 0 marks a row without a fixed magnification; the pane then keeps the scale it
    // has, while caption and tools are still refreshed.
    if (const double scale = FXZoomSteps::Scale(row); scale != 0)
        mViewPane->SetScale(scale);
    ViewEnableTools();
}

void FXViewerWindow::ViewZoomIn() {
    // The row alone gives no number when its scale is 0, so the pane's actual scale goes along. A
    // negative answer means no step that way.
    const int next = FXZoomSteps::In(mZoomPopup->SelectedRow(), mViewPane->ActualScale());
    if (next < 0)
        return;
    mZoomPopup->SetSelectedRow(next);
    ViewZoom();
}

void FXViewerWindow::ViewZoomOut() {
    const int next = FXZoomSteps::Out(mZoomPopup->SelectedRow(), mViewPane->ActualScale());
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
        // The clamp takes 0 as the top: at value 30 with a page step of 100, max(0, -70) gives 0.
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
        // The step runs before control returns to the event loop, so the pressed look has to be
        // painted at once to be seen.
        button->repaint();
        (this->*step)();
        button->setDown(false);
    }
    // The key counts as taken even when the button is disabled, so it does not go on to the base
    // class.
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
