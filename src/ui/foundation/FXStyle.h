#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

// One stop of a gradient: a position from 0 to 1 along it and the colour there.
using FXGradientStop = QPair<double, QColor>;
using FXGradientStyle = QList<FXGradientStop>;

// The colours of the chrome that the client draws itself: list rows, highlight bars, toolbar
// buttons, splitter bars and the page pane's background, and the font of the small texts, the
// toolbar buttons' captions. The application owns one and installs it; until then (and in tests)
// a default one answers.
class FXStyle {
public:
    FXStyle();

    static const FXStyle& Current();
    static void SetCurrent(const FXStyle* style);

    // Computed on every read: lighter while the application is not the active one.
    QColor ListBoxBackground(int index = 0) const;

    FXGradientStyle GradientStyle;
    FXGradientStyle LBHighLightGradientStyle;
    QColor LBHighlightTextColor;
    QColor LBTextColor;
    QColor ListAltBackRowColor;
    QColor ListBackRowColor;
    QColor TextEmbossColor;
    FXGradientStyle ToolBarButtonGradientStyle;
    QColor ToolBarItemCaptionEmbossColor;
    QColor WindowBackColor;
    // "System" names the desktop's own font; the size is in the design's pixels.
    QString SmallTextFont;
    int SmallTextSize;
};
