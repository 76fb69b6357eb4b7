/*
 * Runs one client command at a time against a simulated server whose reply has one member removed,
 * and checks that the command either fails without touching the records or goes on with a default.
 * A table gives each case its command, the member left out, a function that runs the command, one
 * that writes the affected records as text, and the expected text. The fixture first loads the
 * queues and then fills the account with stale values, so that a stored value differs from an
 * untouched one. The parameterised test takes the text, arms the fault, runs the command and
 * compares.
 */
#include "QueueFixture.h"

#include "base/ExceptionExtensions.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/RuntimeException.h"
#include "rpc/FXAccountRequests.h"
#include "support/OnWorker.h"

#include <QJsonArray>

#include <functional>

// A reply that lacks a member the client needs fails its command and leaves the records as they
// were; one that lacks a member the client can do without gives that member's default.
class MissingMembers;

namespace {

// The fixture takes this row as its parameter and the row's functions take the fixture, so the
// class has to be declared before the struct and defined after it.
struct MissingMember {
    const char* method;
    const char* member;
    // Sets the records the command writes apart from what the server sends, then runs it.
    std::function<void(MissingMembers&)> run;
    // What the command writes, as one text.
    std::function<QString(MissingMembers&)> state;
    // The state after a command that succeeded without the member; none when it must fail and
    // leave the state as it was.
    const char* defaulted;
};

// googletest finds this by the argument's type, so it has to stand in the same namespace as the
// struct. Failures then read like "cmdGetFaxLineInfo without FaxLines".
void PrintTo(const MissingMember& row, std::ostream* out) {
    *out << row.method << " without " << row.member;
}

QString Flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// The using declarations below make these members public here, as the free functions and lambdas
// of the table reach them from outside the class.
class MissingMembers : public QueueTest, public ::testing::WithParamInterface<MissingMember> {
public:
    using QueueTest::account;
    using QueueTest::Incoming;
    using QueueTest::Outgoing;
    using QueueTest::SetQueues;
    using QueueTest::TempFiles;

    // The queues are loaded through a real request before any fault is set, so both faxes are
    // records the client made itself, with identifiers 1 and 7 on the server.
    MissingMembers() {
        SetQueues({Incoming(1, QStringLiteral("Invoice"))}, {Outgoing(7, QStringLiteral("Contract"))});
        OnWorker([&] { Requests().GetQueueItems(); });
        incoming = account->IncomingQueue()->Fax(0);
        outgoing = account->OutgoingQueue()->Fax(0);
        book = std::make_shared<FXAddressBook>(tempFolder + QStringLiteral("/Local.nvb"));
        services.SetAddressBook(book);
        services.SetPreferences(&preferences);

        // Stale records, so that anything a command stores shows.
        session = account->SessionID();
        FXServer& server = *account->Server();
        server.SetName(QStringLiteral("Old server"));
        // Seven is what the row without InactivityLimitMinutes expects to find again: with that
        // member missing the former value stays.
        server.SetInactivityLimitMinutes(7);
        server.Users() = {QStringLiteral("old")};
        server.Groups() = {std::make_shared<FXUserGroup>()};
        server.CoverPages() = {std::make_shared<FXCoverPage>()};
        server.FaxLines() = {std::make_shared<FXFaxLine>()};
        server.SetBillingFieldsTitle(QStringLiteral("Old"));
        server.SetCountryCode(QStringLiteral("44"));
        server.NeverDialLongDistanceAreaCodes() = {QStringLiteral("old")};
        server.AlwaysDialLongDistancePrefixes() = {QStringLiteral("oldprefix")};
        FXUser& user = *account->User();
        user.SetAlias(QStringLiteral("Old"));
        user.SetPhoneCardInfo(QStringLiteral("old card"));
        // Set to true so that a default of false can be seen: the row without WebClient expects 0.
        user.SetWebClientEnabled(true);
        user.SetAllowPhoneCardChange(true);
        user.Groups() = {std::make_shared<FXUserGroup>()};
        // The queue holds this same fax, so the row without OutQueueURI shows Stale for the
        // outgoing queue it left alone.
        outgoing->SetSubject(QStringLiteral("Stale"));
        outgoing->SetStatus(QStringLiteral("Stale"));
    }
    ~MissingMembers() override {
        services.SetAddressBook(nullptr);
        // The services were handed a pointer to the preferences, which end with this object;
        // without the reset it would dangle.
        services.SetPreferences(nullptr);
    }

