#include "FXCaselessKeys.h"

#include <QLocale>

#include <algorithm>

FXCaselessKeys::FXCaselessKeys(int rows, std::function<QString(int)> text)
    : mCollator(UserCollator()), mText(std::move(text)), mKeys(size_t(std::max(rows, 0))) {}

QCollator FXCaselessKeys::UserCollator() {
    QLocale locale;
    // The C locale collates by code point, which puts "31" before "5" and every capital before
    // "a"; its users get the common order of the Unicode collation instead.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

const QCollatorSortKey& FXCaselessKeys::KeyOf(int row) {
    std::optional<QCollatorSortKey>& key = mKeys[size_t(row)];
    if (!key)
        key = mCollator.sortKey(mText(row));
    return *key;
}

int FXCaselessKeys::Compare(int row1, int row2) {
    const int result = KeyOf(row1).compare(KeyOf(row2));
    return (result > 0) - (result < 0);
}
