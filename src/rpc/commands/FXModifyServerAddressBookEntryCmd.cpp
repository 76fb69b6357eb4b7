/*
 * Supplies the members that a change of an address book entry adds to the request: the fields as
 * they were and as they shall be. The modified contact is handed to the base class and read back
 * through Contact(), while the original is held here.
 */
#include "FXModifyServerAddressBookEntryCmd.h"

#include "model/FXAccount.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXServerContactFields.h"

FXModifyServerAddressBookEntryCmd::FXModifyServerAddressBookEntryCmd(std::shared_ptr<FXAccount> account,
                                                                     std::shared_ptr<FXContact> original,
                                                                     std::shared_ptr<FXContact> modified)
    : FXServerAddressBookEntryCmd(std::move(account), std::move(modified)),
      mOriginalFXContact(std::move(original)) {}

std::vector<XMLRPC_Dictionary::Member> FXModifyServerAddressBookEntryCmd::MoreMembers() const {
    // A null original is accepted by the constructor and only raised here, when the members are
    // asked for, before it is dereferenced below.
    if (!mOriginalFXContact)
        throw NilObjectException(QStringLiteral("No original address book entry"));
    // Read once, so that both arrays are made with the same session ID.
    const QString session = Account().SessionID();
    return {{QStringLiteral("OldFields"), FXServerContactFields::ToArray(session, *mOriginalFXContact)},
            {QStringLiteral("NewFields"), FXServerContactFields::ToArray(session, Contact())}};
}
