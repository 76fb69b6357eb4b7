#pragma once

#include "base/FXLocalePlugin.h"

#include <QLocale>

#include <gtest/gtest.h>

// Calls a method of the plug-in, loaded as the client loads it, by its declaration text and
// the type that the declaration gives.
template <class Result, class... Arguments>
Result CallMethod(const FXLocalePlugin& plugin, const char* declaration, Arguments... arguments) {
    const QFunctionPointer function = plugin.Method(QString::fromUtf8(declaration));
    EXPECT_NE(function, nullptr) << declaration;
    if (!function)
        return Result();
    return reinterpret_cast<Result (*)(Arguments...)>(function)(arguments...);
}

// Sets the default locale for a test's lifetime.
class DefaultLocale {
public:
    explicit DefaultLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~DefaultLocale() { QLocale::setDefault(mBefore); }

private:
    QLocale mBefore;
};
