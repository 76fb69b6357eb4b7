/*
 * Loads the plug-in, copies its method table and binds three text methods out of it. Each early
 * return in the constructor leaves the table empty and the bound pointers null, which Call answers
 * with empty text.
 */
#include "FXLocalePlugin.h"

#include "AppServices.h"
#include "localeplugin/LocalePluginMethod.h"

#include <QCoreApplication>
#include <QDir>

QString FXLocalePlugin::DefaultPath() {
    // The path is cleaned as text: "/opt/app/bin" gives "/opt/app/lib/libnorvane-locale.so".
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../lib/libnorvane-locale.so"));
}

FXLocalePlugin::FXLocalePlugin(const QString& path, double frameworkVersion) {
    // A bare name would send the loader through the library search path.
    if (!QDir::isAbsolutePath(path)) {
        AppServices::Log(QStringLiteral("The locale plug-in is not at a fixed place: ") + path);
        return;
    }
    mLibrary.setFileName(path);
    // resolve loads the library first, so null means either a failed load or a missing entry
    // point.
    const auto entry = reinterpret_cast<LocalePluginEntry>(mLibrary.resolve("PluginEntry"));
    if (!entry) {
        AppServices::Log(QStringLiteral("The locale plug-in could not be loaded"), mLibrary.errorString());
        return;
    }
    // The table may be null and ends at the first entry without a declaration.
    for (const LocalePluginMethod* method = entry(frameworkVersion); method && method->declaration; ++method)
        mMethods.append({QString::fromUtf8(method->declaration), method->function});
    mDateSeparator = Bind(QStringLiteral("LocaleInfo.DateSeparator() as String"));
    mAMDesignator = Bind(QStringLiteral("LocaleInfo.AMDesignator() as String"));
    mPMDesignator = Bind(QStringLiteral("LocaleInfo.PMDesignator() as String"));
}

QStringList FXLocalePlugin::Declarations() const {
    QStringList declarations;
    for (const auto& [declaration, function] : mMethods)
        declarations.append(declaration);
    return declarations;
}

// The text must match exactly, letter case included; the first registration wins.
QFunctionPointer FXLocalePlugin::Method(const QString& declaration) const {
    for (const auto& [registered, function] : mMethods)
        if (registered == declaration)
            return function;
    return nullptr;
}

FXLocalePlugin::TextMethod FXLocalePlugin::Bind(const QString& declaration) const {
    const QFunctionPointer function = Method(declaration);
    if (!function)
        AppServices::Log(QStringLiteral("The locale plug-in has no method ") + declaration);
    // The cast checks nothing: the declaration text alone vouches for a function that takes no
    // arguments and returns a QString.
    return reinterpret_cast<TextMethod>(function);
}
