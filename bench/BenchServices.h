#pragma once

// The services of a benchmark: the program's default texts and a preference store; the log
// goes to standard error and everything else is silent.

#include "base/AppServices.h"
#include "base/FXLocalization.h"
#include "base/FXVersion.h"
#include "model/FXPreferences.h"
#include "platform/SpecialFolders.h"

#include <QDir>

#include <cstdio>
#include <memory>

class BenchServices : public AppServices {
public:
    BenchServices()
        : mTexts(QDir(platform::SpecialFolders::ResourcesFolder())
                     .filePath(QStringLiteral("DefaultStrings.txt")),
                 QString()) {
        mTexts.SetLanguage(QStringLiteral("en"));
        SetCurrent(this);
    }
    ~BenchServices() override { SetCurrent(nullptr); }

protected:
    void WriteLog(const QString& message, const QString& detail) override {
        std::fprintf(stderr, "%s %s\n", qPrintable(message), qPrintable(detail));
    }
    QString LookUpText(const QString& key, const QStringList& arguments) const override {
        return mTexts.LocalizedString(key, arguments);
    }
    void NotifyApplication(FXObject*, const QString&) override {}
    void ShowAlert(const QString&) override {}
    void ShowNotice(const QString&, const QString&) override {}
    void HandleError(const std::exception_ptr&) override {}
    std::shared_ptr<const FXVersion> VersionObject() const override { return mVersion; }
    FXPreferences* ApplicationPreferences() const override { return &mPreferences; }

private:
    FXLocalization mTexts;
    mutable FXPreferences mPreferences;
    std::shared_ptr<FXVersion> mVersion = std::make_shared<FXVersion>();
};
