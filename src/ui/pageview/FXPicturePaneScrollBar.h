#pragma once

#include <QPointer>
#include <QScrollBar>

class FXPicturePane;

// A scroll bar that moves a page pane by its value changes; the pane sets its range and steps.
class FXPicturePaneScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit FXPicturePaneScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    FXPicturePane* PicturePane() const;
    void SetPicturePane(FXPicturePane* pane);

private:
    void ValueChanged(int value);

    QPointer<FXPicturePane> mPane;
    int mLastValue = 0;
};
