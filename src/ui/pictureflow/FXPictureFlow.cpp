/*
 * Keeps a row of captioned pictures with one current item, shows it on a canvas above a scroll
 * bar, and lets clicks, arrow keys, the bar and drops change it. Files to append are read one at a
 * time by a worker and join the items in the order they were asked for. Changes to the items or
 * the current index go through Synchronize, which brings the bar into line and asks for a repaint;
 * the bar's own moves come back through BarMoved. A paint places the nine items around the current
 * one in the layout's squares, has the cache make their pictures, then draws from the outside in
 * and records where each landed for later clicks.
 */
#include "FXPictureFlow.h"

#include "FXFlowFileReader.h"
#include "FXPictureFlowCanvas.h"

#include "base/FXWorker.h"
#include "platform/DebugLog.h"
#include "ui/foundation/FXGradients.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

#include <array>
#include <memory>

namespace {

// Both resizeEvent and ReadNext subtract this from the widget's height, so the cell given to the
// file reader matches the canvas's middle square.
constexpr int kBarHeight = 15;
// Enough for many frames of a full row at any usual size: a strip 650 pixels wide takes
// under 2 MB of pictures a frame.
constexpr qsizetype kCacheBytes = qsizetype(16) << 20;
// Milliseconds without a further resize before the row and background are made anew.
constexpr int kResizeSettleMs = 200;
// Outermost pair first and the middle last, so that each slot covers those further out.
constexpr std::array kPaintOrder{0, 8, 1, 7, 2, 6, 3, 5, 4};
// The middle first, then outward: the picture on top answers first.
constexpr std::array kHitOrder{4, 3, 5, 2, 6, 1, 7, 0, 8};

} // namespace

FXPictureFlow::FXPictureFlow(QWidget* parent)
    : QWidget(parent), mCanvas(new FXPictureFlowCanvas(*this)),
      mScrollBar(new QScrollBar(Qt::Horizontal, this)), mCache(kCacheBytes) {
    // Keyboard focus goes to the scroll bar instead, which is why its key presses are filtered in
    // eventFilter.
    setFocusPolicy(Qt::NoFocus);
    mScrollBar->setSingleStep(1);
    mScrollBar->setPageStep(1);
    mScrollBar->setTracking(true);
    mScrollBar->setFocusPolicy(Qt::StrongFocus);
    // An empty strip has nothing to scroll through.
    mScrollBar->setRange(0, 0);
    mScrollBar->setEnabled(false);
    mScrollBar->installEventFilter(this);
    connect(mScrollBar, &QScrollBar::valueChanged, this, &FXPictureFlow::BarMoved);
    mResizeEnd.setSingleShot(true);
    mResizeEnd.setInterval(kResizeSettleMs);
    connect(&mResizeEnd, &QTimer::timeout, this, [this] {
        ComputeLayout();
        Repaint();
    });
    resize(325, 250);
}

// The completion in ReadNext uses mReader, mReads and the items, so the work is ended while they
// still exist.
FXPictureFlow::~FXPictureFlow() {
    FXWorker::EndWork(this);
}

QWidget* FXPictureFlow::Canvas() const {
    return mCanvas;
}

// The file's name becomes the caption, yet the read counts as uncaptioned, so a fax page keeps its
// pixels. The overload below counts as captioned even when its caption is empty.
void FXPictureFlow::AppendFile(const QString& path, Appended done) {
    ReadFile(path, FXFlowFileReader::Caption(path), false, std::move(done));
}

void FXPictureFlow::AppendFile(const QString& path, const QString& caption, Appended done) {
    ReadFile(path, caption, true, std::move(done));
}

void FXPictureFlow::ReadFile(const QString& path, const QString& caption, bool captioned, Appended done) {
    mReads.append({path, caption, captioned, std::move(done), {}});
    ReadNext();
}

