/*
 * Exercises the model of faxes, queues, fax lines and contacts in memory. The queue tests append,
 * remove and renumber faxes and follow the lookup by ID, the parent link and the notices that
 * reach a HintRecorder. The record tests set fields and check which changes are announced and what
 * is derived from them. Both sides meet in the queue rules, where the actions a fax allows depend
 * on its parent as well as its state. Tests that use TestServices declare it first, so that it
 * outlives the model objects they create.
 */
#include "FaxTestSupport.h"

#include "model/addressbook/FXContact.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFaxLine.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"
#include "platform/PlatformExceptions.h"

#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Two calls with one ID give two separate objects, which the tests use to tell a listed fax from
// another of the same ID.
std::shared_ptr<FXIncomingFax> Incoming(int id) {
    auto fax = std::make_shared<FXIncomingFax>();
    fax->SetID(FXFaxID(id));
    return fax;
}

std::shared_ptr<FXContact> Contact(const QString& name, const QString& email = {}) {
    auto contact = std::make_shared<FXContact>();
    contact->SetValue(QStringLiteral("FullName"), name);
    contact->SetValue(QStringLiteral("Email"), email);
    return contact;
}

} // namespace

TEST(ServerQueues, HoldOneFaxPerIdAndEmptyLastFirst) {
    TestServices services;
    auto queue = std::make_shared<FXIncomingQueue>();
    HintRecorder recorder;
    queue->AppendMonitor(&recorder);

    const auto first = Incoming(7);
    const auto second = Incoming(8);
    const auto third = Incoming(9);
    queue->Append(first);
    queue->Append(second);
    queue->Append(third);
    // The same fax again, another fax of a listed ID, a fax of the other kind: all ignored.
    queue->Append(second);
    queue->Append(Incoming(7));
    queue->Append(std::make_shared<FXOutgoingFax>());
    EXPECT_EQ(queue->Count(), 3);
    EXPECT_EQ(queue->FaxWithID(FXFaxID(7)), first);
    EXPECT_EQ(queue->FaxWithID(FXFaxID(10)), nullptr);
    EXPECT_EQ(queue->IndexOf(third.get()), 2);
    EXPECT_EQ(first->Parent(), queue);
    // Six calls to Append, three notices: an ignored fax is not announced.
    EXPECT_EQ(recorder.hints, QStringList(3, QStringLiteral("ItemAdded")));
    // Positions run from 0 to 2 here. One past the end throws, whereas an ID that is not listed
    // gives null.
    EXPECT_THROW(queue->Fax(3), OutOfBoundsException);

    recorder.hints.clear();
    recorder.sources.clear();
    queue->Remove(Incoming(8)); // equal contents, not listed
    EXPECT_TRUE(recorder.hints.isEmpty());
    queue->DeleteAllFaxes();
    EXPECT_EQ(queue->Count(), 0);
    // The sources are raw pointers. They can still be compared because first, second and third
    // keep the removed faxes alive.
    EXPECT_EQ(recorder.sources, (QList<FXObject*>{third.get(), second.get(), first.get()}));
    EXPECT_EQ(recorder.hints, QStringList(3, QStringLiteral("ItemRemoved")));
    // Leaving the queue clears the parent, and with it the actions that the fax allowed as a
    // member of the queue.
    EXPECT_EQ(first->Parent(), nullptr);
}

