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

protected:
    void WriteLog(const QString& message, const QString& detail) override;
    QString LookUpText(const QString& key, const QStringList& arguments) const override;

private:
    AppServices* mPrevious;
    mutable std::mutex mMutex;
    QStringList mLog;
    QHash<QString, QString> mTexts;
};
