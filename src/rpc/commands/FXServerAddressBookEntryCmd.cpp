#include "FXServerAddressBookEntryCmd.h"

#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "rpc/FXServerContactFields.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

FXServerAddressBookEntryCmd::FXServerAddressBookEntryCmd(std::shared_ptr<FXAccount> account,
                                                         std::shared_ptr<FXContact> contact)
    : FXCommand(std::move(account)), mContact(std::move(contact)) {}

void FXServerAddressBookEntryCmd::Execute() {
    try {
        if (!mContact)
            throw NilObjectException(QStringLiteral("No address book entry"));
        FXServerContactFields::RequireMap(Account().SessionID());
        std::vector<XMLRPC_Dictionary::Member> members{
            {QStringLiteral("ID"),
             std::make_shared<XMLRPC_Integer>(FXServerContactFields::ServerID(*mContact))}};
        for (auto& member : MoreMembers())
            members.push_back(std::move(member));
        members.emplace_back(QStringLiteral("SessionID"),
                             std::make_shared<XMLRPC_String>(Account().SessionID()));
        XMLRPC_Message message(MethodName());
        message.AddParam_Dictionary(members);
        UseReply(*SendRequest(message, FailureKey()));
    } catch (...) {
        ExceptionExtensions::CascadeAs(ClassName() + QStringLiteral(".Execute"));
    }
}
