#pragma once

#include <QImage>
#include <QWidget>

class SmartSplitter;

// A layout aid over a whole window: splitters in debug mode draw their bar, limits and offset
// stops with their values, and a box around each attached control (crossed when hidden). It
// takes no mouse events, so the window below works as usual.
class CanvasSmartSplitterDebugger : public QWidget {
    Q_OBJECT

public:
    explicit CanvasSmartSplitterDebugger(QWidget* parent = nullptr);

    bool debug = false;

    void clearP();
    void markControl(QWidget* control);
    void markSplitter(SmartSplitter* splitter, int minLimit, int maxLimit, bool vertical);
    // The picture drawn so far, in window coordinates.
    const QImage& Picture() const { return p; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // True while there is no picture to draw on.
    bool createP();
    void drawBox(QWidget* control);
    void drawBoxedString(const QString& text, int x, int y, int alignment);
    void drawLine(int x1, int y1, int x2, int y2);
    void drawRect(int x, int y, int width, int height);
    void drawX(QWidget* control);
    QRect WindowRect(QWidget* control) const;

    QImage p;
    QColor mPen;
    bool alreadyWarned = false;
    bool mOpened = false;
    int boxHeight = 0;
    int minXdrawn = 0;
    int minYdrawn = 0;
    int maxXdrawn = 0;
    int maxYdrawn = 0;
    int lastWidth = 0;
    int lastHeight = 0;
};
