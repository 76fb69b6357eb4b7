#pragma once

#include "FXAnnotationLayer.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class FXPicturePaneEditor;
class FXStyle;
class FXPicturePaneScrollBar;

// The control that shows one fax page: scaled by a fit rule or a fixed factor, turned by
// quarter turns, centred on the grey gradient, moved when larger than the pane, with the page's
// marks over it. Without a page it shows a centred message.
class FXPicturePane : public QWidget {
    Q_OBJECT
public:
    enum Tool { Pan = 1, Zoom, Pencil, Text, Whiteout, Eraser, CustomStamp, DateStamp };
    static constexpr double FitPage = -1;
    static constexpr double FitWidth = -2;
    static constexpr double FitHeight = -3;

    explicit FXPicturePane(QWidget* parent = nullptr);
    ~FXPicturePane() override;

    // Content (display side).
    QImage Image() const;
    void SetImage(const QImage& page);
    // The page with its marks (white where unmarked, in the page's own orientation).
    void SetContent(const QImage& page, const QImage& layer);
    QString Message() const;
    void SetMessage(const QString& message);
    double Scale() const;
    // Raises RuntimeException for 0.
    void SetScale(double scale);
    double ActualScale() const;
    int Rotation() const;
    void RotateRight();
    void RotateLeft();
    void Rotate180();
    void Reset();
    QImage TransformedImage() const;
    QPoint TopLeftOffset() const;

    // Scrolling.
    void Resized();
    void Scroll(int dx, int dy);
    void SetHorizontalScrollBar(FXPicturePaneScrollBar* bar);
    void SetVerticalScrollBar(FXPicturePaneScrollBar* bar);
    QPoint Anchor() const;

    // Editing.
    int Mode() const;
    void SetMode(int mode);
    void SetPasteNum(int number);
    int PasteNum() const;
    // The stamp that the stamp tools place, white where it leaves the page alone; null for none.
    void SetPasteTool(const QImage& stamp);
    QImage AnnotationLayer() const;
    void SetAnnotationLayer(const QImage& layer);
    QImage AnnotatedImage() const;
    bool HaveUndo() const;
    void PerformUndo();
    // The owner's answer to which cursor a tool shows, with the button down or up; none is the
    // default arrow.
    using CursorHandler = std::function<const QCursor*(int mode, bool mouseDown)>;
    void SetCursorHandler(CursorHandler handler);

    // Text.
    void SetEditor(FXPicturePaneEditor* editor);
    void DoneEditing();
    void CancelEditing();
    // The text being typed, if any, drawn onto the marks as Enter draws it.
    void CommitEditing();

    // Public layout settings.
    QColor BackColor = QColor(0, 0, 0);
    bool HasPictureBorder = false;
    int InsetLeft = 0;
    int InsetRight = 0;
    int InsetTop = 0;
    int InsetBottom = 0;
    QString TextFont;
    int TextSize = 0;
    bool BlockRepaints = false;
    double MaximumScale = 2.0;

    static QColor ContrastColor(QColor colour);

signals:
    void ContextualTrigger();
    void DoubleClick();
    // The user changed the marks: a stroke, a stamp or a text drawn, or an undo.
    void Edited();
    // The text tool's field holds text after a key: a mark still to be drawn.
    void TextTyped();
    void Open();
    void Paint(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Vertical, or sideways with Shift, within the page's overflow.
    void wheelEvent(QWheelEvent* event) override;

private:
    // Display.
    void PrepareImage();
    void ShowPage(const QImage& page);
    void ScrollToTop();
    // The factor the scale gives the page at the pane's present size and turn.
    double ScaleFor(const QImage& page) const;
    bool TransformedImageValid();
    void PaintContent(QPainter& painter);
    void RedrawNow();
    void RotateContent(int degrees);
    bool Zoomable() const;
    QFont PaneFont() const;
    // Scrolling.
    QSize Overflow() const;
    void ValidateAnchor();
    bool Pannable() const;
    void PanTo(int x, int y);
    void ManageScrollbars();
    void AdjustScrollbars();
    // Editing.
    bool MouseDown(QPoint at, bool contextual);
    void MouseDrag(QPoint at);
    void MouseUp(QPoint at);
    const QCursor* GetCursor(int mode, bool mouseDown) const;
    void ApplyCursor(const QCursor* cursor);
    void DrawLine(QPoint from, QPoint to, int width, QColor colour);
    QSize ShownSize() const;
    // Text.
    void StartEditing(QPoint at);

    QImage mImage;
    QImage mTransformed;
    QString mMessage;
    double mScale = FitPage;
    double mActualScale = 0;
    int mRotation = 0;
    int mLastWidth = 0;
    int mLastHeight = 0;
    int mAnchorX = 0;
    int mAnchorY = 100000;
    bool mAdjustingScrollBars = false;
    QPointer<FXPicturePaneScrollBar> mHorizontalBar;
    QPointer<FXPicturePaneScrollBar> mVerticalBar;
    int mMode = Pan;
    FXAnnotationLayer mLayer;
    QPoint mPrevious{-1, -1};
    QImage mPasteTool;
    QImage mPastePicture;
    int mPasteNum = 1;
    CursorHandler mCursorHandler;
    QPointer<FXPicturePaneEditor> mEditor;
    bool mOpened = false;
    QImage mBackground;
    const FXStyle* mBackgroundStyle = nullptr;
};
