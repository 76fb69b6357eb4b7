/*
 * Gives the set-up window tests a shared footing: environment settings made during static
 * initialisation, then for each test a simulator with demo data, a session wired to the test's
 * account list, and the texts the windows look up. Servers made here point at that simulator.
 * CloseMessageBoxes both reports and clears open boxes, and the fixture's destructor uses it too.
 */
#include "SetupFixture.h"

#include "platform/UiThread.h"

#include <QJsonDocument>
#include <QMessageBox>

namespace {

// The tests never reach the machine's own system bus: they browse on the private bus that
// scripts/test starts with its loopback-only daemon (NV_AVAHI_BUS), or on none at all.
const bool kPrivateBus = [] {
    const QByteArray bus = qgetenv("NV_AVAHI_BUS");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            bus.isEmpty() ? QByteArray("unix:path=/nonexistent/norvane-no-bus") : bus);
    // The value carries nothing; the constant exists so that the lambda runs while statics are
    // initialised.
    return true;
}();

} // namespace

QStringList CloseMessageBoxes() {
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            // The text is read before the box is closed.
            texts << box->text();
            box->close();
        }
    }
    return texts;
}

SetupTest::SetupTest() : simulator(FaxServerSimulator::Folder() + QStringLiteral("/demo.json")) {
    platform::UiThread::Attach();
    session.SetTiming({500, 2000, 3000, 500});
    session.SetAccounts(&registry);
    simulator.MergeData(QJsonDocument::fromJson(R"({"users": {
        "demo": {"privileges": {"AutoLogin": true}},
        "reception": {"privileges": {"AutoLogin": false}}}})")
                            .object());
    // These texts equal their own keys, so a test can compare against the key instead of real
    // wording.
    for (const char* key : {"NewAccountBonjour", "NewAccountLoginFailed", "CmdLoginFailedMessage"})
        services.SetText(QLatin1String(key), QLatin1String(key));
    services.SetText(QStringLiteral("NewAccountNameEmpty"), QStringLiteral("NewAccountNameEmpty"));
    services.SetText(QStringLiteral("NewAccountNameTaken"), QStringLiteral("NewAccountNameTaken ~1"));
    services.SetText(QStringLiteral("LoginMessage"), QStringLiteral("Login to server ~1 (~2)"));
}

SetupTest::~SetupTest() {
    // Runs before the members are destroyed, so leftover boxes close while the session and
    // services still exist.
    CloseMessageBoxes();
}

std::shared_ptr<FXServer> SetupTest::SimulatorServer(const QString& name) const {
    auto server = std::make_shared<FXServer>();
    server->SetName(name);
    server->SetAddress(simulator.Host());
    server->SetPort(simulator.Port());
    server->MakeURL();
    return server;
}
