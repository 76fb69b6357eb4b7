#pragma once

#include <QByteArrayView>
#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

// The server's identifier of a queue item. The requests name an item by a signed 32-bit "QID"
// and the server gives no negative ones, so an ID is a whole number from 0 to 2^31 - 1; 0, the
// default, is the ID of a fax the server does not hold. Its text is its decimal digits, in the
// queue lists, the index files and the requests between the programs alike. A value of four
// bytes: the queue commands make one for every row of a list.
class FXFaxID {
public:
    static constexpr uint32_t kLargest = 2147483647;

    constexpr FXFaxID() = default;
    // value lies within 0 to kLargest.
    template <std::integral Integer> constexpr explicit FXFaxID(Integer value) : mValue(uint32_t(value)) {
        Q_ASSERT(std::cmp_greater_equal(value, 0) && std::cmp_less_equal(value, kLargest));
    }

    // The ID of a text of decimal digits alone (leading zeros allowed); none for any other
    // text: empty, signed, blank, with a fraction or an exponent, or beyond kLargest.
    static std::optional<FXFaxID> Parse(QByteArrayView text);
    static std::optional<FXFaxID> Parse(QStringView text);

    constexpr uint32_t Value() const { return mValue; }
    // The value as the requests' 32-bit "QID".
    constexpr int32_t QID() const { return int32_t(mValue); }
    // The decimal digits, which Parse reads back as this ID.
    QString Text() const { return QString::number(mValue); }

    friend constexpr auto operator<=>(FXFaxID, FXFaxID) = default;

private:
    uint32_t mValue = 0;
};

inline size_t qHash(FXFaxID id, size_t seed = 0) noexcept {
    return qHash(id.Value(), seed);
}
