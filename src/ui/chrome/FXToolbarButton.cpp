/*
 * Draws the button from its mode, size, icons and caption, and turns a left press and release into
 * Action. PreferredWidth, PreferredHeight and paintEvent rely on the same borders, icon box and
 * caption font, so a change to the arrangement has to reach all three. The mouse handlers share
 * mTracking, which lasts from press to release, and mPressed, which decides the look. The pressed
 * icon is made at the first pressed paint and kept until an icon or the size is set again.
 */
#include "FXToolbarButton.h"

#include "ui/foundation/FXStyle.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

FXToolbarButton::FXToolbarButton(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void FXToolbarButton::SetLargeIcon(const QImage& picture) {
    mLargeIcon = picture;
    mPressedIcon = QImage();
}

void FXToolbarButton::SetSmallIcon(const QImage& picture) {
    mSmallIcon = picture;
    mPressedIcon = QImage();
}

void FXToolbarButton::SetSmallSize(bool value) {
    mSmallSize = value;
    mPressedIcon = QImage();
}

QFont FXToolbarButton::CaptionFont() const {
    const FXStyle& style = FXStyle::Current();
    QFont font = this->font();
    // "System" names the desktop's own font.
    if (style.SmallTextFont.compare(QStringLiteral("System"), Qt::CaseInsensitive) != 0)
        font.setFamily(style.SmallTextFont);
    // Sizes are the design's pixels, as for every small text of the windows.
    font.setPixelSize(style.SmallTextSize);
    return font;
}

int FXToolbarButton::PreferredWidth() const {
    int icon = 0;
    if (Mode == 0 || Mode == 1)
        icon = (mSmallSize ? mSmallIcon : mLargeIcon).width();
    int caption = 0;
    if (Mode == 0 || Mode == 2) {
        // The cast drops the fraction of the advance; a caption ending in w or W gets one pixel
        // back.
        caption = static_cast<int>(QFontMetricsF(CaptionFont()).horizontalAdvance(Caption));
        if (Caption.endsWith(QLatin1Char('w'), Qt::CaseInsensitive))
            caption += 1;
    }
    // Icon and caption are stacked, so the wider one decides: an icon of 32 and a caption of 40.6
    // give 40 + 12 = 52.
    return qMax(icon, caption) + 2 * HorizontalBorder;
}

int FXToolbarButton::PreferredHeight() const {
    // The box counts, not the picture's real height. In mode 0, large, with a font 14 high, the
    // result is 32 + 1 + 14 + 2 = 49.
    int height = (Mode == 0 || Mode == 1) ? IconBox() : 0;
    if (Mode == 0)
        height += TextIconGap;
    if (Mode == 0 || Mode == 2)
        height += QFontMetrics(CaptionFont()).height();
    return height + 2 * VerticalBorder;
}

bool FXToolbarButton::Inside(const QPoint& point) const {
    // The button's own rectangle, its first column and row included.
    return rect().contains(point);
}

void FXToolbarButton::SetPressed(bool pressed) {
    if (pressed == mPressed)
        return;
    mPressed = pressed;
    update();
}

void FXToolbarButton::mousePressEvent(QMouseEvent* event) {
    // On macOS Qt reports the Control key as MetaModifier, so a Control-click is passed on like a
    // click of another mouse button.
    if (event->button() != Qt::LeftButton || event->modifiers().testFlag(Qt::MetaModifier)) {
        // A contextual click belongs to the window (the toolbar's mode menu).
        event->ignore();
        return;
    }
    mTracking = true;
    event->accept();
    if (isEnabled())
        SetPressed(true);
}

void FXToolbarButton::mouseMoveEvent(QMouseEvent* event) {
    // Dragging off the button lifts the pressed look and dragging back restores it; Qt keeps
    // sending the moves here until the release.
    if (mTracking && isEnabled())
        SetPressed(Inside(event->position().toPoint()));
}

void FXToolbarButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!mTracking || event->button() != Qt::LeftButton)
        return;
    mTracking = false;
    if (!isEnabled())
        return;
    // The look is restored before Action goes out, so a handler already finds Pressed false.
    SetPressed(false);
    if (Inside(event->position().toPoint()))
        emit Action();
}

