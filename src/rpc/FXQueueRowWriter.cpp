#include "FXQueueRowWriter.h"

#include "FXQueueCellTexts.h"
#include "FXQueueColumns.h"
#include "FXQueueListParser.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"

#include <QHash>

#include <functional>
#include <optional>
#include <type_traits>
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

// The "Version" that a contact made from fields alone adds to them.
const QVariant& NewContactVersion() {
    static const QVariant version =
        FXContact(QVariantMap()).GetDictionary()->value(QStringLiteral("Version"));
    return version;
}

// Whether a dictionary is the one a row's contact gets from these recipient cells, given in the
// order of their names, which all come before "Version": their fields as the texts they decode
// to, then the new contact's "Version". Answers as comparing it with the dictionary of a decoded
// row would, walking it once in order, without decoding the cells or copying a value.
bool IsRowContact(const QVariantMap& dictionary,
                  std::initializer_list<std::pair<QString, QByteArrayView>> cells) {
    if (dictionary.size() != qsizetype(cells.size()) + 1)
        return false;
    auto entry = dictionary.cbegin();
    for (const auto& [field, cell] : cells) {
        if (entry.key() != field || entry->metaType() != QMetaType::fromType<QString>() ||
            !FXQueueCellTexts::Same(*static_cast<const QString*>(entry->constData()), cell))
            return false;
        ++entry;
    }
    // Both versions are texts as a rule: compared as such, without QVariant's general compare.
    const QVariant& version = NewContactVersion();
    if (entry.key() != QLatin1StringView("Version"))
        return false;
    if (entry->metaType() == QMetaType::fromType<QString>() && version.metaType() == entry->metaType())
        return *static_cast<const QString*>(entry->constData()) ==
               *static_cast<const QString*>(version.constData());
    return *entry == version;
}

// Whether a fax dated dateTime keeps its date for a row with that date cell, if any.
bool SameDate(const QDateTime& dateTime, const std::optional<QByteArrayView>& cell) {
    if (!cell)
        return !dateTime.isValid();
    const std::optional<qint64> moment = FXQueueListParser::UsualMoment(*cell);
    return moment && dateTime.isValid() && dateTime.toMSecsSinceEpoch() == *moment * 1000;
}

void Prefetch(std::initializer_list<const void*> places) {
    for (const void* place : places)
        __builtin_prefetch(place);
}

bool Same(const QString& text, QByteArrayView cell) {
    return FXQueueCellTexts::Same(text, cell);
}
} // namespace

// The writing of rows and the comparing of cells by a queue kind's column table.
struct FXQueueRowWriter::ColumnWriter {
    template <class Column> using FieldOf = decltype(std::remove_cvref_t<Column>::field);
    // The column names the item's recipient, which the row writer makes of the row.
    template <class Column>
    static constexpr bool kRecipient = std::is_same_v<FieldOf<Column>, FXQueueRecipient>;
    // The column's value goes into a field of the item.
    template <class Column>
    static constexpr bool kStored = !kRecipient<Column> && !std::is_same_v<FieldOf<Column>, std::nullptr_t>;

    // The recipient's fields of a row, none for a row without a recipient.
    static const QVariantMap* RecipientFields(const FXIncomingRow& row) {
        return row.to.isEmpty() ? nullptr : &IncomingFields(row.to);
    }
    static const QVariantMap* RecipientFields(const FXOutgoingRow& row) {
        return &OutgoingFields(row.to, row.toNumber);
    }
    // Whether the fax's recipients are those a row of these cells makes.
    static bool SameRecipient(const FXFax& fax, const FXIncomingCells& cells) {
        if (cells.to.isEmpty())
            return fax.RecipientCount() == 0;
        return HasOnlyRowRecipient(fax, {{QStringLiteral("FullName"), cells.to}});
    }
    static bool SameRecipient(const FXFax& fax, const FXOutgoingCells& cells) {
        return HasOnlyRowRecipient(
            fax, {{QStringLiteral("FaxNumber"), cells.toNumber}, {QStringLiteral("FullName"), cells.to}});
    }

    // A new item's fields, stored directly; they take the row's values.
    template <const auto& Table, class Fax, class Row> static void Fill(Fax& fax, Row& row) {
        fax.mRemote = true;
        FXForEachQueueColumn<Table>([&](auto at) {
            constexpr const auto& column = decltype(at)::kColumn;
            if constexpr (kRecipient<decltype(column)>) {
                if (const QVariantMap* fields = RecipientFields(row))
                    fax.AddRecipient(std::make_shared<FXContact>(*fields), FXFax::ModeTo);
            } else if constexpr (kStored<decltype(column)>) {
                fax.*column.field = std::move(row.*column.value);
            }
        });
    }

