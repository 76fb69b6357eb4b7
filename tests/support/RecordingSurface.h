/*
 * Lets a test paint with an ordinary QPainter and then read back what was drawn as plain lists.
 * The painter asks metric for the size and resolution and sends its drawing to the nested engine,
 * which appends to the surface's public lists. Coordinates are rounded to whole points on the way,
 * and pixmaps leave no trace.
 */
#pragma once

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRect>
#include <QString>

// A drawing surface of points (72 per inch) that keeps what is drawn on it: each text with its
// position and its painter's font, each filled rectangle and each line, in order.
class RecordingSurface : public QPaintDevice {
public:
    struct Text {
        QString text;
        QPoint baseline;
        QFont font;
    };

    RecordingSurface(int width, int height) : mWidth(width), mHeight(height) {}

    QList<Text> texts;
    QList<QRect> fills;
    QList<QLine> lines;

    QPaintEngine* paintEngine() const override { return &mEngine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return mWidth;
        case PdmHeight:
            return mHeight;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        // A point is 25.4/72 mm, written as 254/720 to stay in integers; the division rounds down,
        // so 595 points give 209 mm.
        case PdmWidthMM:
            return mWidth * 254 / 720;
        case PdmHeightMM:
            return mHeight * 254 / 720;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(RecordingSurface& surface) : QPaintEngine(AllFeatures), mSurface(surface) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            // The state is valid only for the parts flagged dirty, so the font is kept here for
            // the texts that follow.
            if (state.state() & DirtyFont)
                mFont = state.font();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            mSurface.texts.append({item.text(), p.toPoint(), mFont});
        }
        // QPaintEngine's integer overload converts and calls this one, so both kinds arrive here.
        void drawRects(const QRectF* rects, int count) override {
            for (int i = 0; i < count; ++i)
                mSurface.fills.append(rects[i].toRect());
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i)
                mSurface.lines.append(lines[i].toLine());
        }
        Type type() const override { return User; }

    private:
        RecordingSurface& mSurface;
        QFont mFont;
    };

    int mWidth;
    int mHeight;
    // Mutable because paintEngine() is const yet must hand out a pointer through which the painter
    // changes the engine.
    mutable Engine mEngine{*this};
};