// Flattens the picture onto white, clears the pixels that end up pure white and darkens the rest.
// White inside the picture turns transparent too, and half-transparent edges become opaque blends
// with white.
QImage FXToolbarButton::MakePressedIcon(const QImage& picture) {
    QImage pressed(picture.size(), QImage::Format_ARGB32);
    pressed.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read and written directly.
        QPainter painter(&pressed);
        painter.drawImage(0, 0, picture);
    }
    for (int x = 0; x < pressed.width(); ++x) {
        for (int y = 0; y < pressed.height(); ++y) {
            const QColor colour = pressed.pixelColor(x, y);
            if (colour.rgb() == qRgb(255, 255, 255)) {
                pressed.setPixelColor(x, y, Qt::transparent);
                continue;
            }
            const QColor hsv = colour.toHsv();
            // A value of 0.5 becomes 0.3, and 0.2 or less becomes black. Greys have hue -1, which
            // fromHsvF accepts again.
            const double value = qMax(0.0, hsv.valueF() - 0.2);
            pressed.setPixelColor(x, y, QColor::fromHsvF(hsv.hsvHueF(), hsv.hsvSaturationF(), value));
        }
    }
    return pressed;
}

QImage FXToolbarButton::MakeDisabledIcon(const QImage& picture) {
    QImage disabled(picture.size(), QImage::Format_ARGB32);
    disabled.fill(Qt::white);
    {
        QPainter painter(&disabled);
        painter.drawImage(0, 0, picture);
    }
    for (int x = 0; x < disabled.width(); ++x) {
        for (int y = 0; y < disabled.height(); ++y) {
            QColor colour = disabled.pixelColor(x, y);
            // rgb leaves alpha out, so only the three colour channels are compared. Pixels other
            // than white keep their colour at about half opacity (130 of 255).
            colour.setAlpha(colour.rgb() == qRgb(255, 255, 255) ? 0 : 130);
            disabled.setPixelColor(x, y, colour);
        }
    }
    return disabled;
}

void FXToolbarButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    int y = VerticalBorder;
    if (Mode == 0 || Mode == 1) {
        const QImage& icon = mSmallSize ? mSmallIcon : mLargeIcon;
        QImage picture;
        if (mPressed && !icon.isNull()) {
            if (mPressedIcon.isNull())
                mPressedIcon = MakePressedIcon(icon);
            picture = mPressedIcon;
        } else {
            // The disabled pictures are the ones set from outside; while the matching one is null,
            // a disabled button shows no icon.
            picture = isEnabled() ? icon : (mSmallSize ? SmallDisabledIcon : LargeDisabledIcon);
        }
        if (!picture.isNull())
            painter.drawImage((width() - picture.width()) / 2, y, picture);
        // Advances by the whole box even without a picture, so captions stay at the same height
        // across the toolbar.
        y += IconBox();
    }
    if (Mode == 0)
        y += TextIconGap;
    if (Mode == 0 || Mode == 2) {
        const QFont font = CaptionFont();
        const QFontMetrics metrics(font);
        painter.setFont(font);
        const int x = (width() - metrics.horizontalAdvance(Caption)) / 2;
        // drawText takes the baseline, not the top of the text.
        y += metrics.ascent();
        if (isEnabled() && mPressed) {
            painter.setPen(QColor(102, 102, 102));
            painter.drawText(x, y + 1, Caption);
        }
        // The emboss lies one pixel lower and is drawn first, so that the caption covers it.
        painter.setPen(FXStyle::Current().ToolBarItemCaptionEmbossColor);
        painter.drawText(x, y + 1, Caption);
        painter.setPen(isEnabled() ? QColor(0, 0, 0) : QColor(119, 119, 119));
        painter.drawText(x, y, Caption);
    }
}
