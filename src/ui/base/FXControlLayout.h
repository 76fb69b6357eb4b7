#pragma once

#include <QFlags>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

// The edges of its window that a control keeps its distance to while the window resizes.
enum class FXLock { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(FXLocks, FXLock)
Q_DECLARE_OPERATORS_FOR_FLAGS(FXLocks)

// The controls of one window in their control order, each at its design rectangle with its
// edge locks. Rectangles are kept here, unclamped, so that a control shrunk past nothing
// comes back whole when the window grows again.
class FXControlLayout {
public:
    struct Control {
        QPointer<QWidget> widget;
        QRect rect;
        FXLocks locks;
        QWidget* parentControl = nullptr;
    };

    explicit FXControlLayout(QWidget* container) : mContainer(container) {}

    // A control inside another control (parentControl) is placed by that control and takes
    // part only in the control order.
    void Add(QWidget* widget, const QRect& rect, FXLocks locks, QWidget* parentControl = nullptr);
    const QList<Control>& Controls() const { return mControls; }
    Control* Find(const QWidget* widget);

    QRect Rect(const QWidget* widget) const;
    void SetRect(QWidget* widget, const QRect& rect);

    // The container changed size: top-level controls follow their locked edges.
    void Resized(const QSize& size);
    // A control that holds others (a tab page) changed size: the controls it places follow
    // their locked edges within it. The first size given is the one they were designed in.
    void InnerResized(QWidget* parentControl, const QSize& size);
    QSize Size() const { return mSize; }
    void SetSize(const QSize& size) { mSize = size; }

private:
    static void Apply(const Control& control);
    static void Follow(Control& control, int dw, int dh);

    QWidget* mContainer;
    QList<Control> mControls;
    QSize mSize;
    QList<QPair<QPointer<QWidget>, QSize>> mInnerSizes;
};
