/*
 * Works in two transfers: the command's reply only names a URI, and the text itself is downloaded
 * from the URL made of it. The decoded text then goes to the application's address book together
 * with the account it belongs to. Loading is the last step, so a failure before it never reaches
 * the contacts.
 */
#include "FXGetServerAddressBookCmd.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/addressbook/FXAddressBook.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

void FXGetServerAddressBookCmd::Execute() {
    try {
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdGetServerAddressBook")),
                                       QStringLiteral("CmdGetServerAddressBookFailedMessage"));
        // The presence of the key alone decides: once ExtendedURI is there, URI is not tried, even
        // if reading the former fails.
        const QString member = reply->HasKey(QStringLiteral("ExtendedURI")) ? QStringLiteral("ExtendedURI")
                                                                            : QStringLiteral("URI");
        const QString url = MakeURLFromURI(reply->Required<XMLRPC_String>(member)->Value());
        const QString text = QString::fromUtf8(Download(url));
        const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook();
        if (!book)
            throw NilObjectException(QStringLiteral("The application has no address book"));
        book->LoadServerContacts(Account(), text);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
