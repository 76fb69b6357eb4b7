#pragma once

#include "FXAction.h"

#include <functional>

class FXAddressBook;

// The application's select-address-book command: the user picks an address book file, which
// the application's book then opens in place of its own.
class FXSelectAddressBookAction : public FXAction {
public:
    using FXAction::FXAction;

    // The opening of an address book file, also as a document: asks whether to read the current
    // file again (dropping unsaved changes) or to save the book and take the other file's
    // contacts; a cancel changes nothing. The question is a sheet of the window (none: of the
    // application); done runs after the answer, whatever it was.
    static void OpenAddressBook(const QString& file, FXWindow* window, std::function<void()> done = {});
    // The book's name as the questions give it: the default book has none, and is then called
    // after its file as the folder list shows it.
    static QString ShownName(const FXAddressBook& book);

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override { return true; }
};
