#include "FXPutAddressBookCmd.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/addressbook/FXAddressBook.h"
#include "platform/PlatformExceptions.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

#include <QFile>
#include <QFileInfo>

namespace {
[[noreturn]] void Refuse(const QString& logLine, const QString& message) {
    AppServices::Log(logLine);
    throw FXFileNotFoundException(message);
}
} // namespace

void FXPutAddressBookCmd::Execute() {
    try {
        if (!AccountPtr()) {
            AppServices::Log(QStringLiteral("**FXPutAddressBookCmd: Account is Nil"));
            throw NilObjectException(QStringLiteral("No account to publish the address book to"));
        }
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdPutClientAddressBook")),
                                       QStringLiteral("CmdPutClientAddressBookFailedMessage"));
        const QString url = MakeURLFromURI(reply->Required<XMLRPC_String>(QStringLiteral("URI"))->Value());
        const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook();
        const QString path = book ? QFileInfo(book->GetFile()).absoluteFilePath() : QString();
        if (!book || book->GetFile().isEmpty())
            Refuse(QStringLiteral("FXPutAddressBookCmd: AddressBookFile () is nil."),
                   QStringLiteral("The address book has no file"));
        if (!QFileInfo::exists(path))
            Refuse(QStringLiteral("FXPutAddressBookCmd: AddressBook file (") + path +
                       QStringLiteral(") does not exist."),
                   QStringLiteral("The address book file %1 does not exist").arg(path));
        QFile file(path);
        if (!QFileInfo(path).isReadable() || !file.open(QIODevice::ReadOnly))
            Refuse(QStringLiteral("FXPutAddressBookCmd: AddressBookFile (") + path +
                       QStringLiteral(") is not readable. Possible permissions issue."),
                   QStringLiteral("The address book file %1 is not readable").arg(path));
        const QByteArray bytes = file.readAll();
        file.close();
        Upload(url, bytes, QStringLiteral("tab-separated-values"));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
