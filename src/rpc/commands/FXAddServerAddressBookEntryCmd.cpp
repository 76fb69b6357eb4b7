#include "FXAddServerAddressBookEntryCmd.h"

#include "model/FXAccount.h"
#include "model/addressbook/FXContact.h"
#include "rpc/FXServerContactFields.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"

std::vector<XMLRPC_Dictionary::Member> FXAddServerAddressBookEntryCmd::MoreMembers() const {
    return {{QStringLiteral("Fields"), FXServerContactFields::ToArray(Account().SessionID(), Contact())}};
}

void FXAddServerAddressBookEntryCmd::UseReply(const XMLRPC_Dictionary& reply) {
    Contact().SetValue(QStringLiteral("UniqueServerID"),
                       reply.Required<XMLRPC_Integer>(QStringLiteral("ID"))->Value());
}