// A whole list appended at once is appended as one by one, with one notice: a fax of a listed
// ID or of one earlier in the list, one of the other kind and one listed already stay out; those
// of a taken ID are answered, so that their rows can change the listed faxes.
TEST(ServerQueues, AppendAListInOneStepWithOneNotice) {
    TestServices services;
    auto queue = std::make_shared<FXIncomingQueue>();
    const auto listed = Incoming(7);
    // Appended before the recorder listens, so its own notice stays out of the counts below.
    queue->Append(listed);
    HintRecorder recorder;
    queue->AppendMonitor(&recorder);

    const auto eight = Incoming(8);
    const auto nine = Incoming(9);
    const auto sevenAgain = Incoming(7);
    const auto eightAgain = Incoming(8);
    // Traced in order: eight goes in at position 1, sevenAgain meets listed, the outgoing fax is
    // of the wrong kind, nine goes in at 2, listed is there already, and eightAgain meets the
    // eight of this same list.
    const QList<std::shared_ptr<FXFax>> faxes{eight, sevenAgain, std::make_shared<FXOutgoingFax>(),
                                              nine,  listed,     eightAgain};
    // Only a different fax with a taken ID is handed back, in the order of the list. The outgoing
    // fax and listed itself are left out without a word.
    EXPECT_EQ(queue->AppendAll(faxes), (QList<std::shared_ptr<FXFax>>{sevenAgain, eightAgain}));
    EXPECT_EQ(queue->Count(), 3);
    EXPECT_EQ(queue->IndexOf(eight.get()), 1);
    EXPECT_EQ(queue->IndexOf(nine.get()), 2);
    const std::pair<int, std::shared_ptr<FXIncomingFax>> byID[] = {{7, listed}, {8, eight}, {9, nine}};
    for (const auto& [id, fax] : byID)
        EXPECT_EQ(queue->FaxWithID(FXFaxID(id)), fax) << id;
    EXPECT_EQ(nine->Parent(), queue);
    // A fax that was refused gets no parent.
    EXPECT_EQ(eightAgain->Parent(), nullptr);
    EXPECT_EQ(recorder.hints, QStringList{QStringLiteral("AllItemsAdded")});
    // The single notice names the queue as its source, where Append names the fax.
    EXPECT_EQ(recorder.sources, QList<FXObject*>{queue.get()});

    // Nothing appended, nothing announced; while the queue loads, its load's end announces.
    recorder.hints.clear();
    EXPECT_EQ(queue->AppendAll({nine}), QList<std::shared_ptr<FXFax>>{});
    // While loading, the append takes effect at once and only the notice is held back: the count
    // below is already 4.
    queue->SetLoading(true);
    queue->AppendAll({Incoming(10)});
    EXPECT_TRUE(recorder.hints.isEmpty());
    EXPECT_EQ(queue->Count(), 4);
    queue->RemoveMonitor(&recorder);
    queue->DeleteAllFaxes();
    // Emptying the queue must clear the lookup by ID as well as the list, or a fax that has left
    // would still be found.
    EXPECT_EQ(queue->FaxWithID(FXFaxID(8)), nullptr);
}

// Only an ID change lists two faxes of one ID, until one of them leaves or changes again; the
// one further to the front is found, as a walk of the queue would find it.
TEST(ServerQueues, AnIDChangeMayListTwoFaxesOfOneIDAndTheFrontOneIsFound) {
    TestServices services;
    auto queue = std::make_shared<FXIncomingQueue>();
    const auto first = Incoming(1);
    const auto second = Incoming(2);
    const auto third = Incoming(3);
    for (const auto& fax : {first, second, third})
        queue->Append(fax);
    // Append would refuse a second fax with ID 2, but SetID on a listed fax is not refused. The
    // queue's lookup has to follow the change.
    third->SetID(FXFaxID(2));
    EXPECT_EQ(queue->FaxWithID(FXFaxID(2)), second) << "the fax further to the front";
    // All three now have ID 2. The answer moves from position 1 to position 0, although this fax
    // got the ID last.
    first->SetID(FXFaxID(2));
    EXPECT_EQ(queue->FaxWithID(FXFaxID(2)), first) << "a fax moving in at the front is found";
    queue->Remove(second); // the middle one of three, not the one found
    EXPECT_EQ(queue->FaxWithID(FXFaxID(2)), first);
    // Now the fax being found leaves, so the lookup has to fall back on the one that remains.
    queue->Remove(first);
    EXPECT_EQ(queue->FaxWithID(FXFaxID(2)), third);
    queue->Remove(third);
    EXPECT_EQ(queue->FaxWithID(FXFaxID(2)), nullptr);
    // Nothing of the pair stays behind: the ID lists one fax again, and none once it leaves.
    const auto again = Incoming(2);
    queue->Append(again);
    EXPECT_EQ(queue->FaxWithID(FXFaxID(2)), again);
    queue->Remove(again);
    EXPECT_EQ(queue->FaxWithID(FXFaxID(2)), nullptr);
    EXPECT_EQ(queue->Count(), 0);
}

