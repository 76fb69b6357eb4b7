#pragma once

#include "base/AppServices.h"
#include "base/FXLocalization.h"
#include "base/FXLog.h"
#include "base/FXVersion.h"
#include "model/FXMonitorList.h"
#include "model/FXMonitored.h"

#include <QApplication>

#include <exception>
#include <memory>
#include <optional>

// The client's one application object: its folders, log, text tables and version, and the
// open and close sequences that load and save everything.
class App : public QApplication, public AppServices, public FXMonitored {
    Q_OBJECT

public:
    App(int& argc, char** argv);
    ~App() override;

    static App* Current();

    void Event_Open();
    void Event_Close();
    // Logs an error that no handler took; the error counts as handled.
    bool Event_UnhandledException(const std::exception_ptr& error);

    // Closing a window never quits the client.
    bool WindowCloseQuitTest() const { return false; }

    void Log(const QString& message, const QString& detail = {});
    void TrimLogFile() {}

    QString LocalizedString(const QString& key, const QStringList& arguments = {}) const;
    void LoadLanguagesInfo();
    QList<FXLanguage> Languages() const;
    // Switches the interface language; the caller stores the choice.
    void SetLanguage(const QString& code);

    const FXVersion& Version() const { return mVersion; }
    int GMTOffset() const { return mGMTOffset; }
    void UpdateGMTOffset();
    QString UserAgent() const;
    QString XMailer() const;

    QString SmallTextFont() const { return QStringLiteral("System"); }
    int SmallTextSize() const { return 11; }

    QString ConfigurationFolder() const { return mConfigurationFolder; }
    QString AnnotationToolsFolder() const { return mAnnotationToolsFolder; }
    QString UserDataFolder() const { return mUserDataFolder; }
    QString UserFaxesFolder() const { return mUserFaxesFolder; }
    QString TempFolder() const { return mTempFolder; }

    // The root of change notices: the application's monitors, in registration order, until
    // one answers true. The source is passed on as it is, none included.
    void AppendMonitor(FXMonitor* monitor) override;
    void Changed(FXObject* source, const QString& hint) override;
    void RemoveMonitor(FXMonitor* monitor) override;

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    void WriteLog(const QString& message, const QString& detail) override;
    QString LookUpText(const QString& key, const QStringList& arguments) const override;
    void NotifyApplication(FXObject* source, const QString& hint) override;

private:
    static FXVersion BuildVersion();
    void CreateFolders();
    void CleanTempFolder();

    FXLog mLog;
    FXMonitorList mMonitors;
    std::unique_ptr<FXLocalization> mLocalization;
    FXVersion mVersion;
    int mGMTOffset = 0;
    QString mConfigurationFolder;
    QString mAnnotationToolsFolder;
    QString mUserDataFolder;
    QString mUserFaxesFolder;
    QString mTempFolder;
};
