/*
 * Joins a book, an account list, preferences and a notice recorder to the test services before a
 * test body runs, and unhooks them afterwards. FXContactHelper keeps its name pairs by session,
 * outside the fixture, so the destructor closes the session of each account added, or the pairs
 * would reach the next test that uses "session-1".
 */
#include "AddressBookFixture.h"

#include "model/addressbook/FXContactHelper.h"

bool NoticeRecorder::ModelChanged(FXObject* source, const QString& hint) {
    QString name;
    if (const auto* contact = dynamic_cast<const FXContact*>(source))
        name = contact->Value(QStringLiteral("FullName")).toString();
    else if (const auto* group = dynamic_cast<const FXContactGroup*>(source))
        name = group->Name();
    // A source of neither type leaves the name empty, so a notice from the book itself reads like
    // "AllItemsAdded:".
    heard << hint + QLatin1Char(':') + name;
    return false;
}

AddressBookTest::AddressBookTest() {
    services.SetPreferences(&preferences);
    services.SetAddressBook(book);
    book->SetAccounts(&applicationAccounts);
    book->AppendMonitor(&notices);
    account = AddAccount(QStringLiteral("session-1"));
}

AddressBookTest::~AddressBookTest() {
    // notices is declared after book and so is destroyed before it; removed here, it leaves no
    // pointer to a dead recorder behind.
    book->RemoveMonitor(&notices);
    for (const std::shared_ptr<FXAccount>& each : applicationAccounts.accounts) {
        FXContactHelper::CloseSession(each->SessionID());
        each->Dispose();
    }
}

std::shared_ptr<FXContact> AddressBookTest::MakeContact(const QString& name, int kind) {
    auto contact = std::make_shared<FXContact>();
    contact->SetValue(QStringLiteral("FullName"), name);
    contact->SetKind(kind);
    return contact;
}

QStringList AddressBookTest::Names(const QList<std::shared_ptr<FXContact>>& contacts) {
    QStringList names;
    for (const std::shared_ptr<FXContact>& contact : contacts)
        names << contact->Value(QStringLiteral("FullName")).toString();
    return names;
}

std::shared_ptr<FXAccount> AddressBookTest::AddAccount(const QString& session) {
    std::shared_ptr<FXAccount> added = FXAccount::New();
    added->SetSessionID(session);
    applicationAccounts.accounts << added;
    return added;
}
