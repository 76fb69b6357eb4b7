#include "FXNotifyWindow.h"

#include "FXNotifierPreferences.h"
#include "base/AppServices.h"

namespace {
FXNotifierPreferences* gPreferences = nullptr;
} // namespace

FXNotifierPreferences* FXNotifyWindow::Preferences() {
    return gPreferences;
}

void FXNotifyWindow::SetPreferences(FXNotifierPreferences* preferences) {
    gPreferences = preferences;
}

FXNotifyWindow::FXNotifyWindow(QWidget* parent) : QWidget(parent) {}

void FXNotifyWindow::Localize() {
    setWindowTitle(AppServices::LocalizedString(mName));
    for (QWidget* control : findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // Qt's own parts of a control carry names of their own.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            FXWindowBasics::Localize(control);
    }
    update();
}

void FXNotifyWindow::LoadPreferredPosition(const QString& key) {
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

void FXNotifyWindow::showEvent(QShowEvent* event) {
    mBasics.Showing([this] {
        Localize();
        Open();
    });
    QWidget::showEvent(event);
}
