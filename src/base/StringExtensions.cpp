/*
 * Turns Qt's 0-based indexOf into 1-based positions; InRStr walks forward through InStr to its
 * last hit.
 */
#include "StringExtensions.h"

int StringExtensions::InStr(int start, const QString& source, const QString& find, bool caseSensitive) {
    if (find.isEmpty())
        return 0;
    const qsizetype from = start < 1 ? 0 : start - 1;
    const qsizetype at = source.indexOf(find, from, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return at < 0 ? 0 : static_cast<int>(at + 1);
}

int StringExtensions::InRStr(const QString& source, const QString& find) {
    int last = 0;
    // Going on one character after each hit finds overlaps: "aa" in "aaa" gives 1, then 2.
    for (int at = InStr(1, source, find, false); at > 0; at = InStr(at + 1, source, find, false))
        last = at;
    return last;
}
