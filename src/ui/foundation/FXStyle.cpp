#include "FXStyle.h"

#include <QGuiApplication>

namespace {

const FXStyle* gCurrent = nullptr;

FXGradientStyle TwoStops(const QColor& from, const QColor& to) {
    return {FXGradientStop(0.0, from), FXGradientStop(1.0, to)};
}

} // namespace

FXStyle::FXStyle()
    : GradientStyle(TwoStops(QColor(208, 208, 208), QColor(167, 167, 167))),
      LBHighLightGradientStyle(TwoStops(QColor(113, 162, 220), QColor(46, 104, 185))),
      LBHighlightTextColor(255, 255, 255), LBTextColor(0, 0, 0), ListAltBackRowColor(237, 243, 254),
      ListBackRowColor(255, 255, 255), TextEmbossColor(203, 203, 203),
      ToolBarButtonGradientStyle(TwoStops(QColor(208, 208, 208), QColor(167, 167, 167))),
      ToolBarItemCaptionEmbossColor(203, 203, 203), WindowBackColor(150, 150, 150),
      SmallTextFont(QStringLiteral("System")), SmallTextSize(11) {}

const FXStyle& FXStyle::Current() {
    static const FXStyle fallback;
    return gCurrent ? *gCurrent : fallback;
}

void FXStyle::SetCurrent(const FXStyle* style) {
    gCurrent = style;
}

QColor FXStyle::ListBoxBackground(int /*index*/) const {
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        return QColor(222, 228, 234);
    return QColor(237, 237, 237);
}
