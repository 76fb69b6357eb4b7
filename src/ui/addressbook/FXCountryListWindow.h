#pragma once

#include "ui/base/FXSheet.h"

#include <memory>

class FXCountry;
class FXListBox;
class QLabel;
class QPushButton;

// Picks a country from the names and dialling codes of the country table, starting on the
// country of the given name.
class FXCountryListWindow : public FXSheet {
    Q_OBJECT

public:
    // The name of the country to select first; empty: the default country's, and none
    // selected without one.
    explicit FXCountryListWindow(const QString& name = {}, QWidget* parent = nullptr);

    // The country chosen with OK; none after any other end.
    std::shared_ptr<const FXCountry> Country() const { return mCountry; }

    QLabel* CountrySelectACountry() const { return mSelectACountry; }
    FXListBox* CountryList() const { return mCountryList; }
    QPushButton* OKButton() const { return mOKButton; }
    QPushButton* CancelButton() const { return mCancelButton; }

    void CountryList_Change();
    void OKButton_Action();
    void CancelButton_Action();

    void Localize() override;

protected:
    void Open() override;

private:
    void CreateControls();
    void EnableOKButton();

    std::shared_ptr<const FXCountry> mCountry;
    QString mCountryName;
    QLabel* mSelectACountry;
    FXListBox* mCountryList;
    QPushButton* mOKButton;
    QPushButton* mCancelButton;
};
