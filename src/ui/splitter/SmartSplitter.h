#pragma once

#include "FXSplitterGrip.h"
#include "FXSplitterWindow.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class CanvasSmartSplitterDebugger;

// A splitter bar between panes of a window. The user drags it and the sibling controls attached
// to either side move, resize, stay centred or hide with it, within limits that the bar takes
// from those controls and from the window, with offset stops and collapse zones at both ends.
// The bar is vertical (it travels left and right) when it is narrower than high. Geometry is in
// the window's coordinates and goes through the window's control layout.
class SmartSplitter : public QWidget {
    Q_OBJECT

public:
    // What the splitter keeps of one attached control.
    struct Attachment {
        QPointer<QWidget> control;
        // The control lies before the bar: left of a vertical bar, above a horizontal one.
        bool behind = false;
        int minSizeVisible = 0;
        bool normallyVisible = true;
        bool shouldCenter = false;
        bool shouldMove = false;
        bool shouldResize = false;
        // Its extent along the bar's axis when it was attached.
        int size = 0;
    };

    explicit SmartSplitter(QWidget* parent = nullptr);
    ~SmartSplitter() override;

    // Set by the window's layout before the bar opens.
    bool Debug = false;
    // During a drag only the bar moves; the panes follow, and Moved is raised, at the release.
    bool DisableLiveDrag = false;
    bool doNotAttachEmbeddedControls = false;
    int MaxLimit = 0;
    int MaxLimitOffset = 0;
    // 0 in the layout leaves it to the attached controls; 9999 stands for not yet known.
    int MinLimit = 0;
    int MinLimitOffset = 0;
    bool showWarningsDialogs = false;
    bool StayProportional = false;
    bool StopAtMaxOffset = false;
    bool StopAtMinOffset = false;
    bool SwapOrientation = false;
    // The grip's marks; the bar chooses three small dimples when it opens.
    bool handleDimple = true;
    bool handleLarge = false;
    int handleCount = 0;

    virtual void attach(QWidget* control);
    virtual void attachNearbyControls();
    void behave();
    virtual void moveDistance(int distance, bool relayout);
    virtual int position() const;
    virtual double proportion() const { return proportionValue; }
    virtual void resetPosition();
    virtual void setAttachedControlMinSizeVisible(QWidget* control, int size);
    virtual void setAttachedControlNormallyVisible(QWidget* control, bool visible);
    virtual void setAttachedControlShouldCenter(QWidget* control, bool center);
    virtual void setAttachedControlShouldMove(QWidget* control, bool move);
    virtual void setAttachedControlShouldResize(QWidget* control, bool resize);
    virtual void setConceal(bool flag);
    virtual void setDebug(bool on);
    virtual void setHandleType(int type);
    virtual void setMaxAttachedControl(QWidget* control, bool onlyIfFurther);
    virtual void setMaxLimit(int value);
    virtual void setMaxLimitOffset(int value);
    virtual void setMaxLimitOffset(QWidget* control);
    virtual void setMinAttachedControl(QWidget* control, bool onlyIfFurther);
    virtual void setMinLimit(int value);
    virtual void setMinLimitOffset(int value);
    virtual void setMinLimitOffset(QWidget* control);
    virtual void setPosition(int position);
    // Takes any number; a value that is not a real is reported while warnings are on.
    virtual void setProportion(const QVariant& value);
    virtual void unAttach(QWidget* control, bool quiet);
    virtual void unAttachAllControls();

    // The moves, resizes, centring and hiding of the attached controls for a bar that has
    // already moved by distance; relayout re-lays them out after a window resize.
    void adjustAttachedControls(int distance, bool relayout);
    void assignLimits();

    bool IsVertical() const { return isVertical; }
    bool AtMinLimit() const { return atMinLimit; }
    bool AtMaxLimit() const { return atMaxLimit; }
    bool Concealed() const { return conceal; }
    QList<QWidget*> AttachedControls() const;
    std::optional<Attachment> AttachmentOf(const QWidget* control) const;
    QWidget* MinAttachedControl() const { return minAttachedControl; }
    QWidget* MaxAttachedControl() const { return maxAttachedControl; }

signals:
    // Raised as the window's handlers expect them: Open before the window's own open handler,
    // where a window may attach controls itself; Moved once the bar stands in its new place and
    // before the attached controls follow.
    void Open();
    void MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseEnter();
    void MouseUp(int x, int y);
    void Moved(int distance);
    void Paint(QPainter* painter);

protected:
    virtual void drawBackground(QPainter& painter);

    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Event_Open();
    void OpenSmartSplitter();
    void assignCursor();
    void drawHandle(QPainter& painter);
    void refreshDebugCanvas();
    void warningForControlNotAttached(QWidget* control, const QString& methodName);
    bool warningIfNonAttached(const QString& methodName);
    void ShowWarning(const QString& message);
    // Attachments whose control was deleted go; the end controls are chosen again among the rest.
    void DropDeletedControls();
    void ChooseEndControls();
    Attachment* Find(const QWidget* control);

    int Near(const QRect& rect) const { return isVertical ? rect.left() : rect.top(); }
    int Extent(const QRect& rect) const { return isVertical ? rect.width() : rect.height(); }
    int Far(const QRect& rect) const { return Near(rect) + Extent(rect); }
    int Thickness() const;
    int WindowExtent() const;
    double ProportionAt(qint64 position) const;
    void MoveBar(int distance);

    FXSplitterWindow mWindow;
    FXSplitterGrip mGrip;
    QList<Attachment> mAttached;
    QPointer<QWidget> minAttachedControl;
    QPointer<QWidget> maxAttachedControl;
    // The end controls were set and not cleared: a null pointer then means a deleted control.
    bool mMinEndHeld = false;
    bool mMaxEndHeld = false;
    QPointer<CanvasSmartSplitterDebugger> debugCanvas;

    bool mOpened = false;
    bool atMaxLimit = false;
    bool atMinLimit = false;
    bool backgroundDark = false;
    bool conceal = false;
    bool isVertical = false;
    bool maxLimitOffsetPropSet = false;
    bool maxLimitPropSet = false;
    bool minLimitOffsetPropSet = false;
    bool minLimitPropSet = false;
    bool mouseDownTriggered = false;
    bool opening = false;
    int mouseDownX = 0;
    int mouseDownY = 0;
    int positionAtMouseDown = 0;
    int positionAtOpen = 0;
    double proportionAtOpen = 0;
    double proportionValue = 0;
    int windowSizeAtOpen = 0;
    int windowSizeLast = 0;
};
