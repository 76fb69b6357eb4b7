#pragma once

#include <QStringView>

#include <functional>
#include <vector>

// The texts of one column folded once for a sort: two keys compare as their texts do under
// QString::compare(..., Qt::CaseInsensitive), code unit by folded code point, so that sorting
// many rows folds each text once instead of at every comparison. A row's key is made the first
// time the row is compared.
class FXCaselessKeys {
public:
    // text(row) answers the row's text; the keys cover rows 0 to rows - 1.
    FXCaselessKeys(int rows, std::function<QString(int)> text);

    // Negative, zero or positive as row1's text sorts before, with or after row2's.
    int Compare(int row1, int row2);

    // What the case-insensitive comparison compares at each code unit of text: the unit's case
    // folding, or, for the low half of a surrogate pair, the folding of the whole code point.
    static void Fold(QStringView text, std::vector<char32_t>& into);

private:
    struct Key {
        qsizetype start = -1;
        qsizetype length = 0;
    };
    const Key& KeyOf(int row);

    std::function<QString(int)> mText;
    std::vector<Key> mKeys;
    std::vector<char32_t> mFolded;
};
