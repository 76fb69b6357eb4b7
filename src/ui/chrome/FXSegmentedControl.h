#pragma once

#include <QImage>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;

// A row of joined buttons of which one is chosen, each showing an icon.
class FXSegmentedControl : public QWidget {
    Q_OBJECT

public:
    explicit FXSegmentedControl(QWidget* parent = nullptr);

    void AppendSegment(const QImage& icon, int width);
    int Count() const;
    // The chosen segment; -1 before one is chosen.
    int SelectedIndex() const;
    // Chooses a segment without raising Action.
    void SetSelectedIndex(int index);
    // The width of the segments side by side.
    int FittingWidth() const { return mWidth; }

signals:
    // The user chose a segment.
    void Action(int index);

private:
    QButtonGroup* mGroup;
    QHBoxLayout* mLayout;
    int mWidth = 0;
};
