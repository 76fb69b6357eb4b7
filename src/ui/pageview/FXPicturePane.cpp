/*
 * Turns the page in mImage into the scaled and turned mTransformed and paints it with its marks,
 * the stamp preview and a border, or paints the message when there is no picture. mTransformed is
 * a cache: setting it to null makes PrepareImage build it again at the next paint. Marks are never
 * drawn into it; mLayer supplies them at the same size and rotation. The anchor is an offset from
 * the centred position and is brought into range by ValidateAnchor before drawing.
 */
#include "FXPicturePane.h"

#include "FXPicturePaneEditor.h"
#include "PictureTools.h"
#include "platform/RuntimeException.h"
#include "ui/foundation/FXGradients.h"
#include "ui/foundation/FXStyle.h"

#include <QPainter>

#include <cmath>

namespace {

// A page's size in points, one pane pixel a point at scale 1; the dots per metre go back to
// the dots per inch that the file holds.
int Points(int pixels, int dotsPerMetre) {
    // 8031 dots per metre give 203.99, rounded to 204.0 dpi, so 1728 pixels become 609 points. A
    // page without a resolution counts one point per pixel.
    const double dpi = std::round(dotsPerMetre * 0.0254 * 10) / 10;
    return dpi > 0 ? int(pixels * 72 / dpi) : pixels;
}

} // namespace

