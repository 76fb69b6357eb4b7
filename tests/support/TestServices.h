#pragma once

#include "base/AppServices.h"

#include <QHash>
#include <QStringList>

#include <mutex>

// The services as tests answer them: log entries are kept in memory, texts come from a small
// table the test fills. Installed for the object's lifetime.
class TestServices : public AppServices {
public:
    TestServices();
    ~TestServices() override;

    QStringList LogLines() const;
    void SetText(const QString& key, const QString& text);
    // The hints of the notices that reached the application, in order.
    QStringList ApplicationHints() const;

protected:
    void WriteLog(const QString& message, const QString& detail) override;
    QString LookUpText(const QString& key, const QStringList& arguments) const override;
    void NotifyApplication(FXObject* source, const QString& hint) override;

private:
    AppServices* mPrevious;
    mutable std::mutex mMutex;
    QStringList mLog;
    QStringList mApplicationHints;
    QHash<QString, QString> mTexts;
};
