/*
 * Keeps the zoom popup, its two step buttons and the pane's scale in line with one another, and
 * scrolls the pane by keys. Both step methods end in ZoomToRow, which selects a row and lets
 * ViewZoom set caption and scale and then call the owner's callback. The controls are held by
 * reference, so they must outlive the controller.
 */
#include "FXViewerZoomController.h"

#include "ui/base/FXWindow.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXZoomSteps.h"
#include "ui/pageview/FXPicturePane.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

FXViewerZoomController::FXViewerZoomController(Controls controls, const QString& defaultZoom,
                                               std::function<void()> enableTools)
    : mControls(controls), mEnableTools(std::move(enableTools)) {
    // The rows must be in the popup before one of them can be selected. Neither ViewZoom nor the
    // callback is called here, so the owner applies the first selection.
    FXZoomSteps::AddRows(mControls.zoom);
    mControls.zoom.SetSelectedRow(FXZoomSteps::RowOfDefaultZoom(defaultZoom));
    mControls.pane.installEventFilter(this);
}

void FXViewerZoomController::ViewSetZoomCaption() {
    mControls.zoom.SetCaptionToSelection({});
}

void FXViewerZoomController::ViewZoom() {
    ViewSetZoomCaption();
    const int row = mControls.zoom.SelectedRow();
    if (const double scale = FXZoomSteps::Scale(row); scale != 0)
        mControls.pane.SetScale(scale);
    // Called last, so that the owner judges its tools by the new scale. An empty function would
    // throw here.
    mEnableTools();
}

void FXViewerZoomController::ZoomToRow(int row) {
    if (row < 0)
        return;
    mControls.zoom.SetSelectedRow(row);
    ViewZoom();
}

void FXViewerZoomController::ViewZoomIn() {
    ZoomToRow(FXZoomSteps::In(mControls.zoom.SelectedRow(), mControls.pane.ActualScale()));
}

void FXViewerZoomController::ViewZoomOut() {
    ZoomToRow(FXZoomSteps::Out(mControls.zoom.SelectedRow(), mControls.pane.ActualScale()));
}

void FXViewerZoomController::Localize() {
    // The caption is a copy of the selected row's text, so it is set again once the rows have
    // their new texts.
    FXZoomSteps::LocalizeRows(mControls.zoom);
    ViewSetZoomCaption();
}

void FXViewerZoomController::EnableTools(bool shown) {
    const double scale = mControls.pane.ActualScale();
    mControls.zoom.setEnabled(shown);
    // The steps end at 2 and 0.25: at scale 2 only zooming out is left, at 0.25 only zooming in,
    // at 1 both.
    mControls.zoomIn.setEnabled(shown && scale < 2);
    mControls.zoomOut.setEnabled(shown && scale > 0.25);
}

void FXViewerZoomController::ViewPane_KeyDown(QKeyEvent* event) {
    QScrollBar& vertical = mControls.vertical;
    QScrollBar& horizontal = mControls.horizontal;
    switch (event->key()) {
    case Qt::Key_Home:
        vertical.setValue(0);
        break;
    case Qt::Key_End:
        vertical.setValue(vertical.maximum());
        break;
    case Qt::Key_PageUp:
        vertical.setValue(std::max(0, vertical.value() - vertical.pageStep()));
        break;
    case Qt::Key_PageDown:
        // With a maximum of 500, a value of 450 and a page step of 100, min(500, 550) stops at
        // 500.
        vertical.setValue(std::min(vertical.maximum(), vertical.value() + vertical.pageStep()));
        break;
    case Qt::Key_Left:
        horizontal.setValue(std::max(0, horizontal.value() - horizontal.singleStep()));
        break;
    case Qt::Key_Right:
        horizontal.setValue(std::min(horizontal.maximum(), horizontal.value() + horizontal.singleStep()));
        break;
    case Qt::Key_Up:
        vertical.setValue(std::max(0, vertical.value() - vertical.singleStep()));
        break;
    case Qt::Key_Down:
        vertical.setValue(std::min(vertical.maximum(), vertical.value() + vertical.singleStep()));
        break;
    default:
        break;
    }
}

bool FXViewerZoomController::eventFilter(QObject* watched, QEvent* event) {
    // The pane's keys scroll and then go on to the window.
    if (watched == &mControls.pane && event->type() == QEvent::KeyPress)
        FXWindow::Guard([&] { ViewPane_KeyDown(static_cast<QKeyEvent*>(event)); });
    return QObject::eventFilter(watched, event);
}
