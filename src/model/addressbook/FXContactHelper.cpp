/*
 * Translates contact dictionaries between client and server field names through two sets of maps,
 * one for each direction, keyed by session. AddClientNameServerNamePair fills both sets, each
 * translation reads one of them through Translate, and CloseSession clears both. The pairs have to
 * be recorded first: a session without them yields a null pointer, not an empty dictionary.
 */
#include "FXContactHelper.h"

#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"

#include <QHash>

namespace {

using NameMap = QHash<QString, QString>;
using SessionMaps = QHash<QString, NameMap>;

SessionMaps& ClientToServer() {
    // Built at the first call, so it does not depend on the order in which other static objects
    // are made.
    static SessionMaps maps;
    return maps;
}

SessionMaps& ServerToClient() {
    static SessionMaps maps;
    return maps;
}

// Renames the fields that the session's pairs know and leaves out the others. The pairs are
// taken as they stand now: the yield after each field may let others record or drop pairs.
std::shared_ptr<QVariantMap> Translate(const SessionMaps& maps, const QString& session,
                                       const std::shared_ptr<QVariantMap>& fields, bool toServer) {
    const auto found = maps.constFind(session);
    if (found == maps.constEnd() || found->isEmpty())
        return nullptr;
    // Tested after the pairs, so missing fields raise the exception only in a session that has
    // some.
    if (!fields)
        throw NilObjectException(QStringLiteral("No contact fields to translate"));
    const NameMap names = found.value();
    const QVariantMap source = *fields;
    auto result = std::make_shared<QVariantMap>();
    for (auto field = source.constBegin(); field != source.constEnd(); ++field) {
        const auto name = names.constFind(field.key());
        if (name != names.constEnd()) {
            // If "SmartDialing" is paired with "SD", true goes out as SD = 1. On the way back the
            // integer stays as it is, and FXContact reads it with toBool.
            if (toServer && field.key() == QLatin1String("SmartDialing"))
                result->insert(name.value(), qint32(field.value().toBool() ? 1 : 0));
            else
                result->insert(name.value(), field.value());
        }
        platform::Yield();
    }
    return result;
}

} // namespace

void FXContactHelper::AddClientNameServerNamePair(const QString& session, const QString& clientName,
                                                  const QString& serverName) {
    // The index operator makes the session's map when this is its first pair.
    ClientToServer()[session].insert(clientName, serverName);
    ServerToClient()[session].insert(serverName, clientName);
}

std::shared_ptr<QVariantMap>
FXContactHelper::ClientContactToServerContact(const QString& session,
                                              const std::shared_ptr<QVariantMap>& clientFields) {
    return Translate(ClientToServer(), session, clientFields, true);
}

std::shared_ptr<QVariantMap>
FXContactHelper::ServerContactToClientContact(const QString& session,
                                              const std::shared_ptr<QVariantMap>& serverFields) {
    return Translate(ServerToClient(), session, serverFields, false);
}

void FXContactHelper::CloseSession(const QString& session) {
    ClientToServer().remove(session);
    ServerToClient().remove(session);
}
