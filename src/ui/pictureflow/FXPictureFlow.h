#pragma once

#include "FXFlowLayout.h"
#include "FXFlowPictureCache.h"
#include "ui/foundation/FXStyle.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class FXPictureFlowCanvas;
class FXWorker;
class QMimeData;
class QScrollBar;

// A row of pictures in perspective: the current item large in the middle with its caption
// under it, up to four items either side ever smaller and further back, each with a mirrored
// reflection below it, over a plain or graded background, and a scroll bar under the row.
// Clicks, the left and right arrow keys and the bar choose the current item.
class FXPictureFlow : public QWidget {
    Q_OBJECT

public:
    explicit FXPictureFlow(QWidget* parent = nullptr);
    // Ends the reading of files still under way.
    ~FXPictureFlow() override;

    // Files: pictures and fax pages (tif, nvt) captioned with their name less its extension,
    // or with the caption given, a fax page then sized at 72 pixels per inch. A file that
    // does not pass or that no reader takes adds nothing. Files are read on a worker, one after
    // another, and appended in the order given; done, when given, then hears whether the file
    // added an item. A failure to read goes to the error boundary.
    using Appended = std::function<void(bool added)>;
    void AppendFile(const QString& path, Appended done = {});
    void AppendFile(const QString& path, const QString& caption, Appended done = {});
    // Whether files given to AppendFile are still to be read.
    bool Reading() const { return !mReads.isEmpty(); }
    // Adds the item at the end and makes it current; a null picture adds nothing. While files
    // are still read, the item joins after them.
    void Append(const QImage& picture, const QString& caption);
    // Plain pictures only, captioned with their name less its extension.
    void InsertFile(int index, const QString& path);
    // Inserts at the index, brought into the list, and makes the item current.
    void Insert(int index, const QImage& picture, const QString& caption);
    // The item after a removed current one becomes current, or the one before it at the end.
    void Remove(int index);
    // Files still to be read add nothing either, and their done is not called.
    void RemoveAll();

    int Count() const { return static_cast<int>(mItems.size()); }
    // The current item's caption and picture; empty without a current item.
    QString Caption() const;
    void SetCaption(const QString& caption);
    // New pictures of the given size that change nothing in the strip; the rounded ones are
    // the class's own plain pictures, transparent outside a rounded rectangle.
    virtual QImage CreateGradient(int width, int height, const FXGradientStyle& stops, bool vertical);
    virtual QImage CreateGradientRound(int width, int height, const FXGradientStyle& stops, bool vertical,
                                       int ovalWidth, int ovalHeight);
    virtual QImage CreateRadialGradient(int width, int height, const FXGradientStyle& stops);
    virtual QImage CreateRadialGradientRound(int width, int height, const FXGradientStyle& stops,
                                             int ovalWidth, int ovalHeight);
    QImage Image() const;
    // The current item's index, -1 when there is none. Setting an index outside the list
    // does nothing.
    int Value() const { return mCurrent; }
    void SetValue(int value);

    // Written in white from the middle of the canvas near its bottom, under the pictures.
    QString Message() const { return mMessage; }
    void SetMessage(const QString& message) { mMessage = message; }
    bool AllowDrop() const { return mAllowDrop; }
    void SetAllowDrop(bool allow);
    bool AspectRatio() const { return mAspectRatio; }
    void SetAspectRatio(bool keep);
    QColor BackColor1() const { return mBackColor1; }
    void SetBackColor1(const QColor& colour);
    // Kept for the owner; no picture of the strip uses it.
    QColor BackColor2() const { return mBackColor2; }
    void SetBackColor2(const QColor& colour);
    QColor CaptionColor() const { return mCaptionColor; }
    void SetCaptionColor(const QColor& colour);
    QString CaptionFont() const { return mCaptionFont; }
    void SetCaptionFont(const QString& family);
    int CaptionSize() const { return mCaptionSize; }
    void SetCaptionSize(int pixels);
    // A fixed light grey to black background in place of BackColor1.
    bool Gradient() const { return mGradient; }
    void SetGradient(bool gradient);
    // The row follows every step of a resize; otherwise only once the resize has ended.
    bool LiveResize() const { return mLiveResize; }
    void SetLiveResize(bool live) { mLiveResize = live; }
    // The reflections' transparency in 255ths, 0 to 255; 0 draws none.
    int Reflection() const { return mReflection; }
    void SetReflection(int reflection);

    QWidget* Canvas() const;
    QScrollBar* ScrollBar() const { return mScrollBar; }
    // The bytes that the pictures kept for painting take.
    qsizetype CachedBytes() const { return mCache.Bytes(); }

signals:
    // Canvas coordinates of a double click; the first click has already chosen the item.
    void DoubleClick(int x, int y);
    // The current item moved through a call, a click, a key or a drop (not through the bar).
    void ValueChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FXPictureFlowCanvas;

    struct Item {
        QImage picture;
        QString caption;
        // Names the picture in the cache.
        quint64 id;
    };
    // A file to read, or (with a picture) an appended picture that waits for the files before it.
    struct Read {
        QString path;
        QString caption;
        bool captioned = false;
        Appended done;
        QImage picture;
    };
    struct Slot {
        QRect square;
        // Where the slot's picture was last drawn; null until then.
        QRect drawn;
    };

    void ReadFile(const QString& path, const QString& caption, bool captioned, Appended done);
    void ReadNext();
    void AddItem(const QImage& picture, const QString& caption);
    void Synchronize(bool force);
    void ComputeLayout();
    void MakeBackground();
    void Repaint();
    void PaintCanvas(QPainter& painter);
    void PaintSlot(QPainter& painter, int slot);
    // Where a picture of that size is drawn in a square.
    QRect Placed(const QRect& square, const QSize& picture) const;
    // The rows between a picture drawn there and the canvas's bottom, where its reflection goes.
    int BandBelow(const QRect& drawn) const;
    void ChooseAt(const QPoint& point);
    bool ChooseSlot(int slot, const QPoint& point);
    bool Step(int key);
    bool Accepts(const QMimeData* data) const;
    void Drop(const QMimeData* data);
    void BarMoved(int value);

    FXPictureFlowCanvas* mCanvas;
    QScrollBar* mScrollBar;
    QList<Item> mItems;
    // The first is being read when mReader runs.
    QList<Read> mReads;
    FXWorker* mReader = nullptr;
    quint64 mNextId = 1;
    int mCurrent = -1;
    QList<Slot> mSlots;
    // Set while the strip itself moves the bar, whose change then comes back at once.
    bool mMovingBar = false;
    QImage mBackground;
    quint64 mBackgroundId = 0;
    FXFlowPictureCache mCache;
    // A resize without LiveResize lays the row out once this runs out after the last step.
    QTimer mResizeEnd;

    QString mMessage;
    bool mAllowDrop = false;
    bool mAspectRatio = true;
    QColor mBackColor1 = Qt::black;
    QColor mBackColor2 = Qt::black;
    QColor mCaptionColor = Qt::black;
    QString mCaptionFont;
    int mCaptionSize = 0;
    bool mGradient = false;
    bool mLiveResize = false;
    int mReflection = 0;
};
