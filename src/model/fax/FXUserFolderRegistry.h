#pragma once

#include <QList>
#include <QString>

#include <memory>

class FXLocalIncomingFolder;
class FXPendingFaxesFolder;
class FXSentFaxesFolder;

// The application's local fax folders as action and window code reach them through the
// session: the user folders, where they are kept, adding and removing one, and the pending and
// sent faxes folders. The program hands its own to the session context; this built-in one, for
// a session without, has no folders and takes none.
class FXUserFolderRegistry {
public:
    virtual ~FXUserFolderRegistry() = default;

    // The "User Faxes" folder, inside which the user folders' directories lie; empty for none.
    virtual QString UserFaxesFolder() const { return {}; }
    // In list order.
    virtual QList<std::shared_ptr<FXLocalIncomingFolder>> UserFolders() const { return {}; }
    // Appends the folder (the notice "UserFolderAdded") and saves the list. The built-in
    // registry raises NilObjectException.
    virtual void AppendUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder);
    // Where new outgoing faxes are kept until they are sent; none without one.
    virtual std::shared_ptr<FXPendingFaxesFolder> PendingFaxesFolder() const { return {}; }
    // The copies of the faxes handed to the server; none without one.
    virtual std::shared_ptr<FXSentFaxesFolder> SentFaxesFolder() const { return {}; }
    // Takes the folder off the list (the notice "UserFolderRemoved") and saves the list. The
    // built-in registry raises NilObjectException.
    virtual void RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder);
    // Saves the list after a change of one of its folders, such as a rename, which the folder
    // has announced itself. The built-in registry raises NilObjectException.
    virtual void UserFolderChanged(const std::shared_ptr<FXLocalIncomingFolder>& folder);
};
