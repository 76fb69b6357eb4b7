/*
 * Stands in for the windows that actions work on, so that a test can run an action without the
 * program's real browser, viewer or composer. The Host classes answer the actions' queries from
 * public fields and count or store the calls made on them. RecordingOpener makes itself the
 * current opener, notes which windows were asked for and answers their callbacks from its own
 * fields. A test therefore fills in the fields first, runs the action, and then reads what was
 * recorded.
 */
#pragma once

#include "actions/FXBrowserTarget.h"
#include "actions/FXComposerTarget.h"
#include "actions/FXDocumentOpener.h"
#include "actions/FXViewerTarget.h"
#include "model/FXAccount.h"
#include "model/addressbook/FXAddressBookItem.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXAccountRequests.h"
#include "ui/base/FXWindow.h"

#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

// A window whose progress display a test reads: every message it was given, from any thread.
class RecordingWindow : public FXWindow {
public:
    void SetProgressMessage(const QString& message) override {
        {
            // The lock ends with this inner block, before the base class is called. The mutex is
            // not recursive, so a base call that led back to ProgressMessages() on the same thread
            // would deadlock if it were still held.
            std::lock_guard lock(mMutex);
            mMessages << message;
        }
        FXWindow::SetProgressMessage(message);
    }
    QStringList ProgressMessages() const {
        // The returned copy is made before the guard lets go, so the caller reads a list that
        // later messages from other threads do not change.
        std::lock_guard lock(mMutex);
        return mMessages;
    }

private:
    mutable std::mutex mMutex;
    QStringList mMessages;
};

// The main window as the actions see it, with the selection and focus the test sets.
class HostBrowser : public RecordingWindow, public FXBrowserTarget {
public:
    std::shared_ptr<FXAccount> SelectedAccount() const override { return account; }
    std::shared_ptr<FXObject> SelectedFolder() const override { return folder; }
    QList<std::shared_ptr<FXObject>> SelectedItems() const override { return items; }
    QList<std::shared_ptr<FXObject>> GetSelectedItems() const override { return items; }
    // The same list as the selection: with this host, a test cannot tell an action that takes all
    // objects from one that takes the selected ones.
    QList<std::shared_ptr<FXObject>> GetAllObjects() const override { return items; }
    bool FocusedOnFolders() const override { return onFolders; }
    // Derived from the one flag, so exactly one of the two panes has the focus; by default it is
    // the items.
    bool FocusedOnItems() const override { return !onFolders; }
    std::shared_ptr<FXAccount> ContactAccount() const override { return contactAccount; }
    // Walks accounts, not account: a selected account is refreshed only if the test also put it in
    // the list. Offline ones are passed over, and an empty list does nothing.
    void RefreshAllAccounts() override {
        for (const auto& each : accounts) {
            if (each->Online())
                FXAccountRequests(each).GetQueueUpdates();
        }
    }

    std::shared_ptr<FXAccount> account;
    std::shared_ptr<FXObject> folder;
    QList<std::shared_ptr<FXObject>> items;
    bool onFolders = false;
    std::shared_ptr<FXAccount> contactAccount;
    QList<std::shared_ptr<FXAccount>> accounts;
};

// A fax viewer as the actions see it.
class HostViewer : public RecordingWindow, public FXViewerTarget {
public:
    std::shared_ptr<FXAccount> Account() const override { return account; }
    void Show() override { ++shown; }
    std::shared_ptr<FXFax> Fax() const override { return fax; }
    void Populate() override { ++populated; }
    void LoadSelectedPage() override { ++pagesLoaded; }
    // Keeps the last message only, unlike the progress messages, which are all kept.
    void ViewMessage(const QString& message) override { viewMessage = message; }

    std::shared_ptr<FXAccount> account;
    std::shared_ptr<FXFax> fax;
    int shown = 0;
    int populated = 0;
    int pagesLoaded = 0;
    QString viewMessage;
};

