#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

// The outline of the rows being dragged: one grey frame per row, the canvas packed to their
// bounding box.
class FXDragRectangle : public QWidget {
    Q_OBJECT

public:
    explicit FXDragRectangle(QWidget* parent = nullptr);

    void AppendRectangle(int left, int top, int width, int height);
    void DeleteAllRectangles();
    // Moves and sizes the canvas to the rectangles' bounding box and rebases them on it;
    // answers how far its left and top moved.
    void Pack(int& dx, int& dy);
    const QList<QRect>& Rectangles() const { return mRectangles; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QRect> mRectangles;
};
