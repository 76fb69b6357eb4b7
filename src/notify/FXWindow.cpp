#include "FXWindow.h"

#include "FXNotifierPreferences.h"
#include "base/AppServices.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>

namespace {
const char* const kHelpTagProperty = "FXHelpTag";
FXNotifierPreferences* gPreferences = nullptr;
} // namespace

FXNotifierPreferences* FXWindow::Preferences() {
    return gPreferences;
}

void FXWindow::SetPreferences(FXNotifierPreferences* preferences) {
    gPreferences = preferences;
}

void FXWindow::SetHelpTag(QWidget* control, const QString& helpTag) {
    control->setProperty(kHelpTagProperty, helpTag);
}

FXWindow::FXWindow(QWidget* parent) : QWidget(parent) {}

void FXWindow::Localize() {
    setWindowTitle(AppServices::LocalizedString(mName));
    for (QWidget* control : findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // Qt's own parts of a control carry names of their own.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QString caption = AppServices::LocalizedString(name);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // A label that shows a picture is a canvas: it has no text to set.
            if (label->pixmap().isNull())
                label->setText(caption);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setText(caption);
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            box->setTitle(caption);
        }
        const QString helpTag = control->property(kHelpTagProperty).toString();
        if (!helpTag.isEmpty())
            control->setToolTip(AppServices::LocalizedString(helpTag));
    }
    update();
}

void FXWindow::LoadPreferredPosition(const QString& key) {
    if (!gPreferences)
        return;
    const QList<int> bounds = gPreferences->BoundsSetting(key);
    QPoint position = pos();
    if (bounds[0] != -1)
        position.setX(bounds[0]);
    if (bounds[1] != -1)
        position.setY(bounds[1]);
    move(position);
}

void FXWindow::showEvent(QShowEvent* event) {
    if (!mOpened) {
        mOpened = true;
        Event_Open();
    }
    QWidget::showEvent(event);
}

void FXWindow::Event_Open() {
    Localize();
    Open();
}