// Moves the queue on. Ready pictures at its head become items at once; the first file reached is
// handed to the worker, and whatever stands behind it waits. While a read runs this does nothing,
// so it may be called after any change to the queue.
void FXPictureFlow::ReadNext() {
    while (!mReader && !mReads.isEmpty() && !mReads.first().picture.isNull()) {
        const Read appended = mReads.takeFirst();
        AddItem(appended.picture, appended.caption);
    }
    if (mReader || mReads.isEmpty())
        return;
    const Read& read = mReads.first();
    // A page is never needed larger than the middle square of the strip's present size.
    const QSize canvas(width(), qMax(0, height() - kBarHeight));
    // At the strip's first size of 325 by 250 the canvas is 325 by 235 and the cell 188 by 188.
    const QSize cell = FXFlowLayout::Squares(canvas).at(FXFlowLayout::Middle).size();
    auto picture = std::make_shared<QImage>();
    // The worker works on copies of the path and flag and on a shared picture, because the queue
    // belongs to this thread and RemoveAll may clear it meanwhile.
    mReader = FXWorker::Start(
        this,
        [picture, path = read.path, captioned = read.captioned, cell] {
            *picture = FXFlowFileReader::ForAppending(path, captioned, cell);
        },
        [this, picture](const std::exception_ptr& failure) {
            // Cleared first, since ReadNext returns at once while a reader is set. The entry
            // stayed at the head of the queue during the read, which is how Append knows to wait
            // behind it.
            mReader = nullptr;
            const Read read = mReads.takeFirst();
            if (!failure)
                AddItem(*picture, read.caption);
            ReadNext();
            // By now the item is in place and the next read may already be running. The answer is
            // false both for a failed read and for a null picture, such as that of a name the
            // reader does not pass.
            if (read.done)
                read.done(!failure && !picture->isNull());
            // Comes last, so that a file that fails neither holds up those behind it nor keeps
            // done from being called.
            FXWorker::Raise(failure);
        });
}

void FXPictureFlow::Append(const QImage& picture, const QString& caption) {
    if (picture.isNull())
        return;
    // With files still queued the picture lines up behind them; added directly, it would overtake
    // pictures asked for earlier.
    if (!mReads.isEmpty()) {
        mReads.append({{}, caption, false, {}, picture});
        return;
    }
    AddItem(picture, caption);
}

void FXPictureFlow::AddItem(const QImage& picture, const QString& caption) {
    if (picture.isNull())
        return;
    // The id names the item in the cache. An index would not do, as it shifts with every insertion
    // or removal before it.
    mItems.append({picture, caption, mNextId++});
    mCurrent = Count() - 1;
    // The first item has index 0, where the bar of an empty strip already stands, so no difference
    // would show and ValueChanged has to be forced.
    Synchronize(Count() == 1);
    platform::DebugLog::Write(
        QStringLiteral("FXPictureFlow.Append x/y=%1x%2").arg(picture.width()).arg(picture.height()));
}

// Reads on the calling thread, without regard to queued files. A null picture leaves the strip as
// it was.
void FXPictureFlow::InsertFile(int index, const QString& path) {
    Insert(index, FXFlowFileReader::ForInserting(path), FXFlowFileReader::Caption(path));
}

void FXPictureFlow::Insert(int index, const QImage& picture, const QString& caption) {
    if (picture.isNull())
        return;
    // Out-of-range positions go to the nearer end: with three items, -5 inserts at 0 and 99 at 3,
    // behind the last.
    const int position = qBound(0, index, Count());
    mItems.insert(position, {picture, caption, mNextId++});
    mCurrent = position;
    Synchronize(false);
}

void FXPictureFlow::Remove(int index) {
    if (index < 0 || index >= Count())
        return;
    // Must precede the removal, after which the index names another item or none.
    mCache.Forget(mItems.at(index).id);
    mItems.removeAt(index);
    Synchronize(true);
}

void FXPictureFlow::RemoveAll() {
    // A cancelled read's picture is dropped with its completion.
    FXWorker::CancelWork(this);
    // Without this ReadNext would take the cancelled read for a running one and start no other.
    // The done callbacks of reads still waiting are dropped uncalled.
    mReader = nullptr;
    mReads.clear();
    mItems.clear();
    mCache.Clear();
    Synchronize(true);
}

QString FXPictureFlow::Caption() const {
    return mCurrent >= 0 ? mItems.at(mCurrent).caption : QString();
}

void FXPictureFlow::SetCaption(const QString& caption) {
    if (mCurrent < 0)
        return;
    mItems[mCurrent].caption = caption;
    Repaint();
}

QImage FXPictureFlow::Image() const {
    return mCurrent >= 0 ? mItems.at(mCurrent).picture : QImage();
}

void FXPictureFlow::SetValue(int value) {
    if (value < 0 || value >= Count() || value == mCurrent)
        return;
    mCurrent = value;
    Synchronize(false);
}