FXPicturePane::FXPicturePane(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the background before a paint, so PaintContent has to cover the whole
    // pane, which the gradient does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

FXPicturePane::~FXPicturePane() {
    SetEditor(nullptr);
    SetHorizontalScrollBar(nullptr);
    SetVerticalScrollBar(nullptr);
}

QImage FXPicturePane::Image() const {
    return mImage;
}

void FXPicturePane::SetImage(const QImage& page) {
    // Marks of the previous page would otherwise be stretched over the new one.
    mLayer.Clear();
    ShowPage(page);
}

void FXPicturePane::SetContent(const QImage& page, const QImage& layer) {
    mLayer.SetLayer(layer);
    ShowPage(page);
}

void FXPicturePane::ShowPage(const QImage& page) {
    mImage = page;
    mTransformed = QImage();
    // Each page starts at its top, and the bars take its range at once, not at the next paint.
    ScrollToTop();
    PrepareImage();
    update();
    ManageScrollbars();
}

QString FXPicturePane::Message() const {
    return mMessage;
}

void FXPicturePane::SetMessage(const QString& message) {
    mMessage = message;
    mImage = QImage();
    mTransformed = QImage();
    // The message appears at once, even while BlockRepaints is set.
    RedrawNow();
}

double FXPicturePane::Scale() const {
    return mScale;
}

// Negative values are the fit rules FitPage, FitWidth and FitHeight, so only 0 is refused here.
void FXPicturePane::SetScale(double scale) {
    if (scale == 0)
        throw RuntimeException(QStringLiteral("Invalid scale: ") + QString::number(scale));
    mScale = scale;
    mActualScale = 0;
    mTransformed = QImage();
    update();
}

double FXPicturePane::ActualScale() const {
    // The zoom controls ask right after a change of scale, before the page is drawn anew.
    if (mImage.isNull() || mImage.width() < 1 || mImage.height() < 1)
        return mActualScale;
    return ScaleFor(mImage);
}

// The sides swap for a quarter turn. A page of 612 x 792 points in a pane of 306 x 792 fits at
// min(0.5, 1) = 0.5; turned by 90 degrees it fits at 306 / 792, about 0.39. Sides are at least 1,
// which keeps the divisions from dividing by zero.
double FXPicturePane::ScaleFor(const QImage& page) const {
    const int wPt = Points(page.width(), page.dotsPerMeterX());
    const int hPt = Points(page.height(), page.dotsPerMeterY());
    const bool sideways = mRotation == 90 || mRotation == 270;
    const double dw = std::max(sideways ? hPt : wPt, 1);
    const double dh = std::max(sideways ? wPt : hPt, 1);
    const double fw = width() - InsetLeft - InsetRight;
    const double fh = height() - InsetTop - InsetBottom;
    double scale = mScale;
    if (mScale == FitPage)
        scale = std::min(fw / dw, fh / dh);
    else if (mScale == FitWidth)
        scale = fw / dw;
    else if (mScale == FitHeight)
        scale = fh / dh;
    // A pane no larger than its insets still shows a page of one pixel.
    return std::max(scale, 0.0);
}

int FXPicturePane::Rotation() const {
    return mRotation;
}

// Only a square page at a fixed factor keeps its picture, which RotateContent then turns.
// Otherwise the picture is dropped and built anew, since under a fit rule the swapped sides can
// change the scale.
void FXPicturePane::RotateRight() {
    mRotation = (mRotation + 90) % 360;
    if (mScale < 0 || mImage.isNull() || mImage.width() != mImage.height())
        mTransformed = QImage();
    RotateContent(90);
}

void FXPicturePane::RotateLeft() {
    // Adding 270 rather than subtracting 90 keeps the angle in 0 to 270; in C++ the remainder of a
    // negative number would be negative.
    mRotation = (mRotation + 270) % 360;
    if (mScale < 0 || mImage.isNull() || mImage.width() != mImage.height())
        mTransformed = QImage();
    RotateContent(-90);
}

// A half turn leaves width and height as they are, so the scale still holds and the existing
// picture can be turned.
void FXPicturePane::Rotate180() {
    mRotation = (mRotation + 180) % 360;
    RotateContent(180);
}

void FXPicturePane::RotateContent(int degrees) {
    // The kept marks stay in the page's orientation; only their shown form turns, with the page.
    mLayer.DropUndo();
    // The added 4 makes left turns positive: -90 becomes 3 quarter turns, 180 becomes 2.
    if (!mTransformed.isNull())
        mTransformed = PictureTools::Rotate(mTransformed, ((degrees / 90) + 4) % 4);
    update();
}

void FXPicturePane::Reset() {
    mScale = FitPage;
    mActualScale = 0;
    mRotation = 0;
    ScrollToTop();
}

void FXPicturePane::ScrollToTop() {
    // Centred across; the drawing brings the anchor back to the page's top edge.
    mAnchorX = 0;
    mAnchorY = 100000;
}

QImage FXPicturePane::TransformedImage() const {
    return mTransformed;
}

// For a page 1000 high in a pane 400 high the centred top is at -300, and an anchor of 300 brings
// the page's top edge to 0.
QPoint FXPicturePane::TopLeftOffset() const {
    if (mTransformed.isNull())
        return {0, 0};
    return {int((width() - mTransformed.width()) / 2.0 + mAnchorX),
            int((height() - mTransformed.height()) / 2.0 + mAnchorY)};
}

// A fixed factor does not depend on the pane, while a fit rule needs a new picture after a resize.
// The call also records the present size, so asking twice after a resize gives true the second
// time; PrepareImage must rebuild straight after a false answer.
bool FXPicturePane::TransformedImageValid() {
    bool valid = !mTransformed.isNull() && (mScale > 0 || (width() == mLastWidth && height() == mLastHeight));
    mLastWidth = width();
    mLastHeight = height();
    return valid;
}

void FXPicturePane::PrepareImage() {
    if (mImage.isNull() || TransformedImageValid())
        return;
    if (mImage.width() < 1 || mImage.height() < 1)
        return;
    const int wPt = Points(mImage.width(), mImage.dotsPerMeterX());
    const int hPt = Points(mImage.height(), mImage.dotsPerMeterY());
    mActualScale = ScaleFor(mImage);
    // Scaled in the page's own orientation and turned afterwards, so width and height are not
    // swapped here.
    mTransformed = PictureTools::StretchSmooth(mImage, int(wPt * mActualScale), int(hPt * mActualScale));
    if (mRotation != 0)
        mTransformed = PictureTools::Rotate(mTransformed, mRotation / 90);
}

bool FXPicturePane::Zoomable() const {
    return !mTransformed.isNull() && mActualScale < MaximumScale;
}

// The weights add up to 255, so black gives 0 and white 255. Pure red gives 28 and gets white,
// pure green gives 150 and gets black.
QColor FXPicturePane::ContrastColor(QColor colour) {
    const int sum = colour.red() * 28 / 255 + colour.green() * 150 / 255 + colour.blue() * 77 / 255;
    return sum < 128 ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QFont FXPicturePane::PaneFont() const {
    QFont pane = font();
    if (!TextFont.isEmpty())
        pane.setFamily(TextFont);
    if (TextSize > 0)
        pane.setPointSize(TextSize);
    return pane;
}

void FXPicturePane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        emit Open();
    }
}