// Random appends, removals, ID changes and emptyings against a walk of the queue's faxes.
TEST(ServerQueues, FindAFaxByIDAsAWalkWouldThroughAnySequence) {
    TestServices services;
    auto queue = std::make_shared<FXIncomingQueue>();
    // The fixed seed repeats the same sequence in each run with the same standard library, so a
    // failing turn can be reached again.
    std::mt19937 random(11);
    // Few IDs, so that ID changes meet listed IDs often.
    std::uniform_int_distribution<int> ids(1, 12);
    // The reference answer, found without the queue's own lookup: the first fax from the front
    // with this ID, or null.
    const auto walk = [&queue](FXFaxID id) -> std::shared_ptr<FXIncomingFax> {
        for (int i = 0; i < queue->Count(); ++i) {
            if (queue->Fax(i)->ID() == id)
                return queue->Fax(i);
        }
        return nullptr;
    };
    for (int turn = 0; turn < 5000; ++turn) {
        const int count = queue->Count();
        // Of seven equally likely draws, two append, two change an ID, one removes by position and
        // one by pointer. The seventh empties the queue only when the turn is a multiple of ten,
        // about once in 70 turns, so that the queue has time to fill in between.
        switch (random() % 7) {
        case 0:
        case 1:
            queue->Append(Incoming(ids(random)));
            break;
        case 2:
        case 3:
            // An empty queue has no position to pick, and the remainder by a count of 0 would be
            // undefined.
            if (count > 0)
                queue->Fax(int(random() % count))->SetID(FXFaxID(ids(random)));
            break;
        case 4:
            if (count > 0)
                queue->Remove(int(random() % count));
            break;
        case 5:
            if (count > 0)
                queue->Remove(queue->Fax(int(random() % count)));
            break;
        default:
            if (turn % 10 == 0)
                queue->DeleteAllFaxes();
            break;
        }
        // Looks up the whole range of IDs after each turn, so an entry spoiled for another fax
        // shows at the turn that spoiled it.
        for (int id = 1; id <= 12; ++id)
            ASSERT_EQ(queue->FaxWithID(FXFaxID(id)), walk(FXFaxID(id))) << "turn " << turn << ", ID " << id;
    }
}

TEST(FaxRecord, SettersAnnounceRealChangesOnly) {
    TestServices services;
    FXIncomingFax fax;
    HintRecorder recorder;
    fax.AppendMonitor(&recorder);

    fax.SetSubject(QStringLiteral("Invoice"));
    // Differs in case alone, which is no change: no notice is sent and the first spelling stays.
    fax.SetSubject(QStringLiteral("INVOICE"));
    // A new fax already has state 0 and an invalid date, so setting either announces nothing.
    fax.SetState(0);
    fax.SetState(3);
    fax.SetDateTime(QDateTime());
    fax.SetDateTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    fax.SetDateTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    // The sender number is announced on each call, even when the value is the same, hence the two
    // entries at the end of the expected list.
    fax.SetSenderNumber(QStringLiteral("555"));
    fax.SetSenderNumber(QStringLiteral("555"));
    EXPECT_EQ(fax.Subject(), QStringLiteral("Invoice"));
    EXPECT_EQ(recorder.hints, (QStringList{"Subject", "State", "DateTime", "SenderNumber", "SenderNumber"}));

    // Viewed is a view of the state, announced as a state change so that lists redraw.
    recorder.hints.clear();
    // The state is 3 from above; clearing Viewed sets it to 0.
    fax.SetViewed(false);
    EXPECT_EQ(fax.State(), 0);
    EXPECT_EQ(recorder.hints, QStringList{QStringLiteral("State")});
    EXPECT_FALSE(fax.Viewed()); // not in an incoming queue
}

