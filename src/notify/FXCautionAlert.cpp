#include "FXCautionAlert.h"

#include "base/AppServices.h"

#include <QMessageBox>
#include <QPushButton>

QMessageBox* FXCautionAlert::Show(const QString& message) {
    auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Norvane Notify"), message);
    alert->addButton(AppServices::LocalizedString(QStringLiteral("OKButton")), QMessageBox::AcceptRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::ApplicationModal);
    alert->show();
    return alert;
}