void FXPicturePane::paintEvent(QPaintEvent*) {
    if (BlockRepaints)
        return;
    PrepareImage();
    QPainter painter(this);
    PaintContent(painter);
}

void FXPicturePane::RedrawNow() {
    // Drawn at once, without building the displayed page, so that strokes follow the pointer.
    const bool blocked = BlockRepaints;
    // Lifted for this one redraw, since paintEvent would otherwise return without drawing, and put
    // back below to what the caller had set.
    BlockRepaints = false;
    if (isVisible()) {
        repaint();
    } else {
        // A hidden pane gets no paint event, so the anchor and the scroll bars are brought up to
        // date here instead.
        ValidateAnchor();
        ManageScrollbars();
    }
    BlockRepaints = blocked;
}

void FXPicturePane::PaintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Must come before TopLeftOffset is used: ScrollToTop leaves an anchor of 100000, which would
    // place the page far outside the pane.
    ValidateAnchor();
    painter.setFont(PaneFont());
    const FXStyle& style = FXStyle::Current();
    // Made again only when the pane's size or the style changes: panning redraws at once.
    if (mBackground.size() != size() || mBackgroundStyle != &style) {
        mBackground = FXGradients::CreateGradient(width(), height(), style.GradientStyle, true);
        mBackgroundStyle = &style;
    }
    painter.drawImage(0, 0, mBackground);
    if (!mTransformed.isNull()) {
        const QPoint at = TopLeftOffset();
        painter.drawImage(at, mTransformed);
        // Asked for at the picture's exact size and turn, so both can be drawn at the same point.
        const QImage& marks = mLayer.Shown(mTransformed.size(), mRotation);
        if (!marks.isNull())
            painter.drawImage(at, marks);
        // The preview stands where the stamp will land.
        if (!mPastePicture.isNull())
            painter.drawImage(
                at + FXAnnotationLayer::Inside(mPrevious - at, mPastePicture.size(), mTransformed.size()),
                FXAnnotationLayer::FromStored(mPastePicture));
        if (HasPictureBorder) {
            painter.setPen(QColor(102, 102, 102));
            painter.setBrush(Qt::NoBrush);
            // A one-pixel pen draws the right and bottom lines just outside the rectangle; the -1
            // keeps them on the page's last pixels.
            painter.drawRect(QRect(at, mTransformed.size()).adjusted(0, 0, -1, -1));
        }
    } else {
        const QFontMetrics metrics = painter.fontMetrics();
        const int x = (width() - metrics.horizontalAdvance(mMessage)) / 2;
        const int y = (height() - metrics.ascent()) / 2 + metrics.ascent();
        painter.setPen(style.TextEmbossColor);
        // The emboss goes first and one pixel lower, so the message itself covers all but its
        // lower edge.
        painter.drawText(x, y + 1, mMessage);
        painter.setPen(ContrastColor(BackColor));
        painter.drawText(x, y, mMessage);
    }
    // Emitted after the pane's own drawing, so a directly connected handler paints on top. The
    // painter is valid only during this call.
    emit Paint(painter);
    ManageScrollbars();
}
