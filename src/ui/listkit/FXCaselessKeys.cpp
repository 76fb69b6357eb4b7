#include "FXCaselessKeys.h"

#include <QString>

#include <algorithm>

FXCaselessKeys::FXCaselessKeys(int rows, std::function<QString(int)> text)
    : mText(std::move(text)), mKeys(size_t(std::max(rows, 0))) {}

void FXCaselessKeys::Fold(QStringView text, std::vector<char32_t>& into) {
    char32_t last = 0;
    for (const QChar c : text) {
        char32_t unit = c.unicode();
        if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last))
            unit = QChar::surrogateToUcs4(char16_t(last), char16_t(unit));
        last = c.unicode();
        into.push_back(QChar::toCaseFolded(unit));
    }
}

const FXCaselessKeys::Key& FXCaselessKeys::KeyOf(int row) {
    Key& key = mKeys[size_t(row)];
    if (key.start < 0) {
        key.start = qsizetype(mFolded.size());
        Fold(mText(row), mFolded);
        key.length = qsizetype(mFolded.size()) - key.start;
    }
    return key;
}

int FXCaselessKeys::Compare(int row1, int row2) {
    const Key a = KeyOf(row1);
    const Key b = KeyOf(row2);
    const char32_t* x = mFolded.data() + a.start;
    const char32_t* y = mFolded.data() + b.start;
    const auto [atX, atY] = std::mismatch(x, x + a.length, y, y + b.length);
    if (atX != x + a.length && atY != y + b.length)
        return *atX < *atY ? -1 : 1;
    return a.length == b.length ? 0 : a.length < b.length ? -1 : 1;
}
