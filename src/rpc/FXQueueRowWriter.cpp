#include "FXQueueRowWriter.h"

#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"

#include <QHash>

#include <utility>

namespace {
// Enough for the addressees of a long queue; a list of more starts the dictionaries afresh.
constexpr qsizetype kMostSharedFields = 1 << 14;

// Rows of one addressee share one field dictionary, which each contact copies on its first
// change. The dictionaries outlast a run, for the queue commands of the thread: the items of
// one run keep sharing them, so that a later run finds an unchanged recipient by comparing two
// references instead of two dictionaries. The reference holds until the next call.
template <class Key, class Fields> const QVariantMap& Shared(const Key& key, Fields fields) {
    thread_local QHash<Key, QVariantMap> cache;
    const auto found = cache.constFind(key);
    if (found != cache.cend())
        return *found;
    if (cache.size() >= kMostSharedFields)
        cache.clear();
    // A new contact's whole dictionary, "Version" included, so that each contact adds nothing.
    return *cache.insert(key, *FXContact(fields()).GetDictionary());
}

// The fax's recipients are what a row makes of its fields: none without fields, else one
// contact in To with just these fields. A listed row that names the same recipient then
// leaves the recipients, and the notices of their replacement, alone.
bool HasOnlyRecipient(const FXFax& fax, const QVariantMap* fields) {
    if (!fields)
        return fax.RecipientCount() == 0;
    if (fax.RecipientCount() != 1 || fax.RecipientMode(0) != FXFax::ModeTo)
        return false;
    const std::shared_ptr<FXContact> contact = fax.Recipient(0);
    const std::shared_ptr<QVariantMap> dictionary = contact ? contact->GetDictionary() : nullptr;
    return dictionary && *dictionary == *fields;
}
} // namespace

const QVariantMap& FXQueueRowWriter::IncomingFields(const FXIncomingRow& row) {
    return Shared(row.to, [&row] {
        return QVariantMap{{QStringLiteral("FullName"), row.to}};
    });
}

const QVariantMap& FXQueueRowWriter::OutgoingFields(const FXOutgoingRow& row) {
    return Shared(std::pair(row.to, row.toNumber), [&row] {
        return QVariantMap{{QStringLiteral("FaxNumber"), row.toNumber}, {QStringLiteral("FullName"), row.to}};
    });
}

// A new item is filled before it joins the queue: its setters' notices would reach no one, so
// its fields are stored directly.
std::shared_ptr<FXIncomingFax> FXQueueRowWriter::NewIncoming(FXIncomingRow&& row) {
    auto fax = std::make_shared<FXIncomingFax>();
    fax->mRemote = true;
    fax->mID = row.id;
    fax->mDateTime = std::move(row.dateTime);
    if (!row.to.isEmpty())
        fax->AddRecipient(std::make_shared<FXContact>(IncomingFields(row)), FXFax::ModeTo);
    fax->mSubject = std::move(row.subject);
    fax->mState = row.state;
    fax->mStatus = std::move(row.status);
    fax->mPageCount = row.pages;
    fax->mSize = row.size;
    fax->mSender = std::move(row.from);
    fax->mSenderNumber = std::move(row.fromNumber);
    return fax;
}

std::shared_ptr<FXOutgoingFax> FXQueueRowWriter::NewOutgoing(FXOutgoingRow&& row) {
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->mRemote = true;
    fax->mID = row.id;
    fax->mDateTime = std::move(row.dateTime);
    fax->mSender = std::move(row.from);
    fax->AddRecipient(std::make_shared<FXContact>(OutgoingFields(row)), FXFax::ModeTo);
    fax->mSubject = std::move(row.subject);
    fax->mState = row.state;
    fax->mStatus = std::move(row.status);
    fax->mPosition = row.position;
    fax->mPriority = row.priority;
    fax->mConfidential = row.confidential;
    fax->mSendMode = row.communicationType;
    return fax;
}

void FXQueueRowWriter::ApplyIncoming(FXIncomingQueue& queue, FXIncomingRow row) {
    const std::shared_ptr<FXIncomingFax> fax = queue.FaxWithID(row.id);
    if (!fax)
        return queue.Append(NewIncoming(std::move(row)));
    fax->SetID(row.id);
    fax->SetDateTime(row.dateTime);
    const QVariantMap* fields = row.to.isEmpty() ? nullptr : &IncomingFields(row);
    if (!HasOnlyRecipient(*fax, fields)) {
        fax->DeleteAllRecipients();
        if (fields)
            fax->AppendRecipient(std::make_shared<FXContact>(*fields), QString());
    }
    fax->SetSubject(row.subject);
    fax->SetState(row.state);
    fax->SetStatus(row.status);
    fax->SetPageCount(row.pages);
    fax->SetSize(row.size);
    fax->SetSender(row.from);
    // The setter announces every call; the row announces only a change.
    if (fax->SenderNumber() != row.fromNumber)
        fax->SetSenderNumber(row.fromNumber);
}

void FXQueueRowWriter::ApplyOutgoing(FXOutgoingQueue& queue, FXOutgoingRow row) {
    const std::shared_ptr<FXOutgoingFax> fax = queue.FaxWithID(row.id);
    if (!fax)
        return queue.Append(NewOutgoing(std::move(row)));
    fax->SetID(row.id);
    fax->SetDateTime(row.dateTime);
    fax->SetSender(row.from);
    const QVariantMap& fields = OutgoingFields(row);
    if (!HasOnlyRecipient(*fax, &fields)) {
        fax->DeleteAllRecipients();
        fax->AppendRecipient(std::make_shared<FXContact>(fields), QString());
    }
    fax->SetSubject(row.subject);
    fax->SetState(row.state);
    fax->SetStatus(row.status);
    fax->SetPosition(row.position);
    fax->SetPriority(row.priority);
    fax->SetConfidential(row.confidential);
    fax->SetSendMode(row.communicationType);
}

void FXQueueRowWriter::UpdateIncoming(FXIncomingQueue& queue, FXIncomingRow row) {
    if (row.state != kRemovedState)
        return ApplyIncoming(queue, std::move(row));
    if (const auto fax = queue.FaxWithID(row.id))
        queue.Remove(fax);
}

void FXQueueRowWriter::UpdateOutgoing(FXOutgoingQueue& queue, FXOutgoingRow row) {
    if (row.state != kRemovedState)
        return ApplyOutgoing(queue, std::move(row));
    if (const auto fax = queue.FaxWithID(row.id))
        queue.Remove(fax);
}
