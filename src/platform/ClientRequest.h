#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace platform {

// What another program, or a second launch of the client, hands to the running client: an
// event of the client's class with its text parameters and its list of files, or the tokens of
// a command line.
struct ClientRequest {
    // Empty for a command line.
    QString eventClass;
    QString eventID;
    QMap<QString, QString> parameters;
    // The event's files in order, or the command line's tokens (the program first).
    QStringList items;

    bool IsCommandLine() const { return eventClass.isEmpty(); }
};

} // namespace platform