    // The next reply of the method leaves the row's member out.
    void SetFault(const QString& method) {
        simulator.SetFault(method, {{QStringLiteral("missing"), QJsonArray{QLatin1String(GetParam().member)}},
                                    {QStringLiteral("times"), 1}});
    }
    FXAccountRequests Requests() { return FXAccountRequests(account); }
    FXServer& Server() { return *account->Server(); }
    FXUser& User() { return *account->User(); }
    QString Uploads() const {
        return QString::number(ServerQueues().value(QStringLiteral("uploads")).toArray().size());
    }
    // The fax's records and the files in the temporary folder.
    QString Retrieved(const FXFax& fax) const {
        // Counting the files as well as the records shows a download left behind by a command that
        // failed. Without CoverPageURI, for example, the two attachments give 2 files and the
        // cover reads none.
        return QStringLiteral("%1 attachments, %2 pages, %3 files, cover %4")
            .arg(fax.AttachmentCount())
            .arg(fax.PageCount())
            .arg(TempFiles().size())
            .arg(fax.CoverPageFile().isEmpty() ? QStringLiteral("none") : QStringLiteral("fetched"));
    }
    // Has a recipient but no attachment, and the rows for cmdSendFax still expect a missing
    // AttachmentsURI to fail the command.
    std::shared_ptr<FXOutgoingFax> FaxToSend() const {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetSubject(QStringLiteral("Report"));
        auto recipient = std::make_shared<FXContact>();
        recipient->SetValue(QStringLiteral("FaxNumber"), QStringLiteral("555-0101"));
        fax->AppendRecipient(recipient, FXFax::ModeTo);
        return fax;
    }

