#pragma once

#include <QList>

#include <exception>
#include <memory>

class FXAccount;
class FXOutgoingFax;
class FXProgressMonitor;

// What the login workers need of the application and of the queue, address book and send
// code: its pending faxes, the requests that the queue and address book commands add, the
// success sound, the sending of pending faxes and the report of a failure that a worker does
// not hand on. The client's application puts its own into the session context. A service that
// the program has not provided raises NilObjectException rather than look like a success.
class FXSessionServices {
public:
    virtual ~FXSessionServices() = default;

    // The pending folder's faxes, reloaded from its files.
    virtual QList<std::shared_ptr<FXOutgoingFax>> ReloadPendingFaxes();
    virtual void GetAddressBook(const std::shared_ptr<FXAccount>& account);
    virtual void PutClientAddressBook(const std::shared_ptr<FXAccount>& account);
    virtual void GetQueueItems(const std::shared_ptr<FXAccount>& account);
    // Starts the sound and returns; a sound that cannot play is no failure of the caller.
    virtual void PlaySuccessSound();
    // Whether SendFaxes is installed; until it is, the login leaves pending faxes pending.
    virtual bool SendsFaxes() const;
    // Sends the faxes one after another, each through its account, with progress on monitor.
    virtual void SendFaxes(const QList<std::shared_ptr<FXOutgoingFax>>& faxes, FXProgressMonitor* monitor);
    // Shows the user a failure that the caller goes on past (the last-chance error report).
    virtual void ReportFailure(const std::exception_ptr& error);
};
