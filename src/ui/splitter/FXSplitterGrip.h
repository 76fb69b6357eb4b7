#pragma once

#include <QColor>
#include <QSize>

class QPainter;

// The grip of a splitter bar, drawn pixel by pixel: dimples or bars across the bar's centre in
// an enabled or a dimmed look, and the outline that stands for the bar during a drag that moves
// the panes only at the end.
class FXSplitterGrip {
public:
    struct Marks {
        bool dimple = true;
        bool large = false;
        int count = 0;
    };
    struct Look {
        bool vertical = false;
        // The window is active and the bar enabled, or it has not been painted active yet.
        bool enabled = true;
        // Small dimples are lighter in an inactive window (or before the first active paint).
        bool lifted = false;
        bool outline = false;
        // The bar's top in its window; a bar above the window's top edge outlines from there.
        int top = 0;
    };

    // The greys and the large dimple's brightness, darker on a dark window background.
    void SetBackgroundDark(bool dark);
    // The marks of a grip type: 1 to 4 as listed below, 0 chosen by the bar's shape, any other
    // value keeps dimple and size and draws no marks.
    static Marks MarksOfType(int type, const Marks& current, bool backgroundDark, int across, int along);
    void Draw(QPainter& painter, const QSize& size, const Marks& marks, const Look& look) const;

    // A grey of the given brightness; above 1 is white.
    static QColor Grey(double value);

private:
    void DrawBar(QPainter& painter, int x, int y, bool large, const Look& look) const;
    void DrawDimple(QPainter& painter, int x, int y, bool large, const Look& look) const;

    bool mBackgroundDark = false;
    QColor mLight, mLightDisabled, mMedium, mMediumDisabled, mDark, mDarkDisabled;
    double mDimple[5][5] = {};
    double mDimpleDisabled[5][5] = {};
};
