/*
 * Checks a sheet that lists countries with their codes and hands back the chosen one. Each test
 * opens the sheet over the fixture's host window, drives it with keys, clicks or a dismissal, and
 * then reads the row, the OK button and the resulting country. The sheet is still read after it
 * has closed, so it has to outlive its own closing. The default country comes from the fixture's
 * preferences, which must be set before the sheet is opened.
 */
#include "EditorFixture.h"

#include "model/addressbook/FXCountry.h"
#include "ui/addressbook/FXCountryListWindow.h"
#include "ui/listkit/FXCaselessKeys.h"
#include "ui/listkit/FXListBox.h"

#include <QPushButton>

using CountryList = EditorTest;

TEST_F(CountryList, ThePreselectedRowDecidesWhetherOkCanBePressed) {
    // A null selected name means that no row may be preselected. The match is exact: "germany"
    // finds no row although "Germany" does, and a given name without a match does not fall back to
    // the default country "US".
    const struct {
        const char* name;
        const char* given;
        const char* defaultCountry;
        const char* selected;
    } cases[] = {
        {"no name: the default country", "", "US", "United States"},
        {"a name", "Germany", "US", "Germany"},
        {"an unknown name", "Atlantis", "US", nullptr},
        {"a name in other case", "germany", "US", nullptr},
        {"no name and no default country", "", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        preferences.SetSetting(QStringLiteral("Country"), QLatin1String(c.defaultCountry));
        const QPointer<FXCountryListWindow> list = Open<FXCountryListWindow>(QLatin1String(c.given));
        FXListBox* rows = list->CountryList();
        ASSERT_EQ(rows->RowCount(), 240);
        const int row = rows->ListIndex();
        if (c.selected) {
            ASSERT_GE(row, 0);
            EXPECT_EQ(rows->Cell(row, 0), QLatin1String(c.selected));
        } else {
            EXPECT_EQ(row, -1);
        }
        EXPECT_EQ(list->OKButton()->isEnabled(), c.selected != nullptr);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(list->Closed(), c.selected != nullptr) << "Return is OK";
        if (c.selected) {
            ASSERT_TRUE(list->Country());
            EXPECT_EQ(list->Country()->Name(), QLatin1String(c.selected));
            EXPECT_FALSE(list->Canceled());
        } else {
            // With OK disabled, Return has left the sheet open, so it is closed here before the
            // next case opens another over the same host.
            list->Close();
        }
    }
}

TEST_F(CountryList, TheRowsAreSortedByNameWithTheirCodes) {
    const QPointer<FXCountryListWindow> list = Open<FXCountryListWindow>();
    EXPECT_EQ(list->windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Country List"));
    EXPECT_EQ(list->size(), QSize(300, 365));
    EXPECT_EQ(list->maximumWidth(), 300);
    EXPECT_EQ(list->minimumSize(), QSize(300, 200));
    FXListBox* rows = list->CountryList();
    EXPECT_EQ(rows->Rows()->Heading(0), QStringLiteral("Country"));
    EXPECT_EQ(rows->Rows()->Heading(1), QStringLiteral("Code"));
    ASSERT_EQ(rows->RowCount(), 240);
    // Neighbours are compared with the user's collator rather than by character codes; equal names
    // would pass too.
    const QCollator order = FXCaselessKeys::UserCollator();
    for (int row = 1; row < rows->RowCount(); ++row)
        EXPECT_LE(order.compare(rows->Cell(row - 1, 0), rows->Cell(row, 0)), 0) << row;
    for (int row = 0; row < rows->RowCount(); ++row) {
        // The tag on the first cell carries the country itself, so both columns can be checked
        // against the object behind the row.
        const auto country = rows->CellTag(row, 0).value<std::shared_ptr<const FXCountry>>();
        ASSERT_TRUE(country);
        EXPECT_EQ(rows->Cell(row, 0), country->Name());
        EXPECT_EQ(rows->Cell(row, 1), country->Code());
    }
    list->Close();
}

TEST_F(CountryList, ADoubleClickOnlySelects) {
    // The unknown name leaves no row selected and OK disabled, so the selection seen below comes
    // from the double click.
    const QPointer<FXCountryListWindow> list = Open<FXCountryListWindow>(QStringLiteral("Atlantis"));
    FXListBox* rows = list->CountryList();
    ASSERT_TRUE(WaitFor([&] { return rows->isVisible(); }));
    const QRect second = rows->visualRect(rows->model()->index(1, 0));
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(rows->ListIndex(), 1);
    EXPECT_TRUE(list->OKButton()->isEnabled());
    EXPECT_FALSE(list->Closed());
    list->Close();
}

TEST_F(CountryList, EveryEndButOkChoosesNoCountry) {
    for (const Dismissal way : kDismissals) {
        SCOPED_TRACE(DismissalName(way));
        // Germany is preselected, so a country was there to be returned and the null result shows
        // that the dismissal dropped it.
        const QPointer<FXCountryListWindow> list = Open<FXCountryListWindow>(QStringLiteral("Germany"));
        Dismiss(*list, way);
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->Closed());
        EXPECT_TRUE(list->Canceled());
        EXPECT_FALSE(list->Country());
    }
}
