#pragma once

#include <QLibrary>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The client's binding of the locale plug-in: loaded from its one fixed place, never from a
// search path, and its methods bound by their declaration texts. A missing library or method
// is logged once, when binding; its calls then answer empty text.
class FXLocalePlugin {
public:
    // The version this client reports to the plug-in: new enough for both of its classes.
    static constexpr double kFrameworkVersion = 2007.2;

    // "lib/libnorvane-locale.so" beside the program's folder "bin".
    static QString DefaultPath();

    explicit FXLocalePlugin(const QString& path = DefaultPath(), double frameworkVersion = kFrameworkVersion);

    // What the plug-in registered, in its order.
    QStringList Declarations() const;
    // The function registered under the declaration, none if there is none.
    QFunctionPointer Method(const QString& declaration) const;

    QString DateSeparator() const { return Call(mDateSeparator); }
    QString AMDesignator() const { return Call(mAMDesignator); }
    QString PMDesignator() const { return Call(mPMDesignator); }

private:
    using TextMethod = QString (*)();

    TextMethod Bind(const QString& declaration) const;
    static QString Call(TextMethod method) { return method ? method() : QString(); }

    QLibrary mLibrary;
    QList<QPair<QString, QFunctionPointer>> mMethods;
    TextMethod mDateSeparator = nullptr;
    TextMethod mAMDesignator = nullptr;
    TextMethod mPMDesignator = nullptr;
};
