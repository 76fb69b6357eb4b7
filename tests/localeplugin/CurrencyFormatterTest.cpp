/*
 * Makes the plug-in's currency formatter through its registered functions and compares the text it
 * gives for amounts. CallMethod finds a function by its declaration, and Formatter passes the
 * instance pointer it got from the constructor as the first argument of the later calls. The table
 * runs explicit positive and negative formats under en_US. The last test uses the formats that an
 * instance takes from the default locale, so the locale has to be set before the formatter is
 * made.
 */
#include "BoundPlugin.h"

#include "support/TestServices.h"

#include <cmath>
#include <limits>

namespace {

// Left incomplete: the tests take a pointer from the plug-in and hand it back without looking
// inside.
class CurrencyFormatter;

// An instance of the plug-in's formatter, made and destroyed through its registered functions.
class Formatter {
public:
    explicit Formatter(const FXLocalePlugin& plugin)
        : mPlugin(plugin),
          mInstance(CallMethod<CurrencyFormatter*>(plugin, "CurrencyFormatter.Constructor()")) {}
    // This call goes through the plug-in, so the FXLocalePlugin has to outlive the Formatter; the
    // tests declare it first.
    ~Formatter() { CallMethod<void>(mPlugin, "CurrencyFormatter.Destructor()", mInstance); }

    // The declaration must be of a method without arguments that returns a String: the function
    // pointer is cast to that signature unchecked.
    QString Text(const char* method) const { return CallMethod<QString>(mPlugin, method, mInstance); }
    bool Flag(const char* method) const { return CallMethod<bool>(mPlugin, method, mInstance); }
    QString Format(double value) const {
        return CallMethod<QString>(mPlugin, "CurrencyFormatter.Format(value as Double) as String", mInstance,
                                   value);
    }
    // The template arguments are spelled out because deduction would take the strings by value and
    // cast the function to a signature with QString in place of const QString&.
    QString Format(double value, const QString& positive, const QString& negative) const {
        return CallMethod<QString, CurrencyFormatter*, double, const QString&, const QString&>(
            mPlugin,
            "CurrencyFormatter.Format(value as Double, positiveFormat as String,negativeFormat as String) as "
            "String",
            mInstance, value, positive, negative);
    }

private:
    const FXLocalePlugin& mPlugin;
    CurrencyFormatter* mInstance;
};

struct FormatCase {
    const char* name;
    const char* positive;
    const char* negative;
    double value;
    const char* expected;
};

// GoogleTest prints a failing case's parameter with this; it is found through FormatCase's
// namespace and has to stay there.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class CurrencyFormatTest : public ::testing::TestWithParam<FormatCase> {};

// The locale gives the symbol $, the point ".", the separator "," and the sign "-".
TEST_P(CurrencyFormatTest, AmountsAsTheFormatShowsThem) {
    const FormatCase& c = GetParam();
    TestServices services;
    DefaultLocale locale(QStringLiteral("en_US"));
    const FXLocalePlugin plugin;
    const Formatter formatter(plugin);
    EXPECT_EQ(formatter.Format(c.value, QString::fromUtf8(c.positive), QString::fromUtf8(c.negative)),
              QString::fromUtf8(c.expected));
}

const double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, CurrencyFormatTest,
    ::testing::Values(FormatCase{"Grouped", "$#,##0.00", "", 1234567.891, "$1,234,567.89"},
                      FormatCase{"Zero", "$#,##0.00", "", 0, "$0.00"},
                      FormatCase{"Half", "$#,##0.00", "", 0.5, "$0.50"},
                      FormatCase{"TwoCommasGroupByTheLastRuns", "#,##,##0.00", "", 1234567, "12,34,567.00"},
                      FormatCase{"NoPointDropsTheFraction", "#,##0", "", 12.99, "12"},
                      FormatCase{"RoundingCarries", "0.00", "", 12.996, "13.00"},
                      FormatCase{"CarryBeforeGrouping", "#,##0.00", "", 999.996, "1,000.00"},
                      FormatCase{"NegativeFormatWithTheSign", "$#,##0.00", "-$#,##0.00", -1234.5,
                                 "-$1,234.50"},
                      FormatCase{"ParenthesesCarryTheSign", "$#,##0.00", "($#,##0.00)", -5, "($5.00)"},
                      FormatCase{"TrailingCode", "#,##0.00 USD", "", 1234, "1,234.00 USD"},
                      FormatCase{"LiteralsAfterTheFirstDigitJoinTheSuffix", "# ##0.00", "", 1234, "1234.00 "},
                      FormatCase{"NoNumberCharacters", "USD", "", 12.5, "12USD"},
                      FormatCase{"EmptyFormat", "", "", 12.5, "12"},
                      FormatCase{"NegativeZeroIsPositive", "$0.00", "-$0.00", -0.0, "$0.00"},
                      FormatCase{"BeyondThirtyTwoBits", "$#,##0.00", "", 2147483648.0, "$2,147,483,648.00"},
                      FormatCase{"LargestWholePart", "0", "", 9223372036854774784.0, "9223372036854774784"},
                      FormatCase{"TwoToTheSixtyThreeGivesNoString", "0", "", 9223372036854775808.0, ""},
                      FormatCase{"InfinityGivesNoString", "0", "-0", -kInfinity, ""},
                      FormatCase{"NotANumberGivesNoString", "0", "-0", std::nan(""), ""}));

