// The server's address book list as the file channel delivers it, loaded into the book as an
// account's server contacts, loaded again over them and unloaded.

#include "FuzzSupport.h"

#include "model/FXAccount.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContactHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString list = QString::fromUtf8(fuzz::Bytes(data, size));
    const auto book = std::make_shared<FXAddressBook>();
    const std::shared_ptr<FXAccount> account = FXAccount::New();
    account->SetSessionID(QStringLiteral("fuzz"));
    fuzz::Tolerating([&] {
        book->LoadServerContacts(*account, list);
        book->LoadServerContacts(*account, list);
    });
    fuzz::Tolerating([&] { book->UnloadServerContacts(*account); });
    FXContactHelper::CloseSession(account->SessionID());
    account->Dispose();
    return 0;
}
