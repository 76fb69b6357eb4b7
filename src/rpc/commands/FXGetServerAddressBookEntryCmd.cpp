/*
 * Replaces the contact's dictionary with one built from the reply's Fields array and the account's
 * session ID.
 */
#include "FXGetServerAddressBookEntryCmd.h"

#include "model/FXAccount.h"
#include "model/addressbook/FXContact.h"
#include "rpc/FXServerContactFields.h"

void FXGetServerAddressBookEntryCmd::UseReply(const XMLRPC_Dictionary& reply) {
    std::shared_ptr<XMLRPC_Array> fields;
    // Required is called for a present key only; without one the pointer stays null, and FromArray
    // receives that null as the case of no fields.
    if (reply.HasKey(QStringLiteral("Fields")))
        fields = reply.Required<XMLRPC_Array>(QStringLiteral("Fields"));
    Contact().SetDictionary(FXServerContactFields::FromArray(Account().SessionID(), fields.get()));
}
