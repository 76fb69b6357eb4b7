/*
 * Checks the built-in country table: its fixed contents and order, the dialling facts drawn from a
 * country's rule, the lookups, and the default country. The fixture loads the table once per test.
 * Names come from the text table in the services and the default from the preferences there, so a
 * test sets those before it asks.
 */
#include "model/FXPreferences.h"
#include "model/addressbook/FXCountryTable.h"

#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

class CountryTableTest : public ::testing::Test {
protected:
    CountryTableTest() { table.Load(); }

    // services is declared before table, so it is in place when the table is built and is
    // destroyed after it.
    TestServices services;
    FXCountryTable table;
};

} // namespace

TEST_F(CountryTableTest, HoldsTheFixedEntriesInTheirOrderAndIsBuiltOnce) {
    // This copy of the list is also the reference for the second load at the end of the test.
    const QList<std::shared_ptr<const FXCountry>> countries = table.Countries();
    ASSERT_EQ(countries.size(), 240);
    struct Named {
        int index;
        const char* nameKey;
        const char* identifier;
        const char* code;
        const char* rule;
    };
    // The samples pin both ends, indexes 0 and 239, and places between them, so an entry inserted
    // or moved shifts at least the last one. They include zones with an empty identifier and one
    // country with an empty rule.
    const Named named[] = {
        {0, "CountryUnitedStates", "US", "1", " 1FG"}, {18, "CountryBarbuda", "", "1", " 1FG"},
        {23, "CountryEgypt", "EG", "20", "0FG"},       {28, "CountryGambia", "GM", "220", ""},
        {109, "CountryVatican", "VA", "39", "IG"},     {116, "CountryItaly", "IT", "39", "IG"},
        {142, "CountryGuantanamo", "", "5399", "0FG"}, {192, "CountryRussia", "RU", "7", " 8WFG"},
        {205, "CountryINMARSAT", "", "870", "00EFG#"}, {239, "CountryUzbekistan", "UZ", "998", " 8WFG"},
    };
    for (const Named& entry : named) {
        const FXCountry& country = *countries[entry.index];
        EXPECT_EQ(country.NameKey(), QLatin1String(entry.nameKey)) << entry.index;
        EXPECT_EQ(country.Identifier(), QLatin1String(entry.identifier)) << entry.nameKey;
        EXPECT_EQ(country.Code(), QLatin1String(entry.code)) << entry.nameKey;
        EXPECT_EQ(country.LongDistanceRule(), QLatin1String(entry.rule)) << entry.nameKey;
    }

    // Only the United States give area code lengths; keys are unique, identifiers unique but
    // for the zones without one.
    QSet<QString> keys, identifiers;
    // The counts below fit together: 15 entries without an identifier and 225 distinct identifiers
    // make 240, so no identifier occurs twice.
    int withoutIdentifier = 0, withoutRule = 0, withLengths = 0;
    for (const std::shared_ptr<const FXCountry>& country : countries) {
        keys.insert(country->NameKey());
        if (country->Identifier().isEmpty())
            ++withoutIdentifier;
        else
            identifiers.insert(country->Identifier());
        withoutRule += country->LongDistanceRule().isEmpty();
        // A length of -1 means that none is given. An entry with just one of the two set is caught
        // here as well and then fails the checks for 3.
        if (country->MinAreaCodeLength() != -1 || country->MaxAreaCodeLength() != -1) {
            ++withLengths;
            EXPECT_EQ(country->NameKey(), QStringLiteral("CountryUnitedStates"));
            EXPECT_EQ(country->MinAreaCodeLength(), 3);
            EXPECT_EQ(country->MaxAreaCodeLength(), 3);
        }
    }
    EXPECT_EQ(keys.size(), 240);
    EXPECT_EQ(withoutIdentifier, 15);
    EXPECT_EQ(identifiers.size(), 225);
    EXPECT_EQ(withoutRule, 96);
    EXPECT_EQ(withLengths, 1);

    // A second load adds nothing.
    table.Load();
    EXPECT_EQ(table.Countries().size(), 240);
    // This compares pointers, so a table rebuilt with equal entries would fail too.
    EXPECT_EQ(table.Countries().front(), countries.front());
}

