#pragma once

#include "FXQueueRows.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingFaxHeaders.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingFaxHeaders.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

// How a column's cell is read into its cells' member, and what its row's value is made of.
enum class FXCellRead {
    // The row's fax ID (FXFaxID::Parse), none for a cell that is no fax ID; the cell itself
    // stays for the log.
    Key,
    // A date cell, decoded in the server's time.
    Date,
    // A text as it stands.
    Text,
    // A text, empty for one that reads "<Unknown>".
    KnownText,
    // The decimal number at the start of the cell, 0 for none.
    Number,
    // The send mode: "2" e-mail, "3" both, anything else fax.
    SendMode,
    // No cell of its own: read from the row's other cells once they are in.
    Derived,
};

// The item's field of a column that names the item's one recipient: the row writer makes the
// contact of the recipient columns' values.
struct FXQueueRecipient {};

// One column of a queue list, spelled once for the parser, the rows and the row writer: its
// name in the header line and the header's member that keeps its position, the cells' member
// its cell is read into, the row's member it is decoded into, and the item's field a new item
// takes the value into directly with the setter that gives it to a listed item. A column whose
// value the row writer gives the item otherwise has no field (nullptr).
template <FXCellRead Read, class Headers, class Cells, class Row, class Cell, class Value, class Field,
          class Set>
struct FXQueueColumn {
    static constexpr FXCellRead kRead = Read;
    // Null for a derived column.
    const char* name;
    int Headers::*index;
    Cell Cells::*cell;
    Value Row::*value;
    Field field;
    Set set;
    // A derived column's value of the row's cells.
    Cell (*derive)(const Cells&) = nullptr;
};

// How the column type's cells are read.
template <class Column> constexpr FXCellRead kQueueColumnRead = std::remove_cvref_t<Column>::kRead;

// The column at Index of a table, as a type: where a column is used its members are constants,
// so that each column's reading and writing compiles to code of its own.
template <const auto& Table, size_t Index> struct FXQueueColumnAt {
    static constexpr const auto& kColumn = std::get<Index>(Table);
};