    // A listed item's fields, through its setters.
    template <const auto& Table, class Fax, class Row> static void Apply(Fax& fax, const Row& row) {
        FXForEachQueueColumn<Table>([&](auto at) {
            constexpr const auto& column = decltype(at)::kColumn;
            if constexpr (kRecipient<decltype(column)>) {
                const QVariantMap* fields = RecipientFields(row);
                if (!HasOnlyRecipient(fax, fields)) {
                    fax.DeleteAllRecipients();
                    if (fields)
                        fax.AppendRecipient(std::make_shared<FXContact>(*fields), QString());
                }
            } else if constexpr (kStored<decltype(column)>) {
                std::invoke(column.set, fax, row.*column.value);
            }
        });
    }

    // The row a made item was made of.
    template <class Row, const auto& Table, class Fax> static Row RowOf(const Fax& fax) {
        Row row;
        FXForEachQueueColumn<Table>([&](auto at) {
            constexpr const auto& column = decltype(at)::kColumn;
            if constexpr (kRecipient<decltype(column)>) {
                if (!fax.mRecipients.isEmpty())
                    row.*column.value = fax.mRecipients.at(0)->Value(QStringLiteral("FullName")).toString();
            } else if constexpr (kStored<decltype(column)>) {
                row.*column.value = fax.*column.field;
            }
        });
        return row;
    }

    // Whether every field of the listed item equals its cell. The recipient comes last: its
    // dictionary, asked for ahead, has arrived by then.
    template <const auto& Table, class Fax, class Cells>
    static bool Unchanged(const Fax& fax, const Cells& cells) {
        bool same = true;
        FXForEachQueueColumn<Table>([&](auto at) {
            constexpr const auto& column = decltype(at)::kColumn;
            constexpr FXCellRead read = kQueueColumnRead<decltype(column)>;
            if constexpr (kStored<decltype(column)>) {
                if (!same)
                    return;
                if constexpr (read == FXCellRead::Key)
                    same = fax.*column.field == *cells.id;
                else if constexpr (read == FXCellRead::Date)
                    same = SameDate(fax.*column.field, cells.*column.cell);
                else if constexpr (read == FXCellRead::Text || read == FXCellRead::KnownText)
                    same = Same(fax.*column.field, cells.*column.cell);
                else
                    same = fax.*column.field == cells.*column.cell;
            }
        });
        return same && SameRecipient(fax, cells);
    }
};

const QVariantMap& FXQueueRowWriter::IncomingFields(const QString& to) {
    return Shared(to, [&to] { return QVariantMap{{QStringLiteral("FullName"), to}}; });
}

const QVariantMap& FXQueueRowWriter::OutgoingFields(const QString& to, const QString& toNumber) {
    return Shared(std::pair(to, toNumber), [&] {
        return QVariantMap{{QStringLiteral("FaxNumber"), toNumber}, {QStringLiteral("FullName"), to}};
    });
}

// A new item is filled before it joins the queue: its setters' notices would reach no one, so
// its fields are stored directly.
std::shared_ptr<FXIncomingFax> FXQueueRowWriter::MakeIncoming(FXIncomingRow&& row) {
    auto fax = std::make_shared<FXIncomingFax>();
    ColumnWriter::Fill<FXQueueColumns::kIncoming>(*fax, row);
    return fax;
}

std::shared_ptr<FXOutgoingFax> FXQueueRowWriter::NewOutgoing(FXOutgoingRow&& row) {
    auto fax = std::make_shared<FXOutgoingFax>();
    ColumnWriter::Fill<FXQueueColumns::kOutgoing>(*fax, row);
    return fax;
}

void FXQueueRowWriter::AppendIncoming(FXIncomingQueue& queue, FXIncomingRow row) {
    queue.Append(MakeIncoming(std::move(row)));
}

void FXQueueRowWriter::AppendOutgoing(FXOutgoingQueue& queue, FXOutgoingRow row) {
    QString reason = std::move(row.reason);
    const std::shared_ptr<FXOutgoingFax> fax = NewOutgoing(std::move(row));
    fax->SetStatusMessage(reason);
    queue.Append(fax);
}

void FXQueueRowWriter::ApplyIncoming(FXIncomingQueue& queue, FXIncomingRow row) {
    const std::shared_ptr<FXIncomingFax> fax = queue.FaxWithID(row.id);
    if (!fax)
        return queue.Append(MakeIncoming(std::move(row)));
    ColumnWriter::Apply<FXQueueColumns::kIncoming>(*fax, row);
}