// Clamps the current index to the items, giving -1 for an empty strip, and sets the bar to it.
// ValueChanged is emitted when the bar had to be moved or when force is set, for changes the bar's
// value may not reveal: removing the last of three items while it is current lowers the index to
// 1, and setRange has by then already pulled the bar there.
void FXPictureFlow::Synchronize(bool force) {
    mCurrent = qMin(mCurrent, Count() - 1);
    // The bar reports its own changes at once; they are the strip's, not the user's.
    mMovingBar = true;
    mScrollBar->setRange(0, qMax(0, Count() - 1));
    mScrollBar->setEnabled(Count() > 0);
    if (Count() > 0 && mScrollBar->value() != mCurrent) {
        mScrollBar->setValue(mCurrent);
        force = true;
    }
    mMovingBar = false;
    if (force)
        emit ValueChanged();
    Repaint();
}

void FXPictureFlow::BarMoved(int value) {
    if (mMovingBar)
        return;
    mCurrent = value;
    Repaint();
}

void FXPictureFlow::Repaint() {
    mCanvas->update();
}

// Replaces only the squares; each slot's drawn rectangle stays that of the last paint until the
// next one, so clicks keep matching what is on screen.
void FXPictureFlow::ComputeLayout() {
    const QList<QRect> squares = FXFlowLayout::Squares(mCanvas->size());
    mSlots.resize(FXFlowLayout::SlotCount);
    for (int k = 0; k < FXFlowLayout::SlotCount; ++k)
        mSlots[k].square = squares.at(k);
    MakeBackground();
}

void FXPictureFlow::MakeBackground() {
    const QSize size = mCanvas->size();
    if (mGradient) {
        mBackground = CreateGradient(size.width(), size.height(),
                                     {{0.0, QColor(0xD0, 0xD0, 0xD0)}, {1.0, Qt::black}}, true)
                          .convertToFormat(QImage::Format_RGB32);
    } else {
        mBackground = QImage(size, QImage::Format_RGB32);
        mBackground.fill(mBackColor1);
    }
    // Reflections kept over the earlier background are not drawn again.
    ++mBackgroundId;
}

QImage FXPictureFlow::CreateGradient(int width, int height, const FXGradientStyle& stops, bool vertical) {
    return FXGradients::CreateGradient(width, height, stops, vertical);
}

QImage FXPictureFlow::CreateGradientRound(int width, int height, const FXGradientStyle& stops, bool vertical,
                                          int ovalWidth, int ovalHeight) {
    return FXGradients::Rounded(CreateGradient(width, height, stops, vertical), ovalWidth, ovalHeight);
}

QImage FXPictureFlow::CreateRadialGradient(int width, int height, const FXGradientStyle& stops) {
    return FXGradients::CreateRadialGradient(width, height, stops);
}

QImage FXPictureFlow::CreateRadialGradientRound(int width, int height, const FXGradientStyle& stops,
                                                int ovalWidth, int ovalHeight) {
    return FXGradients::Rounded(CreateRadialGradient(width, height, stops), ovalWidth, ovalHeight);
}

void FXPictureFlow::resizeEvent(QResizeEvent*) {
    mCanvas->setGeometry(0, 0, width(), qMax(0, height() - kBarHeight));
    mScrollBar->setGeometry(0, qMax(0, height() - kBarHeight), width(), kBarHeight);
    if (mLiveResize || !isVisible()) {
        ComputeLayout();
        Repaint();
    } else {
        // Until the resize ends, paints use the row and background of the earlier size.
        mResizeEnd.start();
    }
}

