#pragma once

#include "FXAction.h"

#include <QString>

// A window's duplicate command: copies of the contacts and groups selected in the main window's
// address book or in a composer, each named after its original with the next number, filed in
// the local address book, which is not saved now.
class FXDuplicateAction : public FXAction {
public:
    using FXAction::FXAction;

    // "Acme" gives "Acme 2", "Acme 9" gives "Acme 10": the base before a trailing space and
    // number, and that number plus one. A number whose successor 32 bits cannot hold counts as
    // part of the name.
    static QString NewName(const QString& name);

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;

private:
    // The trailing number of the name and the base before its space; 1 and the whole name when
    // the name has none.
    static int EndIndex(const QString& name, QString& base);
    static bool IsDigit(const QString& character);
};
