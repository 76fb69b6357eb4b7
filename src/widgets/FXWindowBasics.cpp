/*
 * Finds captions and tool tips by a control's object name and help tag, fits a frame into a screen
 * and runs an opening step once.
 */
#include "FXWindowBasics.h"

#include "base/AppServices.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVariant>

namespace {
const char* const kHelpTagProperty = "FXHelpTag";
} // namespace

void FXWindowBasics::SetHelpTag(QWidget* control, const QString& key) {
    control->setProperty(kHelpTagProperty, key);
}

QString FXWindowBasics::Localize(QWidget* control) {
    const QString caption = AppServices::LocalizedString(control->objectName());
    if (!caption.isEmpty()) {
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // A label that shows a picture is a canvas: its text would replace the picture.
            if (label->pixmap().isNull())
                label->setText(caption);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setText(caption);
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            box->setTitle(caption);
        }
    }
    // A control without a help tag has no such property, which reads as an empty string, and so
    // keeps its tool tip.
    const QString helpTag = control->property(kHelpTagProperty).toString();
    if (!helpTag.isEmpty())
        control->setToolTip(AppServices::LocalizedString(helpTag));
    return caption;
}

QRect FXWindowBasics::OnScreen(const QRect& frame) {
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return frame;
    const QRect available = screen->availableGeometry();
    QRect kept = frame;
    kept.setWidth(qMin(kept.width(), available.width()));
    kept.setHeight(qMin(kept.height(), available.height()));
    // QRect::right() is left + width - 1, hence the + 1: a frame 800 wide on an area from 0 to
    // 1919 gets a left edge of at most 1120. The size is cut first, or the upper bound could fall
    // below the lower one.
    kept.moveLeft(qBound(available.left(), kept.left(), available.right() - kept.width() + 1));
    kept.moveTop(qBound(available.top(), kept.top(), available.bottom() - kept.height() + 1));
    return kept;
}

void FXWindowBasics::Showing(const std::function<void()>& open) {
    if (mOpened)
        return;
    // Set before the call, so a showing from within open does not run it again.
    mOpened = true;
    open();
}
