#pragma once

#include "FXSessionContext.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class FXAccount;
class FXContact;
class FXFax;
class FXIncomingFax;
class FXOutgoingFax;
class FXProgressMonitor;

// The server requests of one account. Each makes its command for the account, runs it once on
// the calling thread, which must be a worker, in the given session, and raises its failure (an
// FXCommandException for a failed exchange). The requests live here rather than on FXAccount so
// that the model never reaches the commands.
class FXAccountRequests {
public:
    // The context must outlive the requests.
    explicit FXAccountRequests(std::shared_ptr<FXAccount> account,
                               const FXSessionContext& context = FXSessionContext::Current());

    void RequestSession();
    void Login();
    // Leaves the account offline also when the request fails.
    void Logout();
    void GetSettings();
    void SetSettings();
    void GetPrivileges();
    void GetUserPrivileges();
    void GetUsers();
    void GetMembership();
    void GetAllGroups();
    void GetCoverPages();
    void GetBillingFields();
    void GetDialingInfo();
    void GetFaxLines();
    // The queues: a full load (the queues marked Loading meanwhile, the mark cleared also on
    // failure, then "AllItemsAdded" on each) and an update; both count as a poll. One of them
    // at a time per account, the others waiting their turn; after a failed one, the next update
    // reads the whole lists.
    void GetQueueItems();
    void GetQueueUpdates();
    // Returns at once while the same fax is being retrieved; monitor may be none.
    void GetFax(const std::shared_ptr<FXFax>& fax, FXProgressMonitor* monitor);
    void GetFaxPreview(const std::shared_ptr<FXFax>& fax);
    void GetFaxDetails(const std::shared_ptr<FXFax>& fax);
    void SetFaxDetails(const std::shared_ptr<FXOutgoingFax>& fax, const QString& subject,
                       const QString& sender, const std::shared_ptr<FXContact>& recipient,
                       const QDateTime& dateTime);
    void SendFax(const std::shared_ptr<FXOutgoingFax>& fax);
    void HoldFax(const std::shared_ptr<FXOutgoingFax>& fax);
    void ReleaseFax(const std::shared_ptr<FXOutgoingFax>& fax);
    void ResendFax(const std::shared_ptr<FXOutgoingFax>& fax);
    void RejectFax(const std::shared_ptr<FXOutgoingFax>& fax, const QString& reason);
    void DeleteFax(const std::shared_ptr<FXFax>& fax);
    void AssignFax(const std::shared_ptr<FXIncomingFax>& fax, const QString& sender,
                   const QString& senderNumber, const QString& recipient, const QString& subject);
    // One request per fax, in order; the first failure ends the walk.
    void BlockIncomingFaxNumbers(const QList<std::shared_ptr<FXIncomingFax>>& faxes);
    // The server's address book into the application's address book and Contacts.
    void GetAddressBook();
    // False, with the local copy dropped, when the server no longer holds the entry.
    bool GetAddressBookEntry(const std::shared_ptr<FXContact>& contact);
    // The entry gets the server's "UniqueServerID" and a local copy.
    void AddServerAddressBookEntry(const std::shared_ptr<FXContact>& contact);
    // False when the server's entry changed meanwhile: the original is read again.
    bool ModifyServerAddressBookEntry(const std::shared_ptr<FXContact>& original,
                                      const std::shared_ptr<FXContact>& modified);
    void DeleteServerAddressBookEntry(const std::shared_ptr<FXContact>& contact);
    // The user's local address book file published to the server.
    void PutClientAddressBook();

private:
    std::shared_ptr<FXAccount> mAccount;
    const FXSessionContext& mContext;
};
