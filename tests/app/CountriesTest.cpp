#include "AppFixture.h"

#include "base/AppServices.h"
#include "model/addressbook/FXCountryTable.h"

#include <QSet>

namespace {
using Countries = AppFixture;
}

// Every country has its own name in the shipped text table, and model code finds the table
// and the default country through the services.
TEST_F(Countries, TheOpenEventBuildsTheCountryTableWithAllItsNames) {
    EXPECT_TRUE(mApp->ClientSession().Countries().Countries().isEmpty());
    Open();

    const QList<std::shared_ptr<const FXCountry>> countries = mApp->ClientSession().Countries().Countries();
    ASSERT_EQ(countries.size(), 240);
    QSet<QString> names;
    for (const std::shared_ptr<const FXCountry>& country : countries) {
        EXPECT_FALSE(country->Name().isEmpty()) << country->NameKey().toStdString();
        names.insert(country->Name());
    }
    EXPECT_EQ(names.size(), 240);
    ASSERT_EQ(AppServices::Countries(), &mApp->ClientSession().Countries());
    const std::shared_ptr<const FXCountry> home = AppServices::Countries()->DefaultCountry();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->Name(), QStringLiteral("United States"));
    EXPECT_EQ(mApp->ClientSession().Countries().CountryByName(QStringLiteral("germany"))->Code(),
              QStringLiteral("49"));
    mApp->Event_Close();
}
