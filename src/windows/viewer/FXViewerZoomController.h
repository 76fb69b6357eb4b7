#pragma once

#include <QObject>

#include <functional>

class FXPicturePane;
class FXPopupButton;
class QKeyEvent;
class QScrollBar;
class QToolButton;

// The viewer's magnification of the page in view: the zoom popup, first set from the
// "ViewerDefaultZoom" preference, with its zoom-in and zoom-out buttons; and the keys that
// scroll the page pane, which then go on to the window.
class FXViewerZoomController : public QObject {
public:
    struct Controls {
        FXPicturePane& pane;
        QScrollBar& vertical;
        QScrollBar& horizontal;
        FXPopupButton& zoom;
        QToolButton& zoomIn;
        QToolButton& zoomOut;
    };

    // enableTools runs after every zoom change.
    FXViewerZoomController(Controls controls, const QString& defaultZoom, std::function<void()> enableTools);

    // Applies the zoom popup's selection.
    void ViewZoom();
    void ViewZoomIn();
    void ViewZoomOut();
    void Localize();
    // The zoom tools follow whether a page is shown and, for zooming in and out, whether the
    // magnification in effect leaves a step that way.
    void EnableTools(bool shown);
    void ViewPane_KeyDown(QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ViewSetZoomCaption();
    // Selects the zoom row and applies it; a row below 0 (no step that way) changes nothing.
    void ZoomToRow(int row);

    Controls mControls;
    std::function<void()> mEnableTools;
};
