#include "TestServices.h"

#include "base/FXLocalization.h"

TestServices::TestServices() : mPrevious(AppServices::Current()) {
    AppServices::SetCurrent(this);
}

TestServices::~TestServices() {
    AppServices::SetCurrent(mPrevious);
}

QStringList TestServices::LogLines() const {
    std::lock_guard guard(mMutex);
    return mLog;
}

void TestServices::SetText(const QString& key, const QString& text) {
    std::lock_guard guard(mMutex);
    mTexts.insert(key, text);
}

void TestServices::WriteLog(const QString& message, const QString& detail) {
    std::lock_guard guard(mMutex);
    mLog << (detail.isEmpty() ? message : message + QLatin1Char(' ') + detail);
}

QString TestServices::LookUpText(const QString& key, const QStringList& arguments) const {
    std::lock_guard guard(mMutex);
    return FXLocalization::Substitute(mTexts.value(key), arguments);
}

QStringList TestServices::ApplicationHints() const {
    std::lock_guard guard(mMutex);
    return mApplicationHints;
}

void TestServices::NotifyApplication(FXObject*, const QString& hint) {
    std::lock_guard guard(mMutex);
    mApplicationHints << hint;
}
