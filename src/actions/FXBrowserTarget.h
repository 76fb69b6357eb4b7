#pragma once

#include <QList>

#include <memory>

class FXAccount;
class FXObject;

// What the actions read of the main window: its folder list's and item list's selection and
// focus, and its account refresh. The main window implements it; the actions read nothing else.
class FXBrowserTarget {
public:
    // The account of the selected folder or account; none without one.
    virtual std::shared_ptr<FXAccount> SelectedAccount() const = 0;
    // The folder list's selection: an account, a queue, a local folder or an address book.
    virtual std::shared_ptr<FXObject> SelectedFolder() const = 0;
    // The item list's selection as the window last stored it.
    virtual QList<std::shared_ptr<FXObject>> SelectedItems() const = 0;
    // The item list's selection read from the list now.
    virtual QList<std::shared_ptr<FXObject>> GetSelectedItems() const = 0;
    // Every item the item list shows.
    virtual QList<std::shared_ptr<FXObject>> GetAllObjects() const = 0;
    virtual bool FocusedOnFolders() const = 0;
    virtual bool FocusedOnItems() const = 0;
    // The account whose server address book the window shows; none for the local one.
    virtual std::shared_ptr<FXAccount> ContactAccount() const = 0;
    // Asks the server for the queue changes of every online account. Runs on a worker.
    virtual void RefreshAllAccounts() = 0;

protected:
    ~FXBrowserTarget() = default;
};
