/*
 * Feeds FXPhoneNumber::Split a table of numbers and checks its answer and the two strings it
 * fills. Ten digits, or eleven with a leading 1, split after the area code, and the rest keeps its
 * punctuation; the other rows are refused.
 */
#include "model/addressbook/FXPhoneNumber.h"

#include <gtest/gtest.h>

TEST(PhoneNumber, SplitsNorthAmericanNumbersAndNothingElse) {
    const struct {
        const char* number;
        bool split;
        const char* areaCode;
        const char* localNumber;
    } cases[] = {
        {"(212) 555-1234", true, "212", "555-1234"},
        {"1-212-555-1234", true, "212", "555-1234"},
        {"+1 212 555 1234", true, "212", "555 1234"},
        {"2125551234", true, "212", "5551234"},
        {"212.555.1234 ext. Sales", true, "212", "555.1234 ext. Sales"},
        {"21255512345", false, "", ""},
        {"121255512345", false, "", ""},
        {"212555123", false, "", ""},
        {"1-800-FLOWERS", false, "", ""},
        {"", false, "", ""},
        // Digits of other scripts are no digits of a dialled number.
        {"(212) 555-123\xd9\xa4", false, "", ""},
    };
    for (const auto& c : cases) {
        // Both start as "old", so a refusal that left them untouched would fail: the false rows
        // expect them emptied.
        QString areaCode = QStringLiteral("old");
        QString localNumber = QStringLiteral("old");
        EXPECT_EQ(FXPhoneNumber::Split(QString::fromUtf8(c.number), areaCode, localNumber), c.split)
            << c.number;
        EXPECT_EQ(areaCode, QLatin1String(c.areaCode)) << c.number;
        EXPECT_EQ(localNumber, QLatin1String(c.localNumber)) << c.number;
    }
}
