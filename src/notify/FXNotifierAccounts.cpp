/*
 * Turns the accounts file into account objects, bracketing the work between a stamp taken
 * beforehand and its recording at the end.
 */
#include "FXNotifierAccounts.h"

#include "model/FXAccount.h"
#include "model/UnreadableFile.h"
#include "platform/PlatformExceptions.h"

FXNotifierAccounts::FXNotifierAccounts(const QString& configurationFolder)
    : mFile(configurationFolder), mReading(mFile.File()) {}

QList<std::shared_ptr<FXAccount>> FXNotifierAccounts::Load() {
    const std::optional<FXFileStamp> stamp = mReading.Begin();
    if (!stamp)
        return {};
    const std::optional<QByteArray> content = UnreadableFile::ReadComplete(File());
    if (!content)
        throw IOException(QStringLiteral("Cannot read %1").arg(File()));
    const QList<std::shared_ptr<FXAccount>> accounts = mFile.Parse(*content);
    for (const std::shared_ptr<FXAccount>& account : accounts) {
        account->Client()->SetType(kClientType);
        account->Client()->SetAPIVersion(kAPIVersion);
    }
    // Reached only when reading and parsing raised nothing. The stamp is the one from before the
    // read, so it never vouches for content written later.
    mReading.Record(stamp);
    return accounts;
}
