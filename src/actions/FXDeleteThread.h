#pragma once

#include <QList>

#include <atomic>
#include <memory>

class FXAccount;
class FXContact;
class FXFax;
class FXObject;
class FXOutgoingFax;
class FXProgressMonitor;
class FXSessionContext;

// The delete action's work, on a worker: the user's confirmation (when the preferences ask for
// one), then each item deleted as its kind needs, with progress in the window. An outgoing fax
// is deleted or sent, never both: once confirmed, the delete takes its outgoing faxes from the
// senders until it ends, and leaves one that a sender claimed before to its send, and one that a
// sender sent meanwhile, each with a note.
class FXDeleteThread {
public:
    // Reads the confirmation preference; on the UI thread. contactAccount deletes server
    // address book entries and may be none. Accounts and folders leave the session's lists.
    FXDeleteThread(QList<std::shared_ptr<FXObject>> items, FXProgressMonitor* monitor,
                   std::shared_ptr<FXAccount> contactAccount, const FXSessionContext& session);

    void Run();
    bool Busy() const { return mBusy; }
    // Every item deleted; an item skipped or left to its send, or a failure, leaves it false.
    bool Successful() const { return mSuccessful; }

private:
    // False when the user declined.
    bool Confirmed() const;
    // The outgoing faxes among the items, taken from the senders; each one claimed or sent
    // leaves the items, shown in the notes.
    QList<std::shared_ptr<FXOutgoingFax>> TakeFromSenders();
    // False when the item was skipped.
    bool Delete(const std::shared_ptr<FXObject>& item);
    bool DeleteContact(const std::shared_ptr<FXContact>& contact);
    void DeleteFax(const std::shared_ptr<FXFax>& fax);
    void StopProgress();
    // Only a directory strictly inside "User Faxes" is ever removed with its contents: a folder
    // whose stored path leads elsewhere keeps what it points at.
    bool InsideUserFaxes(const QString& directory) const;

    QList<std::shared_ptr<FXObject>> mItems;
    FXProgressMonitor* mMonitor;
    std::shared_ptr<FXAccount> mContactAccount;
    const FXSessionContext& mSession;
    bool mConfirm;
    std::atomic<bool> mBusy = false;
    std::atomic<bool> mSuccessful = false;
};