void FXQueueRowWriter::ApplyIncoming(FXIncomingQueue& queue, QList<std::shared_ptr<FXFax>> made) {
    // A row whose ID the queue lists, or an earlier row listed, applies to that item as its
    // own row would have; in the list's order, so that the last of one ID wins.
    for (const std::shared_ptr<FXFax>& listed : queue.AppendAll(std::move(made)))
        ApplyIncoming(queue, ColumnWriter::RowOf<FXIncomingRow, FXQueueColumns::kIncoming>(
                                 static_cast<const FXIncomingFax&>(*listed)));
}

void FXQueueRowWriter::ApplyOutgoing(FXOutgoingQueue& queue, FXOutgoingRow row) {
    const std::shared_ptr<FXOutgoingFax> fax = queue.FaxWithID(row.id);
    if (!fax)
        return queue.Append(NewOutgoing(std::move(row)));
    ColumnWriter::Apply<FXQueueColumns::kOutgoing>(*fax, row);
}

void FXQueueRowWriter::UpdateIncoming(FXIncomingQueue& queue, FXIncomingRow row) {
    const auto fax = queue.FaxWithID(row.id);
    if (row.state == kRemovedState) {
        if (fax)
            mIncomingRemovals.Add(fax);
        return;
    }
    // A row of an item removed earlier in the list applies to the queue without it.
    if (mIncomingRemovals.Holds(fax.get()))
        mIncomingRemovals.RemoveFrom(queue);
    ApplyIncoming(queue, std::move(row));
}

void FXQueueRowWriter::UpdateOutgoing(FXOutgoingQueue& queue, FXOutgoingRow row) {
    const auto fax = queue.FaxWithID(row.id);
    if (row.state == kRemovedState) {
        if (fax)
            mOutgoingRemovals.Add(fax);
        return;
    }
    if (mOutgoingRemovals.Holds(fax.get()))
        mOutgoingRemovals.RemoveFrom(queue);
    ApplyOutgoing(queue, std::move(row));
}

void FXQueueRowWriter::FinishUpdate(FXIncomingQueue& queue) {
    mIncomingRemovals.RemoveFrom(queue);
}

void FXQueueRowWriter::FinishUpdate(FXOutgoingQueue& queue) {
    mOutgoingRemovals.RemoveFrom(queue);
}

bool FXQueueRowWriter::UpdateLeavesAsIs(const FXIncomingQueue& queue, const FXIncomingCells& cells) const {
    return UpdateChangesNothing(queue, cells) && !mIncomingRemovals.Holds(queue.ListedWithID(*cells.id));
}

bool FXQueueRowWriter::UpdateLeavesAsIs(const FXOutgoingQueue& queue, const FXOutgoingCells& cells) const {
    return UpdateChangesNothing(queue, cells) && !mOutgoingRemovals.Holds(queue.ListedWithID(*cells.id));
}

// Each check mirrors what applying the row would do to the field, and answers "unchanged" only
// where applying it would change nothing and announce nothing; recipients are compared as a
// whole through the dictionary a decoded row would share.
bool FXQueueRowWriter::UpdateChangesNothing(const FXIncomingQueue& queue, const FXIncomingCells& cells) {
    if (!cells.id || cells.state == kRemovedState)
        return false;
    const FXIncomingFax* fax = queue.ListedWithID(*cells.id);
    if (!fax)
        return false;
    // The texts and recipients lie elsewhere in memory; asked for at once, they arrive together.
    Prefetch({fax->mSubject.constData(), fax->mSenderNumber.constData(), fax->mSender.constData(),
              fax->mRecipients.constData()});
    return ColumnWriter::Unchanged<FXQueueColumns::kIncoming>(*fax, cells);
}

bool FXQueueRowWriter::UpdateChangesNothing(const FXOutgoingQueue& queue, const FXOutgoingCells& cells) {
    if (!cells.id || cells.state == kRemovedState)
        return false;
    const FXOutgoingFax* fax = queue.ListedWithID(*cells.id);
    if (!fax)
        return false;
    Prefetch({fax->mSubject.constData(), fax->mSender.constData(), fax->mRecipients.constData()});
    return ColumnWriter::Unchanged<FXQueueColumns::kOutgoing>(*fax, cells);
}

bool FXQueueRowWriter::HasOnlyRowRecipient(const FXFax& fax,
                                           std::initializer_list<std::pair<QString, QByteArrayView>> cells) {
    // The fax's own lists, read in place: a copy of each shared entry costs more than the rest.
    if (fax.mRecipients.size() != 1 || fax.mRecipientModes.at(0) != FXFax::ModeTo || !fax.mRecipients.at(0))
        return false;
    const std::shared_ptr<QVariantMap> dictionary = fax.mRecipients.at(0)->GetDictionary();
    return dictionary && IsRowContact(*dictionary, cells);
}