    std::shared_ptr<FXIncomingFax> incoming;
    std::shared_ptr<FXOutgoingFax> outgoing;
    std::shared_ptr<FXAddressBook> book;
    FXPreferences preferences;
    // Null until a row's run sets it; the state functions are called before that too, so they test
    // it.
    std::shared_ptr<FXContact> contact;
    QString session;
};

namespace {

using T = MissingMembers;

// The identifier itself is unknown in advance, so the text only says whether it is still the one
// the constructor saved. Before the command it reads "old session|Old server|7".
QString Session(T& t) {
    return QStringList{t.account->SessionID() == t.session ? QStringLiteral("old session")
                                                           : QStringLiteral("new session"),
                       t.Server().Name(), QString::number(t.Server().InactivityLimitMinutes())}
        .join(QLatin1Char('|'));
}
QString Settings(T& t) {
    return QStringList{t.User().Alias(), Flag(t.User().WebClientEnabled()), t.User().PhoneCardInfo()}.join(
        QLatin1Char('|'));
}
// One digit each for administrator, phone card change and block list: 100 is an administrator
// without the other two.
QString Privileges(T& t) {
    return Flag(t.User().Administrator()) + Flag(t.User().AllowPhoneCardChange()) +
           Flag(t.User().CanAddToBlockList());
}
// value gives a null pointer past the end of the list, which covers the state before the command,
// when no fields may have been loaded.
QString Billing(T& t) {
    const auto& fields = t.Server().BillingFields();
    return QStringList{t.Server().BillingFieldsTitle(), fields.value(0) ? fields[0]->Name() : QString(),
                       fields.value(1) ? Flag(fields[1]->Enabled()) : QString()}
        .join(QLatin1Char('|'));
}
// Without OutsideAreaCode the result is "1|old|": the country code is new, the area codes stay,
// and the prefixes are replaced by the server's empty list.
QString Dialing(T& t) {
    return QStringList{t.Server().CountryCode(), t.Server().NeverDialLongDistanceAreaCodes().join(','),
                       t.Server().AlwaysDialLongDistancePrefixes().join(',')}
        .join(QLatin1Char('|'));
}
// Incoming subjects come before outgoing ones, so "Invoice|Offer" means that the incoming queue
// stayed and the outgoing one was reloaded.
QString Queues(T& t) {
    QStringList subjects;
    for (const FXFaxQueue* queue : std::initializer_list<const FXFaxQueue*>{
             t.account->IncomingQueue().get(), t.account->OutgoingQueue().get()}) {
        for (int i = 0; i < queue->Count(); ++i)
            subjects << std::static_pointer_cast<FXFax>(queue->Item(i))->Subject();
    }
    return subjects.join(QLatin1Char('|'));
}
QString Details(T& t) {
    return QStringList{t.outgoing->Subject(), t.outgoing->Status()}.join(QLatin1Char('|'));
}
void ReloadQueues(T& t) {
    t.SetQueues({t.Incoming(2, QStringLiteral("Renewal"))}, {t.Outgoing(8, QStringLiteral("Offer"))});
    OnWorker([&] { t.Requests().GetQueueItems(); });
}
// The incoming fax as the server lists a fax of one cover page and nothing else.
void RetrieveCoverOnly(T& t) {
    // Identifier 1 stays, so the list still speaks of the fax held in t.incoming; one page and no
    // attachments then agree with a reply that names a cover page alone.
    QJsonObject item = t.Incoming(1, QStringLiteral("Invoice"));
    item.insert(QStringLiteral("Pages"), 1);
    item.insert(QStringLiteral("Attachments"), QJsonArray{});
    t.SetQueues({item}, {});
    OnWorker([&] { t.Requests().GetQueueItems(); });
    // The fault is set for cmdRetrieveFax, so the reload before it gets a whole reply and only
    // this call meets the gap.
    OnWorker([&] { t.Requests().GetFax(t.incoming, nullptr); });
}
void DownloadBook(T& t) {
    t.preferences.SetSetting("LoadServerAddressBook", true);
    OnWorker([&] { t.Requests().GetAddressBook(); });
}

// Makes a row's run function from one expression: the lambda names its parameter t, which the
// expression uses, and the command runs on a worker. A comma outside parentheses would split the
// argument.
#define RUN(body)                                                                                            \
    [](T& t) {                                                                                               \
        OnWorker([&] { body; });                                                                             \
    }

const MissingMember kMembers[] = {
    // The session reply: everything but the inactivity limit.
    {"cmdGetSession", "SessionID", RUN(t.Requests().RequestSession()), Session, nullptr},
    {"cmdGetSession", "Compatibility", RUN(t.Requests().RequestSession()), Session, nullptr},
    {"cmdGetSession", "MajorRevision", RUN(t.Requests().RequestSession()), Session, nullptr},
    {"cmdGetSession", "Name", RUN(t.Requests().RequestSession()), Session, nullptr},
    {"cmdGetSession", "PlatformVersion", RUN(t.Requests().RequestSession()), Session, nullptr},
    {"cmdGetSession", "InactivityLimitMinutes", RUN(t.Requests().RequestSession()), Session,
     "new session|Norvane Demo Server|7"},
    {"cmdGetSession", "InactivityLimitEnabled", RUN(t.Requests().RequestSession()), Session,
     "new session|Norvane Demo Server|30"},
    // Settings: all but "WebClient" and "ClientABExists", which default to false.
    {"cmdGetMySettings", "Alias", RUN(t.Requests().GetSettings()), Settings, nullptr},
    {"cmdGetMySettings", "LineUse", RUN(t.Requests().GetSettings()), Settings, nullptr},
    {"cmdGetMySettings", "PhoneCardInfo", RUN(t.Requests().GetSettings()), Settings, nullptr},
    {"cmdGetMySettings", "WebClient", RUN(t.Requests().GetSettings()), Settings, "Demo User|0|"},
    // Privileges: the eleven older flags; the four address book and block list ones default to false.
    {"cmdGetMyPrivileges", "Admin", RUN(t.Requests().GetPrivileges()), Privileges, nullptr},
    {"cmdGetMyPrivileges", "AllowPhoneCardChange", RUN(t.Requests().GetPrivileges()), Privileges, nullptr},
    {"cmdGetMyPrivileges", "CanAddToBlockList", RUN(t.Requests().GetPrivileges()), Privileges, "100"},
    {"cmdGetUserPrivileges", "AllowPhoneCardChange", RUN(t.Requests().GetUserPrivileges()), Privileges,
     nullptr},
    // Lists: the users and dialing lists stay, the groups lists empty, the others are needed.
    {"cmdGetRegisteredUsersList", "Users", RUN(t.Requests().GetUsers()),
     [](T& t) { return t.Server().Users().join(','); }, "old"},
    {"cmdGetMyMembership", "Groups", RUN(t.Requests().GetMembership()),
     [](T& t) { return QString::number(t.User().Groups().size()); }, "0"},
    {"cmdGroupList", "Groups", RUN(t.Requests().GetAllGroups()),
     [](T& t) { return QString::number(t.Server().Groups().size()); }, "0"},
    {"cmdGetCoverPagesInfo", "Profiles", RUN(t.Requests().GetCoverPages()),
     [](T& t) { return QString::number(t.Server().CoverPages().size()); }, nullptr},
    {"cmdGetFaxLineInfo", "FaxLines", RUN(t.Requests().GetFaxLines()),
     [](T& t) { return QString::number(t.Server().FaxLines().size()); }, nullptr},
    // Billing fields: every member.
    {"cmdGetBillingFieldsInfo", "BillingFieldsTitle", RUN(t.Requests().GetBillingFields()), Billing, nullptr},
    {"cmdGetBillingFieldsInfo", "BillingFieldTwoEnabled", RUN(t.Requests().GetBillingFields()), Billing,
     nullptr},
    // Dialing: the two lists are optional, every single value is needed.
    {"cmdGetDialingInfo", "CountryCode", RUN(t.Requests().GetDialingInfo()), Dialing, nullptr},
    {"cmdGetDialingInfo", "AlwaysDialAreaCode", RUN(t.Requests().GetDialingInfo()), Dialing, nullptr},
    {"cmdGetDialingInfo", "OutsideAreaCode", RUN(t.Requests().GetDialingInfo()), Dialing, "1|old|"},
    {"cmdGetDialingInfo", "InsideAreaCodePrefixes", RUN(t.Requests().GetDialingInfo()), Dialing,
     "1|718|oldprefix"},
    // Queue lists: a list left out leaves its queue; the other still loads.
    {"cmdGetMyQueueItems", "InQueueURI", ReloadQueues, Queues, "Invoice|Offer"},
    {"cmdGetMyQueueItems", "OutQueueURI", ReloadQueues, Queues, "Renewal|Stale"},
    // Retrieval: without "Attachments" the fax has none, unless the queue counts more pages than
    // the cover page named; the cover page is optional.
    {"cmdRetrieveFax", "Attachments", RUN(t.Requests().GetFax(t.incoming, nullptr)),
     [](T& t) { return t.Retrieved(*t.incoming); }, nullptr},
    {"cmdRetrieveFax", "Attachments", RetrieveCoverOnly, [](T& t) { return t.Retrieved(*t.incoming); },
     "0 attachments, 1 pages, 1 files, cover fetched"},
    {"cmdRetrieveFax", "CoverPageURI", RUN(t.Requests().GetFax(t.incoming, nullptr)),
     [](T& t) { return t.Retrieved(*t.incoming); }, "2 attachments, 3 pages, 2 files, cover none"},
    {"cmdRetrieveFax", "PreviewURI", RUN(t.Requests().GetFaxPreview(t.incoming)),
     [](T& t) { return t.incoming->PreviewFile() + QString::number(t.TempFiles().size()); }, nullptr},
    // Details: every member.
    {"cmdGetQueueItemDetails", "Subject", RUN(t.Requests().GetFaxDetails(t.outgoing)), Details, nullptr},
    {"cmdGetQueueItemDetails", "Reason", RUN(t.Requests().GetFaxDetails(t.outgoing)), Details, nullptr},
    // Sending: both upload places, before anything is uploaded.
    {"cmdSendFax", "RecipientsURI", RUN(t.Requests().SendFax(t.FaxToSend())),
     [](T& t) { return t.Uploads(); }, nullptr},
    {"cmdSendFax", "AttachmentsURI", RUN(t.Requests().SendFax(t.FaxToSend())),
     [](T& t) { return t.Uploads(); }, nullptr},
    // The server address book: "URI" unless "ExtendedURI" is sent; an entry's fields are optional,
    // a new entry's identifier is needed.
    {"cmdGetServerAddressBook", "URI", DownloadBook,
     [](T& t) { return QString::number(t.account->Contacts().size()); }, nullptr},
    {"cmdGetAddressBookEntry", "Fields",
     [](T& t) {
         t.preferences.SetSetting("LoadServerAddressBook", true);
         OnWorker([&] { t.Requests().GetAddressBook(); });
         // Picks the entry with server identifier 1 from the downloaded book; the expected empty
         // name then shows that an entry without Fields gives empty values.
         for (const auto& contact : t.account->Contacts()) {
             if (contact->Value(QStringLiteral("UniqueServerID")).toString() == QLatin1String("1"))
                 t.contact = contact;
         }
         OnWorker([&] { t.Requests().GetAddressBookEntry(t.contact); });
     },
     [](T& t) {
         return t.contact ? t.contact->Value(QStringLiteral("FullName")).toString() : QStringLiteral("none");
     },
     ""},
    {"cmdAddAddressBookEntry", "ID",
     [](T& t) {
         t.preferences.SetSetting("LoadServerAddressBook", true);
         OnWorker([&] { t.Requests().GetAddressBook(); });
         // The new contact gets only a name. Its server identifier can come only from the reply,
         // so it has to stay empty when the reply lacks ID.
         t.contact = std::make_shared<FXContact>();
         t.contact->SetValue(QStringLiteral("FullName"), QStringLiteral("New Desk"));
         OnWorker([&] { t.Requests().AddServerAddressBookEntry(t.contact); });
     },
     [](T& t) {
         return t.contact ? t.contact->Value(QStringLiteral("UniqueServerID")).toString() : QString();
     },
     nullptr},
};

#undef RUN

} // namespace

TEST_P(MissingMembers, ARequiredOneFailsTheCommandAndChangesNothingAnOptionalOneGivesItsDefault) {
    const MissingMember& row = GetParam();
    // Taken before the fault is armed and the command run, as it is the measure for a failed
    // command.
    const QString before = row.state(*this);
    SetFault(QLatin1String(row.method));
    std::exception_ptr failure;
    try {
        // Only RuntimeException counts as the command's failure; another type leaves the test body
        // and fails the test.
        row.run(*this);
    } catch (const RuntimeException&) {
        failure = std::current_exception();
    }
    // A pointer test, not one for an empty text: the row without Fields expects success with an
    // empty name.
    if (row.defaulted) {
        EXPECT_FALSE(failure) << ExceptionExtensions::ForLog(failure).toStdString();
        EXPECT_EQ(row.state(*this).toStdString(), row.defaulted);
        return;
    }
    ASSERT_TRUE(failure) << "the command went on without " << row.member;
    // The message has to name the member, which shows that the gap caused the failure and not some
    // other fault on the way.
    EXPECT_TRUE(ExceptionExtensions::ForLog(failure).contains(QLatin1String(row.member)))
        << ExceptionExtensions::ForLog(failure).toStdString();
    EXPECT_EQ(row.state(*this).toStdString(), before.toStdString());
}

// Names may hold only ASCII letters, digits and underscores. The index keeps them unique, since
// cmdRetrieveFax has two rows for Attachments; the first row becomes cmdGetSession_SessionID_0.
INSTANTIATE_TEST_SUITE_P(PerCommand, MissingMembers, ::testing::ValuesIn(kMembers), [](const auto& info) {
    return std::string(info.param.method) + "_" + info.param.member + "_" + std::to_string(info.index);
});
