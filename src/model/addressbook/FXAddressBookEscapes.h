#pragma once

#include <QString>
#include <QStringList>

// The text of a field in an address book file that carries the escaped-text header column:
// backslash, tab, line feed and carriage return are written "\\", "\t", "\n" and "\r", so that
// any value keeps its line and its column. In the group list "\t" ends each name, and a tab
// inside a name is written "\T".
class FXAddressBookEscapes {
public:
    static QString Escape(const QString& value);
    static QString Unescape(const QString& text);
    static QString FormatGroupList(const QStringList& names);
    // The non-empty names, in order.
    static QStringList ParseGroupList(const QString& text);
};
