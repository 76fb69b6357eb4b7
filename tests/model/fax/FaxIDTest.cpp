#include "model/fax/FXFaxID.h"

#include <QSet>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A text and the ID it reads as; none for a text that names no fax.
struct IDText {
    const char* text;
    std::optional<uint32_t> id;
};

const IDText kTexts[] = {
    {"0", 0},
    {"7", 7},
    {"0042", 42},
    {"2147483647", FXFaxID::kLargest},
    {"000000000000002147483647", FXFaxID::kLargest},
    // Texts that only begin like an ID would name another fax.
    {"4e2", std::nullopt},
    {"12abc", std::nullopt},
    {"3.0", std::nullopt},
    {"0x10", std::nullopt},
    {"", std::nullopt},
    {"-1", std::nullopt},
    {"+7", std::nullopt},
    {" 7", std::nullopt},
    {"7 ", std::nullopt},
    // Beyond the 32-bit "QID" of the requests, which would wrap or round them onto another ID.
    {"2147483648", std::nullopt},
    {"4294967297", std::nullopt},
    {"9007199254740993", std::nullopt},
    {"99999999999999999999999", std::nullopt},
    // Digits of other scripts are no decimal digits of the server's.
    {"\xd9\xa3", std::nullopt},
};

} // namespace

TEST(FaxID, OnlyDecimalDigitsWithinTheRangeReadAsAnID) {
    for (const IDText& c : kTexts) {
        SCOPED_TRACE(c.text);
        const std::optional<FXFaxID> expected = c.id ? std::optional(FXFaxID(*c.id)) : std::nullopt;
        EXPECT_EQ(FXFaxID::Parse(QByteArrayView(c.text)), expected);
        EXPECT_EQ(FXFaxID::Parse(QString::fromUtf8(c.text)), expected);
    }
}

TEST(FaxID, ItsTextReadsBackAsTheSameID) {
    for (const uint32_t value : {0u, 1u, 42u, 1000000u, FXFaxID::kLargest}) {
        const FXFaxID id(value);
        EXPECT_EQ(id.Text(), QString::number(value));
        EXPECT_EQ(FXFaxID::Parse(id.Text()), id);
        EXPECT_EQ(id.QID(), int32_t(value));
    }
    EXPECT_EQ(FXFaxID().Text(), QStringLiteral("0"));
}

TEST(FaxID, KeysContainersByItsValue) {
    EXPECT_LT(FXFaxID(9), FXFaxID(10));
    const QSet<FXFaxID> ids{FXFaxID(1), FXFaxID(2), FXFaxID(2), FXFaxID()};
    EXPECT_EQ(ids.size(), 3);
    EXPECT_TRUE(ids.contains(*FXFaxID::Parse(QStringView(u"0002"))));
    EXPECT_FALSE(ids.contains(FXFaxID(3)));
}
