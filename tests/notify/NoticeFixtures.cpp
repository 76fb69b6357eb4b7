/*
 * Builds notices from real account and fax objects, and finds alerts by searching the
 * application's top-level windows. The script and the file it writes share the temporary home, and
 * tests wait for that file to learn that the program has run.
 */
#include "NoticeFixtures.h"

#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "notify/FXNotification.h"

#include "support/TemporaryHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

namespace NoticeFixtures {

std::shared_ptr<FXAccount> Account(const QString& name, const QString& server, const QString& user) {
    auto account = FXAccount::New();
    account->SetName(name);
    account->Server()->SetName(server);
    account->User()->SetName(user);
    return account;
}

std::shared_ptr<FXNotification> Received(const std::shared_ptr<FXAccount>& account, int id,
                                         const QString& subject) {
    auto fax = std::make_shared<FXIncomingFax>();
    fax->SetID(FXFaxID(id));
    fax->SetSubject(subject);
    return std::make_shared<FXNotification>(account, fax);
}

std::shared_ptr<FXNotification> Outgoing(const std::shared_ptr<FXAccount>& account, int id, int state) {
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetID(FXFaxID(id));
    fax->SetState(state);
    return std::make_shared<FXNotification>(account, fax);
}

// topLevelWidgets returns a list of its own, so deleting a box does not disturb the loop. A box
// that was read is gone, and the next call reports only alerts raised since.
QStringList TakeAlerts() {
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* alert = qobject_cast<QMessageBox*>(widget);
        if (alert && alert->isVisible()) {
            texts << alert->text();
            delete alert;
        }
    }
    return texts;
}

QString Arguments() {
    return QDir(TemporaryHome::Path()).filePath(QStringLiteral("client-arguments.txt"));
}

QString RecordingClient() {
    const QString program = QDir(TemporaryHome::Path()).filePath(QStringLiteral("norvane-client"));
    QFile script(program);
    // An empty path tells the caller that no script was made.
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // Written aside and renamed, so that a reader never sees half the arguments.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + QFile::encodeName(Arguments()) + ".part\"\nmv \"" +
                 QFile::encodeName(Arguments()) + ".part\" \"" + QFile::encodeName(Arguments()) + "\"\n");
    // Closed before anyone runs it: the content must be flushed, and Linux refuses to execute a
    // file that is still open for writing.
    script.close();
    // A newly created file has no execute permission, and without it the script could not be
    // started.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}

} // namespace NoticeFixtures
