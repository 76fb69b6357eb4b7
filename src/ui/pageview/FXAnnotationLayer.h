#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

// A page's marks with their one-level undo. The kept layer is in the page's own orientation,
// as last drawn or handed over; the form shown over the displayed page is made from it for
// each size and turn, so zooming never wears marks down. Inside, no mark is alpha 0; outside,
// layers are 32-bit pictures that are pure white where there is no mark.
class FXAnnotationLayer {
public:
    bool IsEmpty() const;
    // The kept layer as stored: white where unmarked; null when there is none.
    QImage Layer() const;
    // Replaces the marks (white is no mark) and drops the undo copy.
    void SetLayer(const QImage& layer);
    void Clear();

    // The marks for a displayed page of size turned by rotation degrees; null without marks.
    const QImage& Shown(QSize size, int rotation);

    // Marks drawn in display space of a page shown at size and rotation. The first mark of a
    // gesture takes the undo copy.
    void FillPolygon(QSize size, int rotation, const QPolygon& polygon, QColor colour);
    void Stamp(QSize size, int rotation, QPoint at, const QImage& stamp);
    // The stamp and the text stand whole on the page (Inside). An empty text still makes the
    // marks exist and takes the undo copy.
    void DrawText(QSize size, int rotation, QPoint baseline, const QString& text, const QFont& font,
                  QColor colour);
    void EndGesture();

    bool HaveUndo() const;
    // Swaps marks and undo copy, so a second undo brings the marks back.
    void PerformUndo();
    void DropUndo();

    // The page with the marks over it, at the page's own size.
    QImage Merge(const QImage& page) const;

    // White becomes no mark; every other colour stays exact.
    static QImage FromStored(const QImage& layer);
    // Where a mark of the size placed at the point lands on a page of size: moved in as far as
    // it takes to stand whole on the page, as a mark beyond an edge would be cut off there.
    static QPoint Inside(QPoint at, QSize mark, QSize size);

private:
    QImage& Begin(QSize size, int rotation);
    void Sync() const;

    mutable QImage mKept;
    QImage mShown;
    int mShownRotation = 0;
    mutable bool mShownChanged = false;
    QImage mUndo;
    bool mHaveUndo = false;
    bool mUndoStarted = false;
};