void FXPictureFlow::PaintCanvas(QPainter& painter) {
    if (mSlots.isEmpty())
        ComputeLayout();
    // Between a resize and its layout the earlier background is drawn as it is.
    if (mBackground.size() != mCanvas->size())
        painter.fillRect(mCanvas->rect(), mBackColor1);
    painter.drawImage(0, 0, mBackground);
    if (!mMessage.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(mCanvas->width() / 2, mCanvas->height() - 20, mMessage);
    }
    if (mItems.isEmpty())
        return;
    // Every item in view needs its middle-sized picture, from which its slot's is scaled.
    QList<FXFlowPictureCache::Wanted> middles;
    QList<FXFlowPictureCache::Drawn> drawn;
    for (int slot = 0; slot < FXFlowLayout::SlotCount; ++slot) {
        // The current item sits in the middle slot: with item 1 current, slot 3 shows item 0 and
        // slots 0 to 2 stay empty.
        const int index = mCurrent + slot - FXFlowLayout::Middle;
        if (index < 0 || index >= Count())
            continue;
        const Item& item = mItems.at(index);
        const QSize largest = Placed(mSlots.at(FXFlowLayout::Middle).square, item.picture.size()).size();
        const QRect placed = Placed(mSlots.at(slot).square, item.picture.size());
        // A very flat or narrow picture can shrink to nothing: 1000 by 1 in a square of 188 gets a
        // height of 0 and is left out.
        if (!largest.isEmpty() && !placed.isEmpty()) {
            middles.append({item.id, item.picture, largest});
            drawn.append({item.id, placed.size(), largest, BandBelow(placed)});
        }
    }
    // The order matters: PrepareDrawn scales from the middle-sized pictures that Prepare has just
    // kept, and passes over items without one.
    mCache.Prepare(middles);
    mCache.PrepareDrawn(drawn, mReflection, mBackgroundId, mBackground);
    for (const int slot : kPaintOrder)
        PaintSlot(painter, slot);
}

void FXPictureFlow::PaintSlot(QPainter& painter, int slot) {
    const int index = mCurrent + slot - FXFlowLayout::Middle;
    if (index < 0 || index >= Count())
        return;
    const Item& item = mItems.at(index);
    const QRect drawn = Placed(mSlots.at(slot).square, item.picture.size());
    // Recorded even when empty, since ChooseSlot tests clicks against it.
    mSlots[slot].drawn = drawn;
    if (drawn.width() <= 0 || drawn.height() <= 0)
        return;
    const QSize largest = Placed(mSlots.at(FXFlowLayout::Middle).square, item.picture.size()).size();
    // Usually found ready from the preparation; anything not kept, such as a picture too large for
    // the cache, is made here.
    const QImage picture = mCache.Picture(item.id, item.picture, drawn.size(), largest);
    painter.drawImage(drawn.topLeft(), picture);
    const int band = BandBelow(drawn);
    if (mReflection > 0 && band > 0) {
        // The band starts on the first row below the picture and is opaque, with the background
        // already in it, so it also covers the outer pictures it overlaps.
        painter.drawImage(drawn.left(), drawn.top() + drawn.height(),
                          mCache.Reflection(item.id, picture, band, mReflection, mBackgroundId, mBackground));
    }
    if (slot == FXFlowLayout::Middle && !item.caption.isEmpty()) {
        QFont font = mCanvas->font();
        if (!mCaptionFont.isEmpty())
            font.setFamily(mCaptionFont);
        if (mCaptionSize > 0)
            font.setPixelSize(mCaptionSize);
        const QFontMetrics metrics(font);
        painter.setFont(font);
        painter.setPen(mCaptionColor);
        // A caption wider than the canvas gets a negative x and is cut equally at both sides. Its
        // height follows the square rather than the picture, so it does not jump between wide and
        // tall items.
        const int x = (mCanvas->width() - metrics.horizontalAdvance(item.caption)) / 2;
        const QRect square = mSlots.at(slot).square;
        painter.drawText(x, square.top() + square.height() + metrics.height() + 3, item.caption);
    }
}

// Rows from the picture's lower edge to the canvas's; zero or less when none are left. On a canvas
// 235 high the middle square ends at 199, leaving 36.
int FXPictureFlow::BandBelow(const QRect& drawn) const {
    return mCanvas->height() - (drawn.top() + drawn.height());
}

// Fits a picture into its square. In a square of 188, one of 400 by 200 becomes 188 by 94 on the
// bottom edge, and one of 200 by 400 becomes 94 by 188, moved 47 to the right. Square pictures,
// and all pictures when the aspect ratio is not kept, fill the square. The divisor is the longer
// side, so it is above zero.
QRect FXPictureFlow::Placed(const QRect& square, const QSize& picture) const {
    QRect drawn = square;
    if (mAspectRatio && picture.height() < picture.width()) {
        // Wide: across the square's width, standing on its bottom edge.
        const int height =
            static_cast<int>(static_cast<double>(picture.height()) / picture.width() * square.height());
        drawn.setTop(square.top() + square.height() - height);
        drawn.setHeight(height);
    } else if (mAspectRatio && picture.height() > picture.width()) {
        // Tall: across the square's height, centred across it.
        const int width =
            static_cast<int>(static_cast<double>(picture.width()) / picture.height() * square.width());
        drawn.moveLeft(static_cast<int>(square.left() + (square.width() - width) / 2.0));
        drawn.setWidth(width);
    }
    return drawn;
}