TEST(CurrencyFormatterTest, FormatsComeFromTheLocaleAndStayWithTheInstance) {
    TestServices services;
    const FXLocalePlugin plugin;
    DefaultLocale american(QStringLiteral("en_US"));
    const Formatter first(plugin);
    EXPECT_EQ(first.Text("CurrencyFormatter.PositiveCurrencyFormat() as String"),
              QStringLiteral("$#,##0.00"));
    // Qt shows American amounts below zero in parentheses.
    EXPECT_EQ(first.Text("CurrencyFormatter.NegativeCurrencyFormat() as String"),
              QStringLiteral("($#,##0.00)"));
    EXPECT_EQ(first.Text("CurrencyFormatter.CurrencyCode() as String"), QStringLiteral("USD"));
    EXPECT_TRUE(first.Flag("CurrencyFormatter.PositiveCurrencySymbolLeads() as Boolean"));
    EXPECT_EQ(first.Format(1234.5), QStringLiteral("$1,234.50"));
    EXPECT_EQ(first.Format(-1234.5), QStringLiteral("($1,234.50)"));

    // Destroyed before the American one, so the defaults are restored in reverse order.
    DefaultLocale german(QStringLiteral("de_DE"));
    EXPECT_EQ(first.Format(1234.5), QStringLiteral("$1,234.50"));
    EXPECT_EQ(first.Format(-1234.5), QStringLiteral("($1,234.50)"));
    // The code is read afresh.
    EXPECT_EQ(first.Text("CurrencyFormatter.CurrencyCode() as String"), QStringLiteral("EUR"));

    const Formatter second(plugin);
    // The $, comma and point in a format are placeholders that the instance's own symbol and
    // separators replace: 1234.5 comes out as 1.234,50, a no-break space and €.
    EXPECT_EQ(second.Text("CurrencyFormatter.PositiveCurrencyFormat() as String"),
              QStringLiteral("#,##0.00\u00A0$"));
    EXPECT_FALSE(second.Flag("CurrencyFormatter.PositiveCurrencySymbolLeads() as Boolean"));
    EXPECT_FALSE(second.Flag("CurrencyFormatter.NegativeCurrencySymbolLeads() as Boolean"));
    EXPECT_EQ(second.Format(1234.5), QStringLiteral("1.234,50\u00A0€"));
    EXPECT_EQ(second.Format(-1234.5), QStringLiteral("-1.234,50\u00A0€"));
    EXPECT_EQ(second.Text("CurrencyFormatter.DecimalPoint() as String"), QStringLiteral(","));
    EXPECT_EQ(second.Text("CurrencyFormatter.ThousandsSeparator() as String"), QStringLiteral("."));
    EXPECT_EQ(second.Text("CurrencyFormatter.NegativeSign() as String"), QStringLiteral("-"));
    EXPECT_EQ(second.Text("CurrencyFormatter.PositiveSign() as String"), QStringLiteral("+"));
    EXPECT_EQ(second.Text("CurrencyFormatter.CurrencySymbol() as String"), QStringLiteral("€"));
}

} // namespace
