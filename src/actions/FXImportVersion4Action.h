#pragma once

#include "FXAction.h"

#include <QString>

#include <memory>

class FXContact;

// The application's import of the older release's address book: the fax entries of the file
// the user chooses join the application's address book as local contacts, one at a time, so
// that those added before a failure stay. The book is saved as it always is, not here.
class FXImportVersion4Action : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override { return true; }

private:
    // Reads the file, records ended by CR, and appends its entries; a failure is shown.
    static void Import(const QString& file);
    // A local contact of the entry's name, fax number and address, as the file holds them;
    // none for a record that is not a fax entry.
    static std::shared_ptr<FXContact> ParseContact(const QString& line, const QString& separator);
    // Inside a handler: logs the failure and tells the user the file's import failed.
    static void ShowFailure(const QString& file);
};