TEST_F(CountryTableTest, TheRuleGivesTheAreaCodeAndTheLongDistancePrefix) {
    const struct {
        const char* identifier;
        bool hasAreaCode;
        const char* prefix;
    } cases[] = {
        {"US", true, ""}, {"EG", true, "0"}, {"MX", true, "0"}, {"MH", true, "1"}, {"HU", true, ""},
        {"IT", true, ""}, {"CL", true, ""},  {"LI", true, ""},  {"DK", false, ""}, {"SG", false, ""},
    };
    for (const auto& c : cases) {
        const std::shared_ptr<const FXCountry> country =
            table.CountryByIdentifier(QLatin1String(c.identifier));
        ASSERT_TRUE(country) << c.identifier;
        EXPECT_EQ(country->HasAreaCode(), c.hasAreaCode) << c.identifier;
        EXPECT_EQ(country->LongDistancePrefix(), QLatin1String(c.prefix)) << c.identifier;
    }
}

TEST_F(CountryTableTest, LookupsFindTheFirstMatchAndNothingForEmptyText) {
    services.SetText(QStringLiteral("CountryItaly"), QStringLiteral("Italy"));
    services.SetText(QStringLiteral("CountryVatican"), QStringLiteral("Vatican City"));
    // The lookups run while this array is being filled, so both texts have to be set before it.
    // The last case asks a table on which Load was never called.
    const struct {
        const char* what;
        std::shared_ptr<const FXCountry> found;
        const char* nameKey; // empty: nothing is found
    } cases[] = {
        {"identifier", table.CountryByIdentifier(QStringLiteral("IT")), "CountryItaly"},
        {"identifier in lower case", table.CountryByIdentifier(QStringLiteral("us")), "CountryUnitedStates"},
        {"unknown identifier", table.CountryByIdentifier(QStringLiteral("ZZ")), ""},
        // Fifteen zones have no identifier: an empty setting must not pick one of them.
        {"empty identifier", table.CountryByIdentifier(QString()), ""},
        {"name", table.CountryByName(QStringLiteral("Vatican City")), "CountryVatican"},
        {"name in other case", table.CountryByName(QStringLiteral("ITALY")), "CountryItaly"},
        {"name key is no name", table.CountryByName(QStringLiteral("CountryItaly")), ""},
        // Every other name is missing from this text table and reads as empty text.
        {"empty name", table.CountryByName(QString()), ""},
        {"before the table is built", FXCountryTable().CountryByIdentifier(QStringLiteral("US")), ""},
    };
    for (const auto& c : cases) {
        // An empty nameKey starts with the terminating zero, which marks a case where the lookup
        // must return null.
        if (*c.nameKey) {
            ASSERT_TRUE(c.found) << c.what;
            EXPECT_EQ(c.found->NameKey(), QLatin1String(c.nameKey)) << c.what;
        } else {
            EXPECT_FALSE(c.found) << c.what;
        }
    }
    EXPECT_EQ(table.CountryByIdentifier(QStringLiteral("IT"))->Name(), QStringLiteral("Italy"));
    // France is found by its identifier although it has no text here; a missing text empties the
    // name but does not hide the country.
    EXPECT_EQ(table.CountryByIdentifier(QStringLiteral("FR"))->Name(), QString());
}

TEST_F(CountryTableTest, TheDefaultCountryIsTheOneTheSettingNames) {
    EXPECT_FALSE(table.DefaultCountry()) << "no preferences";
    FXPreferences preferences;
    services.SetPreferences(&preferences);
    // Preferences in which Country was never set give the United States, whereas a setting stored
    // as empty text gives no country, as the last case below shows.
    ASSERT_TRUE(table.DefaultCountry());
    EXPECT_EQ(table.DefaultCountry()->Identifier(), QStringLiteral("US"));
    const struct {
        const char* setting;
        const char* nameKey;
    } cases[] = {{"ch", "CountrySwitzerland"}, {"XX", "none"}, {"", "none"}};
    for (const auto& c : cases) {
        preferences.SetSetting(QStringLiteral("Country"), c.setting);
        // The setting is read again at each call, so the table need not be reloaded after a
        // change. "none" stands for a null result, which XX and the empty text both give.
        const std::shared_ptr<const FXCountry> country = table.DefaultCountry();
        EXPECT_EQ(country ? country->NameKey() : QStringLiteral("none"), QLatin1String(c.nameKey))
            << c.setting;
    }
    // preferences is local to this body and is destroyed before the fixture's services, which must
    // not be left pointing to it.
    services.SetPreferences(nullptr);
}
