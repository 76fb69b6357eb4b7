#pragma once

#include "FXNotifyWindow.h"
#include "widgets/FXToolWindow.h"

#include <QPoint>
#include <QRect>

#include <optional>

class QToolButton;

// A notifier window that floats over every other without taking the focus: frameless and of
// a fixed size, it draws its own title strip, which drags it, and close box. It opens at the
// lower right of the main screen, or where the notification window was last closed; when the
// other such window shows, it stacks above it; it always stays within the screens.
class FXFloatingWindow : public FXToolWindow<FXNotifyWindow> {
    Q_OBJECT

public:
    // The height of the title strip above the designed content.
    static constexpr int kTitleHeight = 20;
    // Where the windows open: this far in from the right and up from the bottom.
    static constexpr int kRightMargin = 50;
    static constexpr int kBottomMargin = 20;

    // The content's designed size; the window adds its title strip.
    FXFloatingWindow(int contentWidth, int contentHeight, QWidget* parent = nullptr);

    QToolButton* CloseBox() const { return mCloseBox; }

protected:
    // A control of the content at its designed place, named for its caption's key.
    template <class Control> Control* Place(Control* control, const char* name, const QRect& designed) {
        control->setObjectName(QLatin1String(name));
        control->setGeometry(designed.translated(0, kTitleHeight));
        return control;
    }
    // The lower right of the main screen's available area, then the stored "NotifierBounds".
    void PlaceAtCorner();

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void StackAboveOthers();
    void KeepOnScreen();

    QToolButton* mCloseBox;
    // Where the title strip was grabbed, within the window, while it is dragged.
    std::optional<QPoint> mGrab;
};
