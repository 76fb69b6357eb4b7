#pragma once

#include "app/App.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The messages of the client's log in that user data folder, without their time stamps.
inline QStringList LogMessages(const QString& userDataFolder) {
    QFile file(QDir(userDataFolder).filePath(QStringLiteral("Log.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList messages;
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "));
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty())
            messages << line.remove(stamp);
    }
    return messages;
}

// A client application object on the test's fresh home, before its open event.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    // A new application object on the same home, as the next start of the client finds it.
    void Start() {
        static char name[] = "norvane-client";
        static char* argv[] = {name, nullptr};
        mApp.reset();
        mApp = std::make_unique<App>(mArgc, argv);
    }

    int mArgc = 1;
    std::unique_ptr<App> mApp;
};
