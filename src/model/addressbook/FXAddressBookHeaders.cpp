/*
 * Keeps one table that ties each index member to its contact field, its header names and the way
 * its text is written. A reader finds a column by its header name and stores the position through
 * the member pointer; readers and writers then go from a position back to the column. The order of
 * the table is also the default layout, so moving a row changes the files written.
 */
#include "FXAddressBookHeaders.h"

namespace {

using H = FXAddressBookHeaders;
using Kind = FXAddressBookHeaders::TextKind;

// The written name comes first among the recognised ones, so a header line written from this table
// can be read again. "Name" with "FullName" added is read under both.
H::Column Plain(int H::*index, const char* field, const char* headerName, QStringList also = {}) {
    QStringList names{QLatin1String(headerName)};
    names += also;
    return {index, QLatin1String(field), QLatin1String(headerName), names, Kind::Plain};
}

} // namespace

const QList<FXAddressBookHeaders::Column>& FXAddressBookHeaders::Columns() {
    // Built once and not changed afterwards, so the pointers that the lookups return stay valid.
    // The unique server identifier must remain the last row, since ColumnAt takes it from there.
    static const QList<Column> columns{
        Plain(&H::VersionIndex, "Version", "Version"),
        Plain(&H::FullNameIndex, "FullName", "Name", {"FullName"}),
        Plain(&H::SalutationIndex, "Salutation", "Salutation"),
        Plain(&H::FirstNameIndex, "FirstName", "First", {"FirstName"}),
        Plain(&H::LastNameIndex, "LastName", "Last", {"LastName"}),
        {&H::SmartDialingIndex, "SmartDialing", "Smart", {"Smart", "SmartDialing"}, Kind::Flag},
        Plain(&H::CountryCodeIndex, "CountryCode", "Country Code", {"CountryCode"}),
        Plain(&H::AreaCodeIndex, "AreaCode", "Area Code", {"AreaCode"}),
        Plain(&H::FaxNumberIndex, "FaxNumber", "Fax Number", {"FaxNumber", "Number"}),
        Plain(&H::CompanyIndex, "Company", "Company"),
        Plain(&H::TitleIndex, "Title", "Title"),
        Plain(&H::CategoryIndex, "Category", "Category"),
        Plain(&H::AlternateIndex, "Alternate", "Alternate"),
        Plain(&H::PhoneNumberIndex, "PhoneNumber", "Voice", {"PhoneNumber"}),
        Plain(&H::EmailIndex, "Email", "Email"),
        {&H::Address1Index, "Address1", "Address1", {"Address1", "FullAddress"}, Kind::Address},
        Plain(&H::Address2Index, "Address2", "Address2"),
        Plain(&H::CityIndex, "City", "City"),
        Plain(&H::StateIndex, "State", "State"),
        Plain(&H::CountryIndex, "Country", "Country"),
        Plain(&H::PostalCodeIndex, "PostalCode", "Postal Code", {"PostalCode"}),
        Plain(&H::Custom1Index, "Custom1", "Custom1"),
        Plain(&H::Custom2Index, "Custom2", "Custom2"),
        Plain(&H::Custom3Index, "Custom3", "Custom3"),
        {&H::GroupsIndex, QString(), "Groups", {"Groups"}, Kind::GroupList},
        {&H::UniqueServerIDIndex, "UniqueServerID", QString(), {"ID"}, Kind::Plain},
    };
    return columns;
}

const FXAddressBookHeaders::Column* FXAddressBookHeaders::ColumnNamed(const QString& name) {
    for (const Column& column : Columns()) {
        // The whole name has to match: "NUMBER" finds the fax number, "Number 2" finds nothing.
        if (column.recognisedNames.contains(name, Qt::CaseInsensitive))
            return &column;
    }
    return nullptr;
}

// The position must not be negative: -1 would match a column that the source lacks.
const FXAddressBookHeaders::Column* FXAddressBookHeaders::ColumnAt(int position) const {
    const QList<Column>& columns = Columns();
    if (UniqueServerIDIndex == position)
        return &columns.last();
    for (const Column& column : columns) {
        if (this->*column.index == position)
            return &column;
    }
    return nullptr;
}

// "Version" gets 0, the full name 1, the groups 24 and the unique server identifier 25. Escaped
// keeps its value.
void FXAddressBookHeaders::InitDefaultIndexes() {
    const QList<Column>& columns = Columns();
    for (int i = 0; i < columns.size(); ++i)
        this->*columns.at(i).index = i;
}
