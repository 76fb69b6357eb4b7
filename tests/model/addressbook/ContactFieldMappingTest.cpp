/*
 * Checks how contact fields are renamed between the client's names and the server's column names.
 * FXContactHelper keeps the name pairs in static state under a session key, so a test first
 * records pairs, then converts maps in either direction, and has to close the session to leave
 * nothing for other tests. SessionPairs ties that to a scope.
 */
#include "model/addressbook/FXContactHelper.h"
#include "platform/PlatformExceptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records the pairs a header line of these names gives, under a session of its own.
class SessionPairs {
public:
    // key takes over the text of session before the body runs, so the loop must use key. The pairs
    // are recorded in the order given, which matters when a field appears twice.
    SessionPairs(QString session, const QList<QPair<QString, QString>>& pairs) : key(std::move(session)) {
        for (const auto& [client, server] : pairs)
            FXContactHelper::AddClientNameServerNamePair(key, client, server);
    }
    ~SessionPairs() { FXContactHelper::CloseSession(key); }
    const QString key;
};

// Each call makes a new map, so a conversion that changed its argument would not alter the case
// table it is compared with.
std::shared_ptr<QVariantMap> Fields(const QVariantMap& fields) {
    return std::make_shared<QVariantMap>(fields);
}

} // namespace

TEST(ContactFieldMapping, SendsOnlyTheFieldsTheServerListedUnderItsNames) {
    struct Case {
        const char* what;
        QList<QPair<QString, QString>> pairs;
        QVariantMap client;
        QVariantMap server;
    };
    // In the fourth case FullName is recorded first as Name and then as FullName, and the contact
    // is sent with the second column alone, not with both.
    const Case cases[] = {
        {"unlisted fields stay behind",
         {{"FullName", "Name"}, {"FaxNumber", "Fax Number"}},
         {{"FullName", "Ann"}, {"FaxNumber", "555"}, {"Company", "Acme"}, {"Version", "1.0"}},
         {{"Name", "Ann"}, {"Fax Number", "555"}}},
        {"smart dialing on is the integer 1",
         {{"SmartDialing", "Smart"}},
         {{"SmartDialing", true}},
         {{"Smart", qint32(1)}}},
        {"smart dialing off is the integer 0",
         {{"SmartDialing", "Smart"}},
         {{"SmartDialing", false}, {"Alternate", "x"}},
         {{"Smart", qint32(0)}}},
        {"the later column of a field names it",
         {{"FullName", "Name"}, {"FullName", "FullName"}},
         {{"FullName", "Ann"}},
         {{"FullName", "Ann"}}},
        {"a contact with no listed field gives no fields", {{"Email", "Email"}}, {{"Custom2", "c"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pairs are closed at the end of each round, so a field listed in one case cannot slip
        // into the next.
        const SessionPairs session(QString::fromLatin1(c.what), c.pairs);
        const auto client = Fields(c.client);
        const std::shared_ptr<QVariantMap> sent =
            FXContactHelper::ClientContactToServerContact(session.key, client);
        // A session with pairs gives a map even when no field matches, as in the last case, where
        // it is empty. A null result is kept for a session without pairs.
        ASSERT_TRUE(sent);
        EXPECT_EQ(*sent, c.server);
        // Comparing the maps may accept another numeric type of equal value, a bool for instance,
        // so the type is checked apart. Where Smart is absent, value returns an invalid QVariant,
        // whose type is UnknownType.
        EXPECT_EQ(sent->value(QStringLiteral("Smart")).typeId(),
                  c.server.contains(QStringLiteral("Smart")) ? QMetaType::Int : QMetaType::UnknownType);
        EXPECT_EQ(*client, c.client);
    }
}

TEST(ContactFieldMapping, ReadsTheServersFieldsBackUnderTheClientNames) {
    // Both columns of FullName stay readable here, although sending uses just the later one.
    const SessionPairs session(QStringLiteral("back"), {{"FullName", "Name"},
                                                        {"FullName", "FullName"},
                                                        {"SmartDialing", "Smart"},
                                                        {"UniqueServerID", "ID"}});
    struct Case {
        const char* what;
        QVariantMap server;
        QVariantMap client;
    };
    // The conversion of SmartDialing runs one way: true is sent as the integer 1, but the text "1"
    // from the server comes back as text and not as a bool.
    const Case cases[] = {
        {"either column name of a field", {{"Name", "Ann"}}, {{"FullName", "Ann"}}},
        {"the other column name", {{"FullName", "Bob"}}, {{"FullName", "Bob"}}},
        {"a flag keeps the server's text", {{"Smart", "1"}}, {{"SmartDialing", "1"}}},
        {"fields without a pair stay behind", {{"ID", "7"}, {"Extra", "x"}}, {{"UniqueServerID", "7"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<QVariantMap> read =
            FXContactHelper::ServerContactToClientContact(session.key, Fields(c.server));
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, c.client);
    }
    // The session has pairs, so it is the null map itself that raises the exception.
    EXPECT_THROW(FXContactHelper::ServerContactToClientContact(session.key, nullptr), NilObjectException);
}

TEST(ContactFieldMapping, PairsServeOnlyTheirOwnSessionUntilItCloses) {
    const QVariantMap contact{{"FullName", "Ann"}};
    EXPECT_FALSE(
        FXContactHelper::ClientContactToServerContact(QStringLiteral("never read"), Fields(contact)));
    EXPECT_FALSE(
        FXContactHelper::ServerContactToClientContact(QStringLiteral("never read"), Fields(contact)));
    // Closing a session that never recorded a pair must pass quietly; an exception here would fail
    // the test.
    FXContactHelper::CloseSession(QStringLiteral("never read"));

    const SessionPairs local(QStringLiteral("local"), {{"FullName", "Name"}});
    const SessionPairs other(QStringLiteral("other"), {{"FullName", "Name"}});
    FXContactHelper::AddClientNameServerNamePair(QStringLiteral("closing"), QStringLiteral("FullName"),
                                                 QStringLiteral("Name"));
    // This shows that the pair was in use before the close, so the null results below come from
    // closing. The sessions local and other hold the same pair and must keep it.
    EXPECT_TRUE(FXContactHelper::ClientContactToServerContact(QStringLiteral("closing"), Fields(contact)));
    FXContactHelper::CloseSession(QStringLiteral("closing"));
    EXPECT_FALSE(FXContactHelper::ClientContactToServerContact(QStringLiteral("closing"), Fields(contact)));
    EXPECT_FALSE(FXContactHelper::ServerContactToClientContact(QStringLiteral("closing"), Fields(contact)));
    EXPECT_TRUE(FXContactHelper::ClientContactToServerContact(local.key, Fields(contact)));
    EXPECT_TRUE(FXContactHelper::ClientContactToServerContact(other.key, Fields(contact)));
}
