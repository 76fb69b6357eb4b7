#pragma once

#include <QWidget>

class FXPictureFlow;

// The strip's drawing area: it paints and hands its mouse and drop events to the strip. It
// paints every pixel itself, so Qt erases nothing first, and it never takes the focus.
class FXPictureFlowCanvas : public QWidget {
public:
    explicit FXPictureFlowCanvas(FXPictureFlow& strip);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    FXPictureFlow& mStrip;
};
