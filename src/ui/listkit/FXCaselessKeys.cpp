#include "FXCaselessKeys.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Longer numbers the collator splits into parts, which the plain keys do not follow.
constexpr qsizetype kLongestPlainNumber = 200;

// The collator's order of the printable ASCII characters: each one's place from 1, equal for
// the two cases of a letter, the digits in the place of the numbers they make up; 0 for the
// characters outside. Usable only where texts of them compare character by character, first
// character first: a language whose order joins letters, or a difference that a later character
// outweighs, leaves it unusable.
struct PlainOrder {
    std::array<unsigned char, 128> place{};
    bool usable = false;
};

PlainOrder MakePlainOrder(const QCollator& collator) {
    // The languages whose order of ASCII texts is known to be that of their characters.
    if (collator.locale().language() != QLocale::English)
        return {};
    const auto text = [](char c) {
        return QString(QLatin1Char(c));
    };
    std::vector<char> characters;
    for (char c = ' '; c <= '~'; ++c) {
        // A character the collator passes over has no place of its own.
        if (collator.compare(text(c), QString()) == 0)
            return {};
        if (c < '1' || c > '9')
            characters.push_back(c);
    }
    std::stable_sort(characters.begin(), characters.end(),
                     [&](char a, char b) { return collator.compare(text(a), text(b)) < 0; });
    PlainOrder order;
    unsigned char place = 1;
    for (size_t at = 0; at < characters.size(); ++at) {
        if (at > 0 && collator.compare(text(characters[at - 1]), text(characters[at])) != 0) {
            if (collator.compare(text(characters[at - 1]) + QLatin1Char('z'),
                                 text(characters[at]) + QLatin1Char(' ')) >= 0)
                return {};
            ++place;
        }
        order.place[size_t(characters[at])] = place;
    }
    for (char digit = '1'; digit <= '9'; ++digit)
        order.place[size_t(digit)] = order.place['0'];
    order.usable = true;
    return order;
}

const PlainOrder& PlainOrderOf(const QCollator& collator) {
    thread_local QString localeName;
    thread_local PlainOrder order;
    const QString name = collator.locale().bcp47Name();
    if (name != localeName) {
        order = MakePlainOrder(collator);
        localeName = name;
    }
    return order;
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Appends the text's key: each character's place, a number as the place of numbers, its count
// of digits past leading zeros and those digits, so that numbers compare by value. False for a
// text that is not plain.
bool AppendPlainKey(const PlainOrder& order, const QString& text, std::vector<unsigned char>& key) {
    // Written in place: a digit alone takes three bytes, the most a character takes.
    const size_t start = key.size();
    key.resize(start + 3 * size_t(text.size()));
    unsigned char* out = key.data() + start;
    const auto* at = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = at + text.size();
    while (at < end) {
        const char16_t c = *at;
        if (c >= order.place.size() || order.place[c] == 0)
            return false;
        if (!IsDigit(c)) {
            *out++ = order.place[c];
            ++at;
            continue;
        }
        const char16_t* first = at;
        while (at < end && IsDigit(*at))
            ++at;
        while (first + 1 < at && *first == u'0')
            ++first;
        if (at - first > kLongestPlainNumber)
            return false;
        *out++ = order.place['0'];
        *out++ = static_cast<unsigned char>(at - first);
        for (; first < at; ++first)
            *out++ = static_cast<unsigned char>(*first);
    }
    key.resize(size_t(out - key.data()));
    return true;
}

} // namespace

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

void FXCaselessKeys::MakeAll() {
    MakeMore([] { return true; });
}

bool FXCaselessKeys::MakeMore(const std::function<bool()>& more) {
    // A row's key takes a microsecond or so: more() is asked once per batch.
    constexpr size_t kBatch = 512;
    mPlain = mPlain && PlainOrderOf(mCollator).usable;
    while (mMade < mKeys.size()) {
        if (!more())
            return false;
        const size_t end = std::min(mKeys.size(), mMade + kBatch);
        if (mPlain && !MakePlainKeys(end)) {
            // One text that is not plain makes every row take the collator's key.
            mPlain = false;
            mMade = 0;
            continue;
        }
        for (; mMade < end; ++mMade)
            KeyOf(int(mMade));
    }
    return true;
}

bool FXCaselessKeys::MakePlainKeys(size_t end) {
    const PlainOrder& order = PlainOrderOf(mCollator);
    if (mPlainEnds.empty())
        mPlainEnds.reserve(mKeys.size());
    for (; mMade < end; ++mMade) {
        if (!AppendPlainKey(order, mText(int(mMade)), mPlainKeys)) {
            mPlainKeys = {};
            mPlainEnds = {};
            return false;
        }
        mPlainEnds.push_back(mPlainKeys.size());
    }
    return true;
}

const QCollatorSortKey& FXCaselessKeys::KeyOf(int row) {
    std::optional<QCollatorSortKey>& key = mKeys[size_t(row)];
    if (!key)
        key = mCollator.sortKey(mText(row));
    return *key;
}

int FXCaselessKeys::Compare(int row1, int row2) {
    if (PlainKeysMade()) {
        const size_t start1 = row1 > 0 ? mPlainEnds[size_t(row1) - 1] : 0;
        const size_t start2 = row2 > 0 ? mPlainEnds[size_t(row2) - 1] : 0;
        const size_t size1 = mPlainEnds[size_t(row1)] - start1;
        const size_t size2 = mPlainEnds[size_t(row2)] - start2;
        const size_t shorter = std::min(size1, size2);
        const int common =
            shorter > 0 ? std::memcmp(mPlainKeys.data() + start1, mPlainKeys.data() + start2, shorter) : 0;
        if (common != 0)
            return (common > 0) - (common < 0);
        return (size1 > size2) - (size1 < size2);
    }
    const int result = KeyOf(row1).compare(KeyOf(row2));
    return (result > 0) - (result < 0);
}
