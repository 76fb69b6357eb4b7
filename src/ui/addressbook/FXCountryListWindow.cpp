/*
 * Fills a two-column list with the countries' names and codes, selects the one whose name was
 * passed in and hands back the chosen country object. The constructor settles which name to look
 * for, and Open adds the rows, selects, sorts and scrolls, in that order. Each row carries its
 * country as the tag of its first cell, so OK reads the object from there instead of searching by
 * name. OK is enabled only while a row is selected.
 */
#include "FXCountryListWindow.h"

#include "base/AppServices.h"
#include "model/addressbook/FXCountry.h"
#include "model/addressbook/FXCountryTable.h"
#include "ui/listkit/FXListBox.h"

#include <QLabel>
#include <QPushButton>

FXCountryListWindow::FXCountryListWindow(const QString& name, QWidget* parent) : FXSheet(parent) {
    SetName(QStringLiteral("FXCountryListWindow"));
    setWindowTitle(QStringLiteral("Country List"));
    mCountryName = name;
    // Settled here because Open only compares names. Without a table or a default country the name
    // stays empty, and Open then selects nothing.
    if (mCountryName.isEmpty()) {
        const FXCountryTable* table = AppServices::Countries();
        if (const auto standard = table ? table->DefaultCountry() : nullptr)
            mCountryName = standard->Name();
    }
    CreateControls();
    SetContentSize(300, 365);
    // Only the height changes.
    setMinimumSize(300, 200);
    setMaximumSize(300, 32000);
}

void FXCountryListWindow::CreateControls() {
    mSelectACountry = new QLabel(QStringLiteral("Select a country:"));
    AddControl(mSelectACountry, QStringLiteral("CountrySelectACountry"), QRect(20, 14, 200, 20),
               FXLock::Left | FXLock::Right);
    mCountryList = new FXListBox;
    mCountryList->SetColumnCount(2);
    // Together 245 of the list's 260, so both columns fit without the horizontal scroll bar that
    // is switched off below.
    mCountryList->SetColumnWidths(QStringLiteral("170,75"));
    mCountryList->SetHeadingVisible(true);
    mCountryList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mCountryList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AddControl(mCountryList, QStringLiteral("CountryList"), QRect(20, 46, 260, 267),
               FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    mOKButton = MakeButton(QStringLiteral("OK"), true);
    AddControl(mOKButton, QStringLiteral("OKButton"), QRect(211, 325, 69, 20),
               FXLock::Right | FXLock::Bottom);
    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(130, 325, 69, 20),
               FXLock::Right | FXLock::Bottom);
    SetCancelButton(mCancelButton);

    setTabOrder(mCountryList, mOKButton);
    setTabOrder(mOKButton, mCancelButton);

    // No double-click action: a double-click only selects.
    ConnectEntry(mCountryList, &FXListBox::Change, &FXCountryListWindow::CountryList_Change);
    ConnectEntry(mOKButton, &QPushButton::clicked, &FXCountryListWindow::OKButton_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXCountryListWindow::CancelButton_Action);
}

void FXCountryListWindow::Localize() {
    FXSheet::Localize();
    // One string for both columns, split at the tab, in the order in which Open fills the cells.
    mCountryList->SetHeadings(AppServices::LocalizedString(QStringLiteral("CountryCountryColumn")) +
                              QLatin1Char('\t') +
                              AppServices::LocalizedString(QStringLiteral("CountryCodeColumn")));
}

void FXCountryListWindow::Open() {
    const FXCountryTable* table = AppServices::Countries();
    // Without a table the list stays empty, and OK stays disabled.
    const QList<std::shared_ptr<const FXCountry>> countries =
        table ? table->Countries() : QList<std::shared_ptr<const FXCountry>>();
    int selected = -1;
    for (const std::shared_ptr<const FXCountry>& country : countries) {
        mCountryList->AddRow(country->Name());
        const int row = mCountryList->RowCount() - 1;
        // The tag shares ownership, so the country outlives a change of the table while the list
        // is open.
        mCountryList->SetCellTag(row, 0, QVariant::fromValue(country));
        mCountryList->SetCell(row, 1, country->Code());
        // The first match wins if a name occurs twice. The comparison is exact, case included.
        if (selected < 0 && !mCountryName.isEmpty() && country->Name() == mCountryName)
            selected = row;
    }
    if (selected >= 0)
        mCountryList->SetListIndex(selected);
    // Sorting comes after the rows are in and one is selected, because the index found above
    // counts rows in the order they were added.
    mCountryList->SetColumnSortDirection(0, FXListBox::SortAscending);
    mCountryList->PressHeader(0);
    EnableOKButton();
    // Asked again, since sorting may have moved the selected row away from the index found above.
    if (const int row = mCountryList->ListIndex(); row >= 0)
        mCountryList->scrollTo(mCountryList->model()->index(row, 0));
    mCountryList->setFocus();
}

void FXCountryListWindow::EnableOKButton() {
    mOKButton->setEnabled(mCountryList->ListIndex() != -1);
}

void FXCountryListWindow::CountryList_Change() {
    EnableOKButton();
}

void FXCountryListWindow::OKButton_Action() {
    const int row = mCountryList->ListIndex();
    if (row < 0)
        return;
    // The only place that sets the result, so closing the window in another way leaves it null.
    mCountry = mCountryList->CellTag(row, 0).value<std::shared_ptr<const FXCountry>>();
    CloseAccepted();
}

void FXCountryListWindow::CancelButton_Action() {
    Close();
}
