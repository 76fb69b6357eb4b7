#pragma once

#include <QPointer>
#include <QWidget>

class QMenu;
class QToolButton;

// The strip of command buttons across the top of a window. Its items are the controls placed
// inside it, laid out from the left for one of three modes and two sizes. Items that do not fit
// its width are put away behind the extension button at its right end, whose menu offers the
// buttons among them.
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
    // Shown while some items do not fit.
    QToolButton* ExtensionButton() const { return mExtension; }

signals:
    // After the toolbar's own drawing, for the window to draw more.
    void Paint(QPainter* painter);
    // A contextual click on the toolbar, at a global position: the window's mode menu.
    void ContextualClick(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupMetrics();
    QList<QWidget*> Items() const;
    // Places the laid-out items from the left; those past the width go behind the extension.
    void Fit();
    void FillExtensionMenu();

    QToolButton* mExtension;
    QMenu* mExtensionMenu;
    QList<QPointer<QWidget>> mPutAway;
    int mItemHeight = 0;
    int mBottomSpace = 0;
    int mLeftSpace = 0;
    int mMode = 0;
    bool mSmallSize = false;
    int mSpace = 0;
    int mTopSpace = 0;
};
