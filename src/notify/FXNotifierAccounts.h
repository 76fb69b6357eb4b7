#pragma once

#include "FXFileReading.h"
#include "model/FXAccountsFile.h"

#include <QList>

#include <memory>

class FXAccount;

// The notifier's view of the client's accounts file: only read, never moved or written, and
// read again when its stamp moved.
class FXNotifierAccounts {
public:
    // The notifier presents itself to the servers as this kind of client.
    static constexpr int kClientType = 3;
    static inline const QString kAPIVersion = QStringLiteral("1.3");

    explicit FXNotifierAccounts(const QString& configurationFolder);

    bool Changed() const { return mReading.Changed(); }
    // The file's accounts in file order, new and offline, each with the notifier's identity; none
    // when the file does not exist. Raises IOException when the file cannot be read or parsed;
    // the file then counts as not read.
    QList<std::shared_ptr<FXAccount>> Load();

    QString File() const { return mReading.File(); }

private:
    FXAccountsFile mFile;
    FXFileReading mReading;
};
