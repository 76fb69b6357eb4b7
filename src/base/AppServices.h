#pragma once

#include <QString>
#include <QStringList>

class FXObject;

// What model and protocol code needs of the program that runs it: the log, the text table and
// the root of change notices.
// The client's application object and the notifier's each install themselves at start-up;
// tests install their own.
class AppServices {
public:
    static AppServices* Current();
    static void SetCurrent(AppServices* services);

    // The one log writer and the one text lookup; harmless before any services are installed.
    static void Log(const QString& message, const QString& detail = {});
    static QString LocalizedString(const QString& key, const QStringList& arguments = {});
    // Where change notices end that no monitor of a top-level record handled.
    static void ApplicationChanged(FXObject* source, const QString& hint);

protected:
    virtual ~AppServices() = default;

    virtual void WriteLog(const QString& message, const QString& detail) = 0;
    virtual QString LookUpText(const QString& key, const QStringList& arguments) const = 0;
    virtual void NotifyApplication(FXObject* source, const QString& hint) = 0;
};
