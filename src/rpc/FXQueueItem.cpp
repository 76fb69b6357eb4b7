/*
 * Turns a fax into the request members that name it to the server and into the local file that
 * holds its pages. The fax's class decides the queue code, and through it the members and the file
 * extension; only the lookup by parent asks the holding queue instead. Nothing is kept between
 * calls, and file or format failures leave as exceptions.
 */
#include "FXQueueItem.h"

#include "rpc/xmlrpc/XMLRPC_Integer.h"

#include "base/AppServices.h"
#include "model/FXPreferences.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"
#include "platform/PlatformExceptions.h"

#include <QDir>
#include <QFile>

std::optional<int> FXQueueItem::QueueCodeOf(const FXFax& fax) {
    if (dynamic_cast<const FXIncomingFax*>(&fax))
        return kIncoming;
    if (dynamic_cast<const FXOutgoingFax*>(&fax))
        return kOutgoing;
    return std::nullopt;
}

int FXQueueItem::QueueCodeOfParent(const FXFax& fax) {
    // A fax without a parent falls through both casts, since a cast of a null pointer gives null,
    // and ends at 0, which is neither queue's code.
    const std::shared_ptr<FXObject> parent = fax.Parent();
    if (dynamic_cast<const FXIncomingQueue*>(parent.get()))
        return kIncoming;
    if (dynamic_cast<const FXOutgoingQueue*>(parent.get()))
        return kOutgoing;
    return 0;
}

int FXQueueItem::QID(const FXFax& fax) {
    return fax.ID().QID();
}

std::vector<XMLRPC_Dictionary::Member> FXQueueItem::RetrieveMembers(const FXFax& fax) {
    std::vector<XMLRPC_Dictionary::Member> members;
    // A fax of another class sends no "Queue" member at all; an outgoing one with receipts on
    // sends Queue 1, its QID and Flags 1.
    if (const auto code = QueueCodeOf(fax))
        members.emplace_back(QStringLiteral("Queue"), std::make_shared<XMLRPC_Integer>(*code));
    members.emplace_back(QStringLiteral("QID"), std::make_shared<XMLRPC_Integer>(QID(fax)));
    if (WantsReceipt(fax))
        members.emplace_back(QStringLiteral("Flags"), std::make_shared<XMLRPC_Integer>(1));
    return members;
}

bool FXQueueItem::WantsReceipt(const FXFax& fax) {
    const FXPreferences* preferences = AppServices::Preferences();
    return dynamic_cast<const FXOutgoingFax*>(&fax) && preferences &&
           preferences->BooleanSetting(QStringLiteral("ViewFaxReceipt"));
}

QString FXQueueItem::Extension(const FXFax& fax) {
    const std::optional<int> code = QueueCodeOf(fax);
    if (!code)
        return {};
    return *code == kIncoming ? QStringLiteral(".tif") : QStringLiteral(".nvt");
}

QString FXQueueItem::LocalFile(const QString& folder, const FXFax& fax, const QString& suffix) {
    // The empty name is tested first because QDir takes it for the current directory, which would
    // pass the existence test.
    if (folder.isEmpty() || !QDir(folder).exists())
        throw IOException(QStringLiteral("The temporary folder is missing"));
    return QDir(folder).filePath(fax.CacheFilename() + suffix + Extension(fax));
}

void FXQueueItem::WriteNewFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A fax's pages are the user's alone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw IOException(QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()));
    // QFile buffers, so a full disk may show only at the flush. NewOnly made this file here, so
    // removing the partial one never deletes an earlier file.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        file.remove();
        throw IOException(QStringLiteral("Cannot write %1").arg(path));
    }
}

void FXQueueItem::RequireTiff(const QByteArray& bytes) {
    // The literals keep their zero byte, so all four signature bytes are compared, little-endian
    // or big-endian; empty or shorter data is refused too.
    if (!bytes.startsWith(QByteArrayLiteral("II*\0")) && !bytes.startsWith(QByteArrayLiteral("MM\0*")))
        throw UnsupportedFormatException(QStringLiteral("The file channel sent no TIFF file"));
}
