#pragma once

#include <QObject>

class QTreeView;
class QWidget;

// Gives a list's first column the room the list has beyond its other columns, so that names
// show whole in a wide window; the last column keeps a width of its own and takes what is left
// only in a narrow one. The width set for the first column, by the user or the stored widths,
// stays the width the list saves.
class FXFirstColumnRoom : public QObject {
public:
    explicit FXFirstColumnRoom(QTreeView& list);

    // The first column's width as set, without the room it takes.
    int Width() const;
    void SetWidth(int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();
    void SectionResized(int column, int newSize);

    QTreeView& mList;
    QWidget* const mViewport;
    // -1 until a width is set: the column's own then counts.
    int mWidth = -1;
    // What the last fit added to mWidth.
    int mRoom = 0;
    bool mFitting = false;
};
