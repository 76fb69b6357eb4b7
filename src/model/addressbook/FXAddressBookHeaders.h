#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Where each contact column stands in a tab-delimited contact source: the position from 0, -1
// when the source has no such column. Made by the readers and writers of such sources.
class FXAddressBookHeaders {
public:
    // How a column's field is written as text.
    enum class TextKind { Plain, Flag, Address, GroupList };

    struct Column {
        int FXAddressBookHeaders::*index;
        // The contact field; empty for the group list, which is the contact's Groups.
        QString field;
        // The name written in a header line; empty for the unique server identifier, which
        // only the local file names, by the name its readers know.
        QString headerName;
        // The names recognised when reading, letter case ignored.
        QStringList recognisedNames;
        TextKind kind;
    };

    // The 26 columns in default order, "Version" first, the group list 25th, the unique server
    // identifier last.
    static const QList<Column>& Columns();
    // The column the header name stands for, or none.
    static const Column* ColumnNamed(const QString& name);

    // The column at that position of a line: the unique server identifier's first, then the
    // columns in default order; none when no column stands there.
    const Column* ColumnAt(int position) const;

    // Every index -1.
    FXAddressBookHeaders() = default;
    // Each column at its place in the default order.
    void InitDefaultIndexes();

    // The header name, after the columns, of a file whose values are escaped
    // (FXAddressBookEscapes); files without it are read as the earlier writers wrote them.
    static QString EscapedTextName() { return QStringLiteral("Escaped Text"); }
    bool Escaped = false;

    int Address1Index = -1;
    int Address2Index = -1;
    int AlternateIndex = -1;
    int AreaCodeIndex = -1;
    int CategoryIndex = -1;
    int CityIndex = -1;
    int CompanyIndex = -1;
    int CountryCodeIndex = -1;
    int CountryIndex = -1;
    int Custom1Index = -1;
    int Custom2Index = -1;
    int Custom3Index = -1;
    int EmailIndex = -1;
    int FaxNumberIndex = -1;
    int FirstNameIndex = -1;
    int FullNameIndex = -1;
    int GroupsIndex = -1;
    int LastNameIndex = -1;
    int PhoneNumberIndex = -1;
    int PostalCodeIndex = -1;
    int SalutationIndex = -1;
    int SmartDialingIndex = -1;
    int StateIndex = -1;
    int TitleIndex = -1;
    int UniqueServerIDIndex = -1;
    int VersionIndex = -1;
};