TEST(FaxRecord, RecipientModesAreKeysWhateverTheLanguage) {
    TestServices services;
    // AppendRecipient accepts these display texts as well as the mode keys. It stores the key in
    // either case.
    services.SetText(QStringLiteral("ComposerEmailAsTo"), QStringLiteral("To"));
    services.SetText(QStringLiteral("ComposerEmailAsCC"), QStringLiteral("Cc"));
    services.SetText(QStringLiteral("ComposerEmailAsBCC"), QStringLiteral("Bcc"));
    services.SetText(QStringLiteral("ComposerEmailDont"), QStringLiteral("Don't e-mail"));
    FXOutgoingFax fax;
    // An empty mode counts as ModeTo.
    fax.AppendRecipient(Contact(QStringLiteral("A"), QStringLiteral("a@example.org")), QString());
    fax.AppendRecipient(Contact(QStringLiteral("B"), QStringLiteral("b@example.org")), QStringLiteral("Cc"));
    fax.AppendRecipient(Contact(QStringLiteral("C"), QStringLiteral("c@example.org")), FXFax::ModeBCC);
    fax.AppendRecipient(Contact(QStringLiteral("D")), QStringLiteral("To"));
    fax.AppendRecipient(Contact(QStringLiteral("E"), QStringLiteral("e@example.org")),
                        QStringLiteral("Don't e-mail"));

    EXPECT_EQ(fax.RecipientMode(0), FXFax::ModeTo);
    EXPECT_EQ(fax.RecipientMode(1), FXFax::ModeCC);
    EXPECT_EQ(fax.RecipientMode(4), FXFax::ModeDont);
    // After a change of language the roles stay.
    services.SetText(QStringLiteral("ComposerEmailAsCC"), QStringLiteral("Kopie"));
    QString to, cc, bcc;
    fax.RecipientAddresses(to, cc, bcc);
    EXPECT_EQ(to, QStringLiteral("a@example.org")); // D has no address and adds no empty item
    EXPECT_EQ(cc, QStringLiteral("b@example.org"));
    EXPECT_EQ(bcc, QStringLiteral("c@example.org"));
    // The names list all five recipients, even E, whose address went into none of the three
    // strings because of ModeDont.
    EXPECT_EQ(fax.RecipientNames(), QStringLiteral("A, B, C, D, E"));
    // An index out of range gives null here, unlike the Fax method of a queue, which throws.
    EXPECT_EQ(fax.Recipient(5), nullptr);
    EXPECT_EQ(fax.Recipient(-1), nullptr);
}

TEST(FaxRecord, QueueRulesFollowTheParentAndState) {
    TestServices services;
    auto outgoing = std::make_shared<FXOutgoingQueue>();
    auto incoming = std::make_shared<FXIncomingQueue>();
    struct Case {
        int state;
        bool deletable, holdable, releaseable, resendable, rejectable;
    };
    // States 0 and 2 can be rejected, and of these 0 can be held and 2 released. States 8 and 12
    // can be deleted or resent instead.
    for (const Case& c :
         {Case{0, false, true, false, false, true}, Case{2, false, false, true, false, true},
          Case{8, true, false, false, true, false}, Case{12, true, false, false, true, false}}) {
        auto fax = std::make_shared<FXOutgoingFax>();
        // The four cases share one queue, which ignores a fax of a listed ID. State plus one gives
        // 1, 3, 9 and 13.
        fax->SetID(FXFaxID(c.state + 1));
        fax->SetState(c.state);
        // Without a parent no action is allowed, whatever the state.
        EXPECT_FALSE(fax->Deletable() || fax->Holdable() || fax->Releaseable() || fax->Resendable() ||
                     fax->Rejectable());
        outgoing->Append(fax);
        EXPECT_EQ(fax->Deletable(), c.deletable) << c.state;
        EXPECT_EQ(fax->Holdable(), c.holdable) << c.state;
        EXPECT_EQ(fax->Releaseable(), c.releaseable) << c.state;
        EXPECT_EQ(fax->Resendable(), c.resendable) << c.state;
        EXPECT_EQ(fax->Rejectable(), c.rejectable) << c.state;
    }

    auto received = Incoming(1);
    received->SetState(1);
    incoming->Append(received);
    EXPECT_TRUE(received->Viewed());
    EXPECT_TRUE(received->Assignable());
    EXPECT_TRUE(received->Deletable());
    auto folder = std::make_shared<FXLocalIncomingFolder>();
    folder->SetFolder(FreshFolder(QStringLiteral("rules")));
    auto filed = Incoming(2);
    // The same state as received has in the queue. Only the parent differs, and that alone makes
    // the fax neither viewed nor assignable, while it stays deletable.
    filed->SetState(1);
    folder->Append(filed);
    EXPECT_FALSE(filed->Viewed());
    EXPECT_FALSE(filed->Assignable());
    EXPECT_TRUE(filed->Deletable());
}