// A composer as the actions see it.
class HostComposer : public RecordingWindow, public FXComposerTarget {
public:
    std::shared_ptr<FXAccount> Account() const override { return account; }
    void Show() override { ++shown; }
    std::shared_ptr<FXOutgoingFax> OutgoingFax() const override { return fax; }
    QList<std::shared_ptr<FXObject>> SelectedContacts() const override { return contacts; }
    void LoadSelectedPage() override { ++pagesLoaded; }
    bool Sendable() const override { return false; }
    // Hands out the very object that OutgoingFax() answers, not a new one, and null when the test
    // has set no fax.
    std::shared_ptr<FXOutgoingFax> MakeOutgoingFax() override { return fax; }
    bool SaveToPendingFaxes() override { return true; }
    bool Sending() const override { return sending; }
    void SetSending(bool value) override { sending = value; }
    // Leaves sending as it was, so a test sees only what the action itself passed to SetSending().
    void SendFaxComplete() override {}
    void Attach(const QString& file) override { attached << file; }
    // The number passed along is dropped; recipients holds the items in the order of the calls.
    void AppendRecipient(const std::shared_ptr<FXAddressBookItem>& item, int) override { recipients << item; }

    std::shared_ptr<FXAccount> account;
    std::shared_ptr<FXOutgoingFax> fax;
    QList<std::shared_ptr<FXObject>> contacts;
    QStringList attached;
    bool sending = false;
    int shown = 0;
    int pagesLoaded = 0;
    QList<std::shared_ptr<FXAddressBookItem>> recipients;
};

// The document windows the actions asked for, in order. Installed for the object's lifetime.
class RecordingOpener : public FXDocumentOpener {
public:
    struct ViewerRequest {
        std::shared_ptr<FXAccount> account;
        std::shared_ptr<FXFax> fax;
        QList<std::shared_ptr<FXObject>> objects;
    };

    RecordingOpener() { SetCurrent(this); }
    // Clears the current opener whichever it is by then, so two of these should not overlap in a
    // test.
    ~RecordingOpener() override { SetCurrent(nullptr); }

    QList<ViewerRequest> viewers;
    QList<std::shared_ptr<FXOutgoingFax>> composers;
    // The recipients of each new composer, and the composers, shown.
    QList<QList<std::shared_ptr<FXAddressBookItem>>> newComposers;
    // Owns the composers that NewComposer() hands out as plain pointers. These stay valid while
    // the vector grows, since only the unique_ptrs move, and end with the opener.
    std::vector<std::unique_ptr<HostComposer>> opened;
    int inspectors = 0;
    // The files of the mapping windows asked for; each answers importMapping at once.
    QStringList importMaps;
    ImportMapping importMapping;
    // The address book editors: the switches each new-contact dialog was given, and the answers
    // the test sets (none: a cancel).
    struct ContactSwitches {
        bool showBox;
        bool forceSave;
        bool offerServer;
        // Lets a test compare the whole contactDialogs list with the expected switches in one
        // step.
        bool operator==(const ContactSwitches&) const = default;
    };
    QList<ContactSwitches> contactDialogs;
    std::shared_ptr<FXContact> newContact;
    QList<FXWindow*> groupDialogs;
    std::shared_ptr<FXContactGroup> newGroup;

protected:
    void Viewer(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax,
                const QList<std::shared_ptr<FXObject>>& objects) override {
        viewers << ViewerRequest{account, fax, objects};
    }
    void Composer(const std::shared_ptr<FXOutgoingFax>& fax) override { composers << fax; }
    FXComposerTarget* NewComposer(const QList<std::shared_ptr<FXAddressBookItem>>& recipients) override {
        newComposers << recipients;
        opened.push_back(std::make_unique<HostComposer>());
        opened.back()->show();
        return opened.back().get();
    }
    void Inspector() override { ++inspectors; }
    // The answer is given before this returns, so importMapping must be set before the action
    // runs, and what the action does after asking already comes after the answer.
    void ImportMapWindow(const QString& file, ImportMapAnswered answered) override {
        importMaps << file;
        answered(importMapping);
    }
    void NewContactWindow(bool showBox, bool forceSave, bool offerServer, ContactAnswered answered) override {
        contactDialogs << ContactSwitches{showBox, forceSave, offerServer};
        // The first argument is the cancel flag: with newContact unset it is true and the contact
        // null; with a contact set it is false.
        answered(!newContact, newContact);
    }
    void NewGroupWindow(FXWindow* within, GroupAnswered answered) override {
        // Noted for comparison only; the opener neither owns the window nor keeps it alive.
        groupDialogs << within;
        answered(!newGroup, newGroup);
    }
};
