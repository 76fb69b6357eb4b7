#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

// The names that each server session gives the contact fields, learnt from the header line of
// the address book list read in that session ("local" for the address book file). A contact
// travels to and from the server as its whole field dictionary, translated here. The pairs are
// shared by the whole program and live in memory only; like every model object they are used
// under the run lock.
class FXContactHelper {
public:
    // Records that the session calls the client field by the server name, replacing an earlier
    // pair of either name.
    static void AddClientNameServerNamePair(const QString& session, const QString& clientName,
                                            const QString& serverName);
    // The fields the session's server listed, under its names, "SmartDialing" as the integer 1
    // or 0; none when the session has no pairs.
    static std::shared_ptr<QVariantMap>
    ClientContactToServerContact(const QString& session, const std::shared_ptr<QVariantMap>& clientFields);
    // The fields the session's pairs know, under the client names, values unchanged; none when
    // the session has no pairs.
    static std::shared_ptr<QVariantMap>
    ServerContactToClientContact(const QString& session, const std::shared_ptr<QVariantMap>& serverFields);
    // Drops the session's pairs; a session without pairs is no error.
    static void CloseSession(const QString& session);
};
