#pragma once

#include <QString>

// Searching inside a string; positions count from 1, and 0 means "not found".
class StringExtensions {
public:
    static int InStr(int start, const QString& source, const QString& find, bool caseSensitive);
    // The last occurrence, ignoring case; occurrences may overlap.
    static int InRStr(const QString& source, const QString& find);
};
