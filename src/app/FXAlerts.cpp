#include "FXAlerts.h"

#include "base/FXLocalization.h"
#include "platform/UiThread.h"

#include <QApplication>
#include <QMessageBox>

void FXAlerts::ShowErrorAlert(const QString& message, const QString& explanation) {
    ShowMessage(true, message, explanation, true);
}

void FXAlerts::ShowMessage(bool caution, const QString& message, const QString& explanation, bool modal) {
    // A worker's report never waits for the user.
    if (!platform::UiThread::IsCurrent()) {
        // Posted in turn with the worker's calls, so that a wait for the worker at quit shows it.
        platform::UiThread::Post(this, [=, this] { ShowMessage(caution, message, explanation, modal); });
        return;
    }
    QWidget* window = QApplication::activeWindow();
    auto* alert = new QMessageBox(caution ? QMessageBox::Warning : QMessageBox::Information,
                                  QCoreApplication::applicationName(), message, QMessageBox::NoButton,
                                  modal ? window : nullptr);
    alert->setInformativeText(explanation);
    alert->addButton(mTexts.LocalizedString(QStringLiteral("OKButton")), QMessageBox::AcceptRole);
    // No way runs a loop of its own: the caller's event goes on at once.
    if (!modal) {
        alert->setWindowModality(Qt::NonModal);
        alert->show();
    } else if (window) {
        alert->open();
    } else {
        alert->setWindowModality(Qt::ApplicationModal);
        alert->show();
    }
}
