/*
 * Checks the plug-in's locale answers by calling its LocaleInfo methods through CallMethod. Two
 * tables pair a locale and a declaration with the expected text, one for methods that take a day
 * or month number and one for methods without arguments. Both set the default locale before the
 * call, since the answers come from it. The last test covers answers that are constant or depend
 * on the machine, where a range or a non-empty text is as much as can be expected.
 */
#include "BoundPlugin.h"

#include "support/TestServices.h"

namespace {

// A method taking a number, at a number, in a locale, and what it answers.
struct BoundCase {
    const char* locale;
    const char* declaration;
    // Counted from 1 for days and months alike, with Sunday as day 1. QLocale counts Monday as 1
    // and Sunday as 7, so a day number cannot go to Qt as it is.
    int argument;
    // UTF-8, as in März, and so read with fromUtf8 before the comparison.
    const char* expected;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.locale << " " << c.declaration << " " << c.argument;
}

class LocaleInfoBoundsTest : public ::testing::TestWithParam<BoundCase> {};

// Numbers on both sides of each range are tried, so that 0, 8 for days and 13 for months give no
// string instead of a neighbouring or wrapped name.
TEST_P(LocaleInfoBoundsTest, NamesWithinTheirBoundsAndNoStringOutside) {
    const BoundCase& c = GetParam();
    TestServices services;
    DefaultLocale locale(QString::fromUtf8(c.locale));
    const FXLocalePlugin plugin;
    EXPECT_EQ(CallMethod<QString>(plugin, c.declaration, c.argument), QString::fromUtf8(c.expected));
}

// The whole text is the key by which the plug-in's method is looked up, argument names included;
// CallMethod takes the C++ signature from its own template arguments instead.
const char* const kDay = "LocaleInfo.DayName(dayNumber as Integer) as String";
const char* const kDayAbbrev = "LocaleInfo.DayNameAbbrev(dayNumber as Integer) as String";
const char* const kMonth = "LocaleInfo.MonthName(monthNumber as Integer) as String";
const char* const kMonthAbbrev = "LocaleInfo.MonthNameAbbrev(monthNumber as Integer) as String";

// German short names keep their point, So. and Dez., where the English ones have none.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleInfoBoundsTest,
    ::testing::Values(BoundCase{"en_US", kDay, 0, ""}, BoundCase{"en_US", kDay, 1, "Sunday"},
                      BoundCase{"en_US", kDay, 2, "Monday"}, BoundCase{"en_US", kDay, 7, "Saturday"},
                      BoundCase{"en_US", kDay, 8, ""}, BoundCase{"en_US", kDayAbbrev, 1, "Sun"},
                      BoundCase{"en_US", kDayAbbrev, 8, ""}, BoundCase{"en_US", kMonth, 0, ""},
                      BoundCase{"en_US", kMonth, 1, "January"}, BoundCase{"en_US", kMonth, 12, "December"},
                      BoundCase{"en_US", kMonth, 13, ""}, BoundCase{"en_US", kMonth, 14, ""},
                      BoundCase{"en_US", kMonthAbbrev, 12, "Dec"}, BoundCase{"en_US", kMonthAbbrev, 13, ""},
                      BoundCase{"de_DE", kDay, 0, ""}, BoundCase{"de_DE", kDay, 1, "Sonntag"},
                      BoundCase{"de_DE", kDay, 7, "Samstag"}, BoundCase{"de_DE", kDay, 8, ""},
                      BoundCase{"de_DE", kDayAbbrev, 1, "So."}, BoundCase{"de_DE", kMonth, 3, "März"},
                      BoundCase{"de_DE", kMonth, 13, ""}, BoundCase{"de_DE", kMonthAbbrev, 12, "Dez."},
                      BoundCase{"de_DE", kMonthAbbrev, 0, ""}));

// The methods without arguments, by locale.
struct TextCase {
    const char* locale;
    const char* declaration;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.locale << " " << c.declaration;
}

class LocaleInfoTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LocaleInfoTextTest, AnswersTheLocalesText) {
    const TextCase& c = GetParam();
    TestServices services;
    DefaultLocale locale(QString::fromUtf8(c.locale));
    const FXLocalePlugin plugin;
    // With no arguments after the declaration, the function is called as one that takes nothing
    // and returns a QString.
    EXPECT_EQ(CallMethod<QString>(plugin, c.declaration), QString::fromUtf8(c.expected));
}

// German swaps the American decimal point and thousands separator but has the same AM and PM as
// English.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleInfoTextTest,
    ::testing::Values(TextCase{"en_US", "LocaleInfo.DateSeparator() as String", "/"},
                      TextCase{"en_US", "LocaleInfo.DecimalPoint() as String", "."},
                      TextCase{"en_US", "LocaleInfo.ThousandsSeparator() as String", ","},
                      TextCase{"en_US", "LocaleInfo.PercentSymbol() as String", "%"},
                      TextCase{"en_US", "LocaleInfo.PerMillSymbol() as String", "‰"},
                      TextCase{"de_DE", "LocaleInfo.DateSeparator() as String", "."},
                      TextCase{"de_DE", "LocaleInfo.DecimalPoint() as String", ","},
                      TextCase{"de_DE", "LocaleInfo.ThousandsSeparator() as String", "."},
                      TextCase{"de_DE", "LocaleInfo.AMDesignator() as String", "AM"},
                      TextCase{"de_DE", "LocaleInfo.PMDesignator() as String", "PM"}));

TEST(LocaleInfoTest, FixedAnswersAndTheUserNameWhateverItsForm) {
    TestServices services;
    DefaultLocale locale(QStringLiteral("de_DE"));
    const FXLocalePlugin plugin;
    // Some declarations here have no parentheses while TimeZoneName() has them; the text has to
    // follow the registered form.
    EXPECT_EQ(CallMethod<double>(plugin, "LocaleInfo.LocationLatitude as Double"), 0.0);
    EXPECT_EQ(CallMethod<double>(plugin, "LocaleInfo.LocationLongitude as Double"), 0.0);
    EXPECT_TRUE(CallMethod<bool>(plugin, "LocaleInfo.IsMetric as Boolean"));
    const char* const user = "LocaleInfo.UserName(useShortName as Boolean) as String";
    // The argument makes no difference to the name, and the name itself depends on who runs the
    // test.
    EXPECT_EQ(CallMethod<QString>(plugin, user, true), CallMethod<QString>(plugin, user, false));
    EXPECT_FALSE(CallMethod<QString>(plugin, user, true).isEmpty());
    const int delta = CallMethod<int>(plugin, "LocaleInfo.LocationGMTDelta as Integer");
    // Seconds, not hours or minutes: a zone five and a half hours ahead gives 19800, and the
    // bounds are 50400 either way.
    EXPECT_TRUE(delta >= -14 * 3600 && delta <= 14 * 3600) << delta;
    EXPECT_FALSE(CallMethod<QString>(plugin, "LocaleInfo.TimeZoneName() as String").isEmpty());
}

} // namespace