// Calls visit(FXQueueColumnAt<Table, I>()) for every column of a table, in its order.
template <const auto& Table, class Visit> void FXForEachQueueColumn(Visit visit) {
    [&]<size_t... I>(std::index_sequence<I...>) {
        (visit(FXQueueColumnAt<Table, I>()), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(Table)>>>());
}

template <FXCellRead Read, class Headers, class Cells, class Row, class Cell, class Value,
          class Field = std::nullptr_t, class Set = std::nullptr_t>
constexpr auto FXQueueColumnOf(const char* name, int Headers::*index, Cell Cells::*cell, Value Row::*value,
                               Field field = nullptr, Set set = nullptr) {
    return FXQueueColumn<Read, Headers, Cells, Row, Cell, Value, Field, Set>{name,  index, cell,
                                                                             value, field, set};
}

// A column without a cell of its own, whose value derive reads from the row's other cells.
template <class Headers, class Cells, class Row, class Cell, class Value, class Field, class Set>
constexpr auto FXDerivedQueueColumnOf(Cell Cells::*cell, Value Row::*value, Field field, Set set,
                                      Cell (*derive)(const Cells&)) {
    return FXQueueColumn<FXCellRead::Derived, Headers, Cells, Row, Cell, Value, Field, Set>{
        nullptr, nullptr, cell, value, field, set, derive};
}

// A fax the server hides from other users reads "Private" as its recipient and subject.
bool FXQueueConfidential(const FXOutgoingCells& cells);

// The column tables of the two queue lists, in the order the row writer gives a listed item its
// values (each setter announces its change in this order). A friend of the faxes, whose fields
// it names.
class FXQueueColumns {
    using R = FXCellRead;
    using InH = FXIncomingFaxHeaders;
    using InC = FXIncomingCells;
    using InR = FXIncomingRow;
    using InF = FXIncomingFax;
    using OutH = FXOutgoingFaxHeaders;
    using OutC = FXOutgoingCells;
    using OutR = FXOutgoingRow;
    using OutF = FXOutgoingFax;

public:
    static constexpr auto kIncoming = std::tuple{
        FXQueueColumnOf<R::Key>("ID", &InH::idIndex, &InC::idCell, &InR::id, &InF::mID, &InF::SetID),
        FXQueueColumnOf<R::Date>("Date", &InH::dateIndex, &InC::dateTime, &InR::dateTime, &InF::mDateTime,
                                 &InF::SetDateTime),
        FXQueueColumnOf<R::KnownText>("To", &InH::toIndex, &InC::to, &InR::to, FXQueueRecipient()),
        FXQueueColumnOf<R::KnownText>("Subject", &InH::subjectIndex, &InC::subject, &InR::subject,
                                      &InF::mSubject, &InF::SetSubject),
        FXQueueColumnOf<R::Number>("State", &InH::stateIndex, &InC::state, &InR::state, &InF::mState,
                                   &InF::SetState),
        FXQueueColumnOf<R::Text>("Status", &InH::statusIndex, &InC::status, &InR::status, &InF::mStatus,
                                 &InF::SetStatus),
        FXQueueColumnOf<R::Number>("Pages", &InH::pagesIndex, &InC::pages, &InR::pages, &InF::mPageCount,
                                   &InF::SetPageCount),
        FXQueueColumnOf<R::Number>("Size", &InH::sizeIndex, &InC::size, &InR::size, &InF::mSize,
                                   &InF::SetSize),
        FXQueueColumnOf<R::KnownText>("From", &InH::fromIndex, &InC::from, &InR::from, &InF::mSender,
                                      &InF::SetSender),
        // The setter announces every call; the row announces only a change.
        FXQueueColumnOf<R::Text>("FromNumber", &InH::fromNumberIndex, &InC::fromNumber, &InR::fromNumber,
                                 &InF::mSenderNumber,
                                 [](InF& fax, const QString& number) {
                                     if (fax.SenderNumber() != number)
                                         fax.SetSenderNumber(number);
                                 }),
    };

    static constexpr auto kOutgoing = std::tuple{
        FXQueueColumnOf<R::Key>("ID", &OutH::idIndex, &OutC::idCell, &OutR::id, &OutF::mID, &OutF::SetID),
        FXQueueColumnOf<R::Date>("Date", &OutH::dateIndex, &OutC::dateTime, &OutR::dateTime, &OutF::mDateTime,
                                 &OutF::SetDateTime),
        FXQueueColumnOf<R::Text>("From", &OutH::fromIndex, &OutC::from, &OutR::from, &OutF::mSender,
                                 &OutF::SetSender),
        // To and ToNumber make the one recipient.
        FXQueueColumnOf<R::Text>("To", &OutH::toIndex, &OutC::to, &OutR::to, FXQueueRecipient()),
        FXQueueColumnOf<R::Text>("ToNumber", &OutH::toNumberIndex, &OutC::toNumber, &OutR::toNumber),
        FXQueueColumnOf<R::Text>("Subject", &OutH::subjectIndex, &OutC::subject, &OutR::subject,
                                 &OutF::mSubject, &OutF::SetSubject),
        FXQueueColumnOf<R::Number>("State", &OutH::stateIndex, &OutC::state, &OutR::state, &OutF::mState,
                                   &OutF::SetState),
        FXQueueColumnOf<R::Text>("Status", &OutH::statusIndex, &OutC::status, &OutR::status, &OutF::mStatus,
                                 &OutF::SetStatus),
        FXQueueColumnOf<R::Number>("Position", &OutH::positionIndex, &OutC::position, &OutR::position,
                                   &OutF::mPosition, &OutF::SetPosition),
        FXQueueColumnOf<R::Number>("Priority", &OutH::priorityIndex, &OutC::priority, &OutR::priority,
                                   &OutF::mPriority, &OutF::SetPriority),
        FXDerivedQueueColumnOf<OutH>(&OutC::confidential, &OutR::confidential, &OutF::mConfidential,
                                     &OutF::SetConfidential, &FXQueueConfidential),
        FXQueueColumnOf<R::SendMode>("CommType", &OutH::communicationTypeIndex, &OutC::communicationType,
                                     &OutR::communicationType, &OutF::mSendMode, &OutF::SetSendMode),
        // An activity list's reason becomes the status message of its item.
        FXQueueColumnOf<R::Text>("Reason", &OutH::reasonIndex, &OutC::reason, &OutR::reason),
    };
};
