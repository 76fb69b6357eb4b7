#pragma once

#include "FXAction.h"
#include "FXDocumentOpener.h"

#include <QString>

#include <memory>

class FXAddressBookHeaders;
class FXContact;
class FXImportRecord;

// The application's import of delimited text: the user chooses a file and maps its columns to
// contact fields in the mapping window, and every record of the file joins the application's
// address book as a local contact, all in one step, so that a failure before it leaves the book
// as it was. The book is saved as it always is, not here.
class FXImportDelimitedAction : public FXAction {
public:
    using FXAction::FXAction;

    // A local contact of the record's mapped columns, stored as the record holds them (its
    // fields come unquoted already), the smart dialing flag and the address's "\n" converted.
    // A column mapped to two fields feeds only the first in the mapping window's order; a
    // smart-dialing contact without a country takes the default country's.
    static std::shared_ptr<FXContact> ParseContact(const FXImportRecord& record,
                                                   const FXAddressBookHeaders& headers);

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override { return true; }

private:
    // After the file dialog: the mapping window for the chosen file; nothing for a cancel.
    void MapColumns(const QString& file);
    // After the mapping window's import button: the contacts of every record, then the book's.
    static void Import(const QString& file, const FXDocumentOpener::ImportMapping& mapping);
    // Inside a handler: logs the failure and tells the user the file's import failed.
    static void ShowFailure(const QString& file);
};