TEST(FaxRecord, ClonesOwnTheirListsAndShareTheCacheName) {
    TestServices services;
    FXOutgoingFax source;
    source.SetBilling({QStringLiteral("B1"), QStringLiteral("B2")});
    source.SetSendMode(3);
    source.SetPosition(4);
    source.AppendRecipient(Contact(QStringLiteral("A")), FXFax::ModeCC);
    auto attachment = std::make_shared<FXAttachment>();
    attachment->SetName(QStringLiteral("Offer"));
    source.AppendAttachment(attachment);

    // Clone returns a base pointer. The cast does no check at run time and relies on the clone
    // being of the source's own kind.
    const auto copy = std::static_pointer_cast<FXOutgoingFax>(source.Clone());
    EXPECT_EQ(copy->Billing(), source.Billing());
    EXPECT_EQ(copy->SendMode(), 3);
    EXPECT_EQ(copy->Position(), 4);
    EXPECT_EQ(copy->RecipientMode(0), FXFax::ModeCC);
    // Recipients and attachments are new objects, so a change to one in the copy leaves the source
    // alone. The recipient's groups are the exception: both contacts refer to the same ones.
    EXPECT_NE(copy->Recipient(0), source.Recipient(0));
    EXPECT_EQ(copy->Recipient(0)->Groups(), source.Recipient(0)->Groups());
    EXPECT_NE(copy->Attachment(0), attachment);
    EXPECT_EQ(copy->CacheFilename(), source.CacheFilename());

    // Into an incoming fax only the record's fields go.
    FXIncomingFax incoming;
    source.CloneFields(incoming);
    EXPECT_EQ(incoming.RecipientCount(), 1);
    EXPECT_TRUE(incoming.SenderNumber().isEmpty());
}

TEST(LookupRecords, FaxLineNamesCarryTheirNumber) {
    FXFaxLine line;
    line.SetName(QStringLiteral("Main"));
    // The number goes in front as it stands, sign included, and the separator stays even when the
    // name is empty.
    EXPECT_EQ(line.FormatedName(0), QStringLiteral("0 - Main"));
    EXPECT_EQ(line.FormatedName(-2), QStringLiteral("-2 - Main"));
    line.SetName(QString());
    EXPECT_EQ(line.FormatedName(3), QStringLiteral("3 - "));
}

TEST(Contact, ComposesTheNumberAndComparesByNameAndNumberOrEmail) {
    TestServices services;
    FXContact contact;
    EXPECT_EQ(contact.Kind(), FXContact::KindUnattached);
    EXPECT_EQ(contact.Value(QStringLiteral("Version")).toString(), QStringLiteral("1.0"));
    EXPECT_FALSE(contact.Deletable());
    // With this on, FullFaxNumber puts the country and area codes in front of the number, joined
    // by dashes.
    contact.SetValue(QStringLiteral("SmartDialing"), true);
    contact.SetValue(QStringLiteral("CountryCode"), QStringLiteral("44"));
    contact.SetValue(QStringLiteral("AreaCode"), QStringLiteral("20"));
    contact.SetValue(QStringLiteral("FaxNumber"), QStringLiteral("555 123"));
    EXPECT_EQ(contact.FullFaxNumber(), QStringLiteral("44-20-555 123"));
    // Country code 1 is left out: 1, 20 and 555 123 give "20-555 123", where 44 was kept.
    contact.SetValue(QStringLiteral("CountryCode"), QStringLiteral("1"));
    EXPECT_EQ(contact.FullFaxNumber(), QStringLiteral("20-555 123"));
    contact.SetValue(QStringLiteral("AreaCode"), QString());
    EXPECT_EQ(contact.FullFaxNumber(), QStringLiteral("555 123")) << "no area code, no dash for it";
    contact.SetValue(QStringLiteral("CountryCode"), QStringLiteral("44"));
    EXPECT_EQ(contact.FullFaxNumber(), QStringLiteral("44-555 123"));

    HintRecorder recorder;
    contact.AppendMonitor(&recorder);
    contact.SetValue(QStringLiteral("Company"), QStringLiteral("Acme"));
    // The same value again sends no notice. The hint of a real change is the name of the field.
    contact.SetValue(QStringLiteral("Company"), QStringLiteral("Acme"));
    EXPECT_EQ(recorder.hints, QStringList{QStringLiteral("Company")});

    const auto clone = contact.Clone();
    clone->SetValue(QStringLiteral("Email"), QStringLiteral("x@example.org"));
    // The emails differ, but equal names, both unset here, and equal numbers are enough. Once the
    // number differs too, neither matches and the result is -1.
    EXPECT_EQ(contact.Operator_Compare(clone.get()), 0); // same name and number
    clone->SetValue(QStringLiteral("FaxNumber"), QStringLiteral("999"));
    EXPECT_EQ(contact.Operator_Compare(clone.get()), -1);
    EXPECT_EQ(contact.Operator_Compare(nullptr), 1);
    // The email was set on the clone, which has values of its own, so the original must still have
    // none.
    EXPECT_TRUE(contact.Value(QStringLiteral("Email")).toString().isEmpty());
}
