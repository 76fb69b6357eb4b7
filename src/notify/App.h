#pragma once

#include "FXNotifierPreferences.h"
#include "base/AppServices.h"
#include "base/FXLocalization.h"
#include "base/FXVersion.h"

#include <QApplication>

#include <exception>
#include <memory>

// The notifier's one application object: its version, log, text table and preferences. It
// shows no dialogs: alerts and failures become entries of the debug log.
class App : public QApplication, public AppServices {
    Q_OBJECT

public:
    App(int& argc, char** argv);
    ~App() override;

    static App* Current();

    void Event_Open();

    // Logs an error that no code caught; the program goes on.
    bool Event_UnhandledException(const std::exception_ptr& error);
    bool notify(QObject* receiver, QEvent* event) override;

    void Log(const QString& message, const QString& detail = {});
    // The log's line: the local time, the program's name and version, the message and the detail.
    static QString LogLine(const QString& version, const QString& message, const QString& detail);

    QString LocalizedString(const QString& key, const QStringList& arguments = {}) const;
    FXLocalization& Localization() { return *mLocalization; }

    const FXVersion& Version() const { return *mVersion; }
    FXNotifierPreferences& Preferences() { return *mPreferences; }

protected:
    void WriteLog(const QString& message, const QString& detail) override;
    QString LookUpText(const QString& key, const QStringList& arguments) const override;
    // No window of the notifier follows the model's notices.
    void NotifyApplication(FXObject*, const QString&) override {}
    void ShowAlert(const QString& message) override;
    void ShowNotice(const QString& message, const QString& explanation) override;
    void HandleError(const std::exception_ptr& error) override { Event_UnhandledException(error); }
    std::shared_ptr<const FXVersion> VersionObject() const override { return mVersion; }
    // The client's preference store is not the notifier's: model code reads its defaults.
    FXPreferences* ApplicationPreferences() const override { return nullptr; }

private:
    static FXVersion BuildVersion();

    std::shared_ptr<FXVersion> mVersion;
    std::unique_ptr<FXLocalization> mLocalization;
    std::unique_ptr<FXNotifierPreferences> mPreferences;
};
