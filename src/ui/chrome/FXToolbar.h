#pragma once

#include <QWidget>

// The strip of command buttons across the top of a window. Its items are the controls placed
// inside it, laid out from the left for one of three modes and two sizes.
class FXToolbar : public QWidget {
    Q_OBJECT

public:
    explicit FXToolbar(QWidget* parent = nullptr);

    int Mode() const { return mMode; }
    void SetMode(int mode);
    bool SmallSize() const { return mSmallSize; }
    void SetSmallSize(bool value);

    void Layout();
    // The height the last layout needs; run Layout first.
    int PreferredHeight() const;

signals:
    // After the toolbar's own drawing, for the window to draw more.
    void Paint(QPainter* painter);
    // A contextual click on the toolbar, at a global position: the window's mode menu.
    void ContextualClick(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void SetupMetrics();
    QList<QWidget*> Items() const;

    int mBottomSpace = 0;
    int mLeftSpace = 0;
    int mMode = 0;
    bool mSmallSize = false;
    int mSpace = 0;
    int mTopSpace = 0;
};
