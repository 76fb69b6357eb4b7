#include "FXAlerts.h"

#include "base/FXLocalization.h"
#include "platform/UiThread.h"

#include <QApplication>
#include <QMessageBox>

FXAlerts::FXAlerts(const FXLocalization& texts) : mTexts(texts) {}

FXAlerts::~FXAlerts() = default;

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

void FXAlerts::ShowNoAnswer() {
    mNoAnswerAlert = std::make_unique<QMessageBox>(QMessageBox::Warning, QCoreApplication::applicationName(),
                                                   mTexts.LocalizedString(QStringLiteral("ClientNoAnswer")));
    QMessageBox* const alert = mNoAnswerAlert.get();
    alert->setInformativeText(mTexts.LocalizedString(QStringLiteral("ClientNoAnswerMessage")));
    alert->addButton(mTexts.LocalizedString(QStringLiteral("OKButton")), QMessageBox::AcceptRole);
    connect(alert, &QMessageBox::finished, this, [] { QCoreApplication::exit(0); });
    alert->show();
}
