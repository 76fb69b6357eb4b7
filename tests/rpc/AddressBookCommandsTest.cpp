/*
 * Runs the address book requests of FXAccountRequests against the simulator and compares three
 * places: the account's contacts, the entries the server stores and the uploads it received.
 * Requests go through OnWorker, whose lambda's result or exception comes back to the test. Most
 * tests download the book first, because the entry requests need the contacts that GetAddressBook
 * fills in. The simulator's data is then changed directly to stand for other clients at work.
 */
#include "QueueFixture.h"

#include "base/FXExceptions.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "rpc/FXAccountRequests.h"
#include "support/OnWorker.h"

#include <QFile>
#include <QJsonDocument>

class ServerAddressBook : public QueueTest {
protected:
    // Each message text is set to its own key, so a test can tell from an error's message which
    // text was chosen. The book is given a path only; the publishing test writes the file there
    // itself.
    ServerAddressBook() {
        for (const char* key :
             {"CmdGetServerAddressBookFailedMessage", "CmdGetServerAddressBookEntryFailedMessage",
              "CmdAddServerAddressBookEntryFailedMessage", "CmdModifyServerAddressBookEntryFailedMessage",
              "CmdDeleteServerAddressBookEntryFailedMessage", "CmdPutClientAddressBookFailedMessage",
              "CmdModifyServerAddressBookEntryFailedBeingEditedMessage"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        book = std::make_shared<FXAddressBook>(tempFolder + QStringLiteral("/Local.nvb"));
        services.SetAddressBook(book);
        services.SetPreferences(&preferences);
    }
    // The services are handed a plain pointer to preferences, a member of this fixture, so both
    // settings are taken back before the members are destroyed.
    ~ServerAddressBook() override {
        services.SetAddressBook(nullptr);
        services.SetPreferences(nullptr);
    }

    // Looks an entry up by the server's number, compared as text, so 2 matches a value held as "2"
    // or as the number 2. Returns null when no contact has it, as before a download.
    std::shared_ptr<FXContact> Entry(int id) const {
        for (const auto& contact : account->Contacts()) {
            if (contact->Value(QStringLiteral("UniqueServerID")).toString() == QString::number(id))
                return contact;
        }
        return nullptr;
    }
    // A missing key gives an empty object or array at each step, so this returns an empty list,
    // not an error, when the server holds no address book.
    QJsonArray ServerEntries() const {
        return ServerQueues()
            .value(QStringLiteral("address_book"))
            .toObject()
            .value(QStringLiteral("entries"))
            .toArray();
    }
    // The new list takes the place of the old one as a whole: an entry left out is gone from the
    // server, which the tests use to delete entries behind the client's back.
    void SetServerEntries(const QJsonArray& entries) {
        simulator.MergeData(
            {{QStringLiteral("address_book"), QJsonObject{{QStringLiteral("entries"), entries}}}});
    }

    FXPreferences preferences;
    std::shared_ptr<FXAddressBook> book;
};

TEST_F(ServerAddressBook, TheDownloadFillsTheAccountsContactsAndAFailedOneKeepsThem) {
    OnWorker([&] { FXAccountRequests(account).GetAddressBook(); });
    ASSERT_EQ(account->Contacts().size(), 2);
    const auto zoe = Entry(2);
    ASSERT_TRUE(zoe);
    EXPECT_EQ(zoe->Kind(), FXContact::KindServer);
    EXPECT_EQ(zoe->Value(QStringLiteral("FullName")).toString(), QStringLiteral("Zoë Ångström"));
    EXPECT_EQ(zoe->Value(QStringLiteral("FaxNumber")).toString(), QStringLiteral("+46 8 555 0100"));

    for (const char* fault :
         {R"({"http_status": 500})", R"({"non_xml": true})", R"({"empty": true})", R"({"truncate": true})"}) {
        // The same download is broken in four ways: an error status, a body that is no XML, an
        // empty body and a cut-off one. None may empty or replace the contacts.
        simulator.SetFault(QStringLiteral("file:addressbook"), QJsonDocument::fromJson(fault).object());
        EXPECT_THROW(OnWorker([&] { FXAccountRequests(account).GetAddressBook(); }), RuntimeException)
            << fault;
        EXPECT_EQ(account->Contacts().size(), 2) << fault;
        // This compares pointers, so it also fails if the contact was replaced by an equal one.
        EXPECT_EQ(account->Contacts()[1], zoe) << fault;
    }
}

TEST_F(ServerAddressBook, AnAddedEntryTravelsUnderTheServersNamesAndGetsItsNumber) {
    OnWorker([&] { FXAccountRequests(account).GetAddressBook(); });
    auto contact = std::make_shared<FXContact>();
    contact->SetValue(QStringLiteral("FullName"), QStringLiteral("New Person"));
    contact->SetValue(QStringLiteral("FaxNumber"), QStringLiteral("555 0110"));
    contact->SetValue(QStringLiteral("SmartDialing"), true);
    contact->SetValue(QStringLiteral("Custom2"), QStringLiteral("not on this server"));
    OnWorker([&] { FXAccountRequests(account).AddServerAddressBookEntry(contact); });

    // The server held entries 1 and 2, so the new one gets 3, and the number is written into the
    // contact that the caller passed in.
    EXPECT_EQ(contact->Value(QStringLiteral("UniqueServerID")).toInt(), 3);
    EXPECT_EQ(account->Contacts().last(), contact);
    const QJsonObject stored = ServerEntries().last().toObject();
    EXPECT_EQ(stored.value(QStringLiteral("Name")).toString(), QStringLiteral("New Person"));
    EXPECT_EQ(stored.value(QStringLiteral("Fax Number")).toString(), QStringLiteral("555 0110"));
    // The boolean true set above is stored by the server as the text "1".
    EXPECT_EQ(stored.value(QStringLiteral("Smart")).toString(), QStringLiteral("1"));
    EXPECT_FALSE(stored.contains(QStringLiteral("Custom2")));
}

TEST_F(ServerAddressBook, EntryRequestsBeforeTheDownloadAreRefusedWithoutARequest) {
    auto contact = std::make_shared<FXContact>();
    contact->SetValue(QStringLiteral("FullName"), QStringLiteral("Too early"));
    // The counter starts from zero here, so a count of 0 below proves that the refusal came before
    // any request was sent.
    simulator.ResetCalls();
    EXPECT_THROW(OnWorker([&] { FXAccountRequests(account).AddServerAddressBookEntry(contact); }),
                 NilObjectException);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdAddAddressBookEntry")), 0);
    EXPECT_TRUE(account->Contacts().isEmpty());
}

TEST_F(ServerAddressBook, ReadingAnEntryTakesTheServersFieldsOrDropsAGoneEntry) {
    OnWorker([&] { FXAccountRequests(account).GetAddressBook(); });
    // Entry 1 comes back with a company but no Email, and entry 2 is left out, which gives both
    // outcomes of a reading: updated and gone.
    SetServerEntries({QJsonObject{{QStringLiteral("ID"), 1},
                                  {QStringLiteral("Name"), QStringLiteral("Harbour Legal")},
                                  {QStringLiteral("Company"), QStringLiteral("Harbour & Co")}}});
    const auto harbour = Entry(1);
    EXPECT_TRUE(OnWorker([&] { return FXAccountRequests(account).GetAddressBookEntry(harbour); }));
    EXPECT_EQ(harbour->Value(QStringLiteral("Company")).toString(), QStringLiteral("Harbour & Co"));
    // A field that the server's entry lacks reads as empty afterwards.
    EXPECT_EQ(harbour->Value(QStringLiteral("Email")).toString(), QString());

    const auto zoe = Entry(2);
    // False means that the server no longer has the entry; the contact is then taken out of the
    // account too.
    EXPECT_FALSE(OnWorker([&] { return FXAccountRequests(account).GetAddressBookEntry(zoe); }));
    EXPECT_FALSE(account->Contacts().contains(zoe));
}

TEST_F(ServerAddressBook, AChangeIsRefusedWhileEditedElsewhereAndReReadWhenChangedMeanwhile) {
    OnWorker([&] { FXAccountRequests(account).GetAddressBook(); });
    const auto original = Entry(1);
    // The change is made on a clone, because the request needs the old values beside the new ones:
    // the server compares the old ones with what it stores.
    auto modified = original->Clone();
    modified->SetValue(QStringLiteral("Company"), QStringLiteral("Renamed LLP"));
    EXPECT_TRUE(OnWorker(
        [&] { return FXAccountRequests(account).ModifyServerAddressBookEntry(original, modified); }));
    EXPECT_EQ(ServerEntries()[0].toObject().value(QStringLiteral("Company")).toString(),
              QStringLiteral("Renamed LLP"));

    // The server's entry no longer matches the original the client holds.
    EXPECT_FALSE(OnWorker(
        [&] { return FXAccountRequests(account).ModifyServerAddressBookEntry(original, modified); }));
    // The refused call returned false but refreshed the original, so a caller can start over from
    // the server's current values.
    EXPECT_EQ(original->Value(QStringLiteral("Company")).toString(), QStringLiteral("Renamed LLP"))
        << "the original is read again";

    QJsonObject editing = ServerEntries()[0].toObject();
    editing[QStringLiteral("Editing")] = true;
    // The second entry is passed along unchanged, since leaving it out would remove it from the
    // server.
    SetServerEntries({editing, ServerEntries()[1]});
    try {
        OnWorker([&] { FXAccountRequests(account).DeleteServerAddressBookEntry(original); });
        // Reached only if the delete did not throw; FAIL also returns from the test.
        FAIL();
    } catch (const FXCommandException& error) {
        EXPECT_EQ(error.ErrorNumber(), -17041);
        // A refused delete carries the text of the modify command's "being edited" message.
        EXPECT_EQ(error.Message(), QStringLiteral("CmdModifyServerAddressBookEntryFailedBeingEditedMessage"));
    }
    EXPECT_TRUE(account->Contacts().contains(original));

    // Entry 2 is not being edited, so its delete goes through and one of two entries is left on
    // both sides.
    OnWorker([&] { FXAccountRequests(account).DeleteServerAddressBookEntry(Entry(2)); });
    EXPECT_EQ(account->Contacts().size(), 1);
    EXPECT_EQ(ServerEntries().size(), 1);
}

TEST_F(ServerAddressBook, ThePublishedFileArrivesByteForByteAndAMissingFileIsAFailure) {
    const QByteArray content = QByteArrayLiteral("Name\tFax Number\r\nZo\xc3\xab\t555 0100\r\n");
    QFile file(book->GetFile());
    // Without QIODevice::Text the \r\n pairs are written as they stand on each platform, which the
    // byte comparison below depends on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    OnWorker([&] { FXAccountRequests(account).PutClientAddressBook(); });
    const QJsonObject upload = ServerQueues().value(QStringLiteral("uploads")).toArray().last().toObject();
    EXPECT_EQ(upload.value(QStringLiteral("part")).toString(), QStringLiteral("addressbook"));
    EXPECT_EQ(upload.value(QStringLiteral("content_type")).toString(),
              QStringLiteral("tab-separated-values"));
    EXPECT_EQ(upload.value(QStringLiteral("text")).toString().toUtf8(), content);

    // An HTML page in place of the server's answer, though with status 200, is no publish.
    simulator.SetFault(QStringLiteral("file:addressbook"),
                       {{QStringLiteral("non_xml"), true}, {QStringLiteral("times"), 1}});
    EXPECT_THROW(OnWorker([&] { FXAccountRequests(account).PutClientAddressBook(); }), FXHTTPException);

    QFile::remove(book->GetFile());
    EXPECT_THROW(OnWorker([&] { FXAccountRequests(account).PutClientAddressBook(); }),
                 FXFileNotFoundException);
    // Still the one upload from the start: neither the garbled answer nor the missing file added a
    // second.
    EXPECT_EQ(ServerQueues().value(QStringLiteral("uploads")).toArray().size(), 1);
}
