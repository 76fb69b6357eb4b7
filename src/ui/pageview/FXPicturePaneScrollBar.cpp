#include "FXPicturePaneScrollBar.h"

#include "FXPicturePane.h"

FXPicturePaneScrollBar::FXPicturePaneScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    setTracking(true);
    connect(this, &QScrollBar::valueChanged, this, &FXPicturePaneScrollBar::ValueChanged);
}

FXPicturePane* FXPicturePaneScrollBar::PicturePane() const {
    return mPane;
}

void FXPicturePaneScrollBar::SetPicturePane(FXPicturePane* pane) {
    mPane = pane;
}

void FXPicturePaneScrollBar::ValueChanged(int value) {
    // Moving the thumb right or down moves the page left or up. The pane ignores the changes
    // that its own settings cause, while the last value still follows them.
    if (mPane) {
        const int d = mLastValue - value;
        if (orientation() == Qt::Vertical)
            mPane->Scroll(0, d);
        else
            mPane->Scroll(d, 0);
    }
    mLastValue = value;
}