void FXPictureFlow::ChooseAt(const QPoint& point) {
    if (mSlots.isEmpty())
        ComputeLayout();
    if (mItems.isEmpty())
        return;
    for (const int slot : kHitOrder)
        if (ChooseSlot(slot, point))
            return;
}

// A slot not painted yet has a null rectangle and does not answer. The index check is needed as
// well, because a slot that lost its item keeps the rectangle of an earlier paint.
bool FXPictureFlow::ChooseSlot(int slot, const QPoint& point) {
    const int index = mCurrent + slot - FXFlowLayout::Middle;
    const QRect drawn = mSlots.at(slot).drawn;
    if (index < 0 || index >= Count() || drawn.isNull())
        return false;
    // Both far edges count: a picture drawn W pixels wide answers on W + 1 columns.
    if (point.x() < drawn.left() || point.x() > drawn.left() + drawn.width() || point.y() < drawn.top() ||
        point.y() > drawn.top() + drawn.height())
        return false;
    mCurrent = index;
    Synchronize(false);
    return true;
}

bool FXPictureFlow::Step(int key) {
    int target;
    if (key == Qt::Key_Right)
        target = qMin(mCurrent + 1, Count() - 1);
    else if (key == Qt::Key_Left)
        target = qMax(0, mCurrent - 1);
    else
        return false;
    if (target != mCurrent) {
        mCurrent = target;
        Synchronize(false);
    }
    // True at either end of the row too, so the key is used up and does not reach the bar.
    return true;
}

bool FXPictureFlow::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys step through the items here rather than move the bar, which would not
    // tell the owner.
    if (watched == mScrollBar && event->type() == QEvent::KeyPress &&
        Step(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool FXPictureFlow::Accepts(const QMimeData* data) const {
    if (!mAllowDrop || !data)
        return false;
    return (data->hasUrls() && !data->urls().isEmpty() && data->urls().constFirst().isLocalFile()) ||
           data->hasImage();
}

void FXPictureFlow::Drop(const QMimeData* data) {
    if (!Accepts(data))
        return;
    // Only the first of several dragged files is looked at.
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().constFirst().isLocalFile())
        AppendFile(data->urls().constFirst().toLocalFile());
    else
        Append(qvariant_cast<QImage>(data->imageData()), QString());
}

void FXPictureFlow::SetAllowDrop(bool allow) {
    mAllowDrop = allow;
    mCanvas->setAcceptDrops(allow);
}

void FXPictureFlow::SetAspectRatio(bool keep) {
    if (keep == mAspectRatio)
        return;
    // Needs no new layout and no clearing of the cache: Placed is worked out at each paint, and
    // kept pictures are found by their size.
    mAspectRatio = keep;
    Repaint();
}

void FXPictureFlow::SetBackColor1(const QColor& colour) {
    mBackColor1 = colour;
    MakeBackground();
    Repaint();
}

void FXPictureFlow::SetBackColor2(const QColor& colour) {
    mBackColor2 = colour;
    if (mGradient) {
        MakeBackground();
        Repaint();
    }
}

void FXPictureFlow::SetCaptionColor(const QColor& colour) {
    if (colour == mCaptionColor)
        return;
    mCaptionColor = colour;
    Repaint();
}

void FXPictureFlow::SetCaptionFont(const QString& family) {
    if (family.compare(mCaptionFont, Qt::CaseInsensitive) == 0)
        return;
    mCaptionFont = family;
    Repaint();
}

void FXPictureFlow::SetCaptionSize(int pixels) {
    if (pixels == mCaptionSize)
        return;
    mCaptionSize = pixels;
    Repaint();
}

void FXPictureFlow::SetGradient(bool gradient) {
    if (gradient == mGradient)
        return;
    mGradient = gradient;
    MakeBackground();
    Repaint();
}

// 0 turns reflections off; from 1 to 255 they fade, with an opacity of (255 - reflection) / 255,
// so 51 gives 0.8 and 255 nothing visible. The value is part of the cache key, so bands of another
// strength are not reused.
void FXPictureFlow::SetReflection(int reflection) {
    reflection = qBound(0, reflection, 255);
    if (reflection == mReflection)
        return;
    mReflection = reflection;
    Repaint();
}
