/*
 * Holds a page's marks in two forms: mKept in the page's own orientation and mShown scaled and
 * turned for the display. Each drawing method goes through Begin, which hands out mShown and sets
 * mShownChanged; Sync later turns the result back into mKept. Code that reads or replaces mKept
 * therefore has to call Sync or clear the flag first. EndGesture separates gestures, so that the
 * next mark takes a new undo copy.
 */
#include "FXAnnotationLayer.h"

#include "PictureTools.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace {

constexpr QImage::Format LayerFormat = QImage::Format_ARGB32_Premultiplied;

// A new QImage holds uninitialised pixels, so the fill is required.
QImage Blank(QSize size) {
    QImage layer(size, LayerFormat);
    layer.fill(Qt::transparent);
    return layer;
}

// A display of 800 x 600 turned by 90 degrees belongs to a layer of 600 x 800.
QSize Unturned(QSize size, int rotation) {
    return rotation == 90 || rotation == 270 ? size.transposed() : size;
}

} // namespace

// Tells whether a layer exists, not whether it has visible marks: one erased completely still
// counts as present.
bool FXAnnotationLayer::IsEmpty() const {
    return mKept.isNull() && mShown.isNull();
}

QImage FXAnnotationLayer::Layer() const {
    Sync();
    if (mKept.isNull())
        return {};
    QImage stored(mKept.size(), QImage::Format_RGB32);
    stored.fill(Qt::white);
    QPainter painter(&stored);
    painter.drawImage(0, 0, mKept);
    return stored;
}

void FXAnnotationLayer::SetLayer(const QImage& layer) {
    mKept = layer.isNull() ? QImage() : FromStored(layer);
    mShown = QImage();
    // If the flag stayed set, the next Sync would overwrite the new layer with the null mShown.
    mShownChanged = false;
    DropUndo();
}

void FXAnnotationLayer::Clear() {
    SetLayer({});
}

const QImage& FXAnnotationLayer::Shown(QSize size, int rotation) {
    if (!mShown.isNull() && mShown.size() == size && mShownRotation == rotation)
        return mShown;
    // Strokes not yet in mKept must get there before mShown is rebuilt from it, or they would be
    // lost on a zoom or turn.
    Sync();
    if (mKept.isNull()) {
        mShown = QImage();
        return mShown;
    }
    // The stretch comes before the turn, so its target is the size in the page's orientation.
    const QSize unturned = Unturned(size, rotation);
    mShown = PictureTools::Rotate(PictureTools::StretchExact(mKept, unturned.width(), unturned.height()),
                                  rotation / 90);
    mShownRotation = rotation;
    return mShown;
}

QImage& FXAnnotationLayer::Begin(QSize size, int rotation) {
    if (IsEmpty())
        mKept = Blank(Unturned(size, rotation));
    Shown(size, rotation);
    if (!mUndoStarted) {
        // mKept may still lack the previous gesture's strokes; without the Sync, undoing this
        // gesture would take those away as well. For the first marks the copy is a blank layer,
        // not a null one.
        Sync();
        mUndo = mKept.copy();
        mHaveUndo = true;
        mUndoStarted = true;
    }
    // Marks go into the shown form; the kept one follows it when it is next asked for.
    mShownChanged = true;
    return mShown;
}

void FXAnnotationLayer::FillPolygon(QSize size, int rotation, const QPolygon& polygon, QColor colour) {
    QImage& layer = Begin(size, rotation);
    QPainter painter(&layer);
    // Source mode replaces pixels instead of blending, which is what lets the transparent ink
    // erase; blended over the layer it would change nothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Every pixel takes exactly the colour; white removes marks.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QColor ink = colour == QColor(Qt::white) ? QColor(Qt::transparent) : colour;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(polygon);
}

void FXAnnotationLayer::Stamp(QSize size, int rotation, QPoint at, const QImage& stamp) {
    QImage& layer = Begin(size, rotation);
    QPainter painter(&layer);
    painter.drawImage(Inside(at, stamp.size(), layer.size()), FromStored(stamp));
}

void FXAnnotationLayer::DrawText(QSize size, int rotation, QPoint baseline, const QString& text,
                                 const QFont& font, QColor colour) {
    QImage& layer = Begin(size, rotation);
    if (text.isEmpty())
        return;
    QFont bold = font;
    bold.setBold(true);
    // Black and white only: no grey edge pixels, so the text's colour stays exact.
    bold.setStyleStrategy(QFont::NoAntialias);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(bold);
    painter.setPen(colour);
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.lineSpacing();
    const QStringList lines = QString(text).replace(QChar(u'\r'), QChar(u'\n')).split(QChar(u'\n'));
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Inside works with a top-left corner while text is placed by its baseline, so the ascent is
    // taken off before and added back after.
    const QPoint ascent(0, metrics.ascent());
    // The last line counts with its height, the others with the line spacing: two lines with
    // spacing 15 and height 14 need 29.
    const QSize mark(widest, (int(lines.size()) - 1) * lineHeight + metrics.height());
    const QPoint first = Inside(baseline - ascent, mark, layer.size()) + ascent;
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(first + QPoint(0, i * lineHeight), lines[i]);
}

// Without this call the next gesture would share the undo copy, and one undo would take back both.
void FXAnnotationLayer::EndGesture() {
    mUndoStarted = false;
}

bool FXAnnotationLayer::HaveUndo() const {
    return mHaveUndo;
}

void FXAnnotationLayer::PerformUndo() {
    if (!mHaveUndo || IsEmpty())
        return;
    // The latest strokes must be in mKept before the swap, and the cleared flag keeps them from
    // overwriting the restored layer afterwards.
    Sync();
    std::swap(mKept, mUndo);
    mShown = QImage();
    mUndoStarted = false;
}

void FXAnnotationLayer::DropUndo() {
    mUndo = QImage();
    mHaveUndo = false;
    mUndoStarted = false;
}

QImage FXAnnotationLayer::Merge(const QImage& page) const {
    QImage merged = page.convertToFormat(QImage::Format_RGB32);
    Sync();
    if (!mKept.isNull()) {
        QPainter painter(&merged);
        painter.drawImage(0, 0, PictureTools::StretchExact(mKept, merged.width(), merged.height()));
    }
    return merged;
}

// Only opaque pure white is cleared; a near white such as 0xfffefefe stays a mark. Writing through
// scanLine detaches the copy, so the caller's picture does not change.
QImage FXAnnotationLayer::FromStored(const QImage& layer) {
    QImage marks = layer.convertToFormat(LayerFormat);
    for (int y = 0; y < marks.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(marks.scanLine(y));
        for (int x = 0; x < marks.width(); ++x)
            if (row[x] == 0xffffffffu)
                row[x] = 0;
    }
    return marks;
}

// On a page 800 wide, a mark 50 wide at x 780 moves to 750; one 900 wide gets 800 - 900 = -100,
// raised to 0.
QPoint FXAnnotationLayer::Inside(QPoint at, QSize mark, QSize size) {
    // A mark larger than the page keeps its top-left corner on the page.
    return {std::max(0, std::min(at.x(), size.width() - mark.width())),
            std::max(0, std::min(at.y(), size.height() - mark.height()))};
}

void FXAnnotationLayer::Sync() const {
    if (!mShownChanged)
        return;
    // Completes the full circle: marks shown at 90 degrees take three more quarter turns. The kept
    // layer takes on the size they were drawn at.
    mKept = PictureTools::Rotate(mShown, (360 - mShownRotation) / 90);
    mShownChanged = false;
}
