#include "FXApplicationMonitors.h"

#include "FXClientSession.h"
#include "model/FXChangeHints.h"
#include "model/addressbook/FXAddressBook.h"
#include "platform/UiThread.h"

void FXApplicationMonitors::AppendMonitor(FXMonitor* monitor) {
    mMonitors.Append(monitor);
}

void FXApplicationMonitors::RemoveMonitor(FXMonitor* monitor) {
    mMonitors.Remove(monitor);
}

void FXApplicationMonitors::Changed(FXObject* source, const QString& hint) {
    platform::UiThread::Call([&] {
        // The books list follows every switch of the book's file at once, so that a crash
        // afterwards still opens the file the user chose.
        if (hint == FXChangeHints::File && source && source == mSession.AddressBook().get())
            mSession.SaveAddressBooksList();
        mMonitors.Notify(source, hint);
    });
}

bool FXApplicationMonitors::Hears(const QString& hint) const {
    // What Changed does: the books list's save, and the monitors.
    return hint == FXChangeHints::File || !mMonitors.IsEmpty();
}
