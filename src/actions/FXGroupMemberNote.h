#pragma once

#include <QList>
#include <QString>

#include <memory>

class FXContact;
class FXProgressMonitor;

// The note that a contact cannot join a group of the local address book. The book's file keeps
// the memberships of its own contacts only: a server's or the system's contact would leave the
// group at the next start, logout or loss of the server.
class FXGroupMemberNote {
public:
    // Shows the note within the window, naming the first of the contacts that the group could
    // not keep, and the group; none for a group not yet named. True when there was one, and the
    // caller then adds none of them.
    static bool Refuse(const QList<std::shared_ptr<FXContact>>& contacts, const QString& group,
                       FXProgressMonitor* window);
};
