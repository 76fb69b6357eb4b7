/*
 * Sets up the notifier's services and turns alerts, notices and uncaught exceptions into debug log
 * lines. The constructor builds the version, texts and preferences before it publishes the object
 * through AppServices, and the destructor withdraws the published pointers before those members
 * go. The overridden service hooks end in Log and LocalizedString.
 */
#include "App.h"

#include "FXWindow.h"
#include "NorvaneBuild.h"
#include "base/ExceptionExtensions.h"
#include "platform/DebugLog.h"
#include "platform/SpecialFolders.h"
#include "platform/UiThread.h"

#include <QDateTime>
#include <QDir>

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    // The notifier lives on without windows.
    setQuitOnLastWindowClosed(false);
    setApplicationName(QStringLiteral("Norvane Notify"));
    // Made before the other members because Log dereferences it for each line it writes.
    mVersion = std::make_shared<FXVersion>(BuildVersion());
    mLocalization = std::make_unique<FXLocalization>(
        QDir(platform::SpecialFolders::ResourcesFolder()).filePath(QStringLiteral("DefaultStrings.txt")),
        QDir(platform::SpecialFolders::ApplicationFolder()).filePath(QStringLiteral("Languages")));
    mPreferences = std::make_unique<FXNotifierPreferences>();
    // Published only now: from here other code can reach LookUpText and WriteLog, which
    // dereference the text table and the version.
    AppServices::SetCurrent(this);
    FXWindow::SetPreferences(mPreferences.get());
    platform::UiThread::Attach();
}

App::~App() {
    // The window class was given a plain pointer to preferences this object owns, so it is cleared
    // while they still exist.
    FXWindow::SetPreferences(nullptr);
    AppServices::SetCurrent(nullptr);
}

App* App::Current() {
    // Null when there is no application object or when it is of another class.
    return qobject_cast<App*>(QCoreApplication::instance());
}

FXVersion App::BuildVersion() {
    FXVersion version;
    version.MajorNumber = NV_VERSION_MAJOR;
    version.MinorNumber = NV_VERSION_MINOR;
    version.RevisionNumber = NV_VERSION_PATCH;
    const QString stage = QStringLiteral(NV_VERSION_STAGE);
    // The comparison is exact, and any unlisted stage counts as a release: "beta" gives Beta, but
    // "Beta" gives Release.
    version.PrereleaseType = stage == QStringLiteral("development") ? FXVersion::Development
                             : stage == QStringLiteral("alpha")     ? FXVersion::Alpha
                             : stage == QStringLiteral("beta")      ? FXVersion::Beta
                                                                    : FXVersion::Release;
    // A negative build number is stored as 0: -1 becomes 0, 7 stays 7.
    version.PrereleaseNumber = NV_VERSION_BUILD < 0 ? 0 : NV_VERSION_BUILD;
    return version;
}

void App::Event_Open() {
    Log(QStringLiteral("Launched"));
}

bool App::Event_UnhandledException(const std::exception_ptr& error) {
    Log(QStringLiteral("Unhandled exception:"), ExceptionExtensions::ForLog(error));
    return true;
}

bool App::notify(QObject* receiver, QEvent* event) {
    // Qt lets no exception through its event loop: this is where unhandled ones end.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Event_UnhandledException(std::current_exception());
        // The event counts as handled, although its handler stopped part-way.
        return true;
    }
}

void App::Log(const QString& message, const QString& detail) {
    platform::DebugLog::Write(LogLine(mVersion->Str(), message, detail));
}

QString App::LogLine(const QString& version, const QString& message, const QString& detail) {
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                   QStringLiteral(" Norvane Notify ") + version + QStringLiteral(": ") + message;
    // The blank comes with the detail, so a line without one has no trailing space.
    if (!detail.isEmpty())
        line += QLatin1Char(' ') + detail;
    return line;
}

QString App::LocalizedString(const QString& key, const QStringList& arguments) const {
    return mLocalization->LocalizedString(key, arguments);
}

void App::WriteLog(const QString& message, const QString& detail) {
    Log(message, detail);
}

QString App::LookUpText(const QString& key, const QStringList& arguments) const {
    return LocalizedString(key, arguments);
}

void App::ShowAlert(const QString& message) {
    Log(message);
}

void App::ShowNotice(const QString& message, const QString& explanation) {
    Log(message, explanation);
}
