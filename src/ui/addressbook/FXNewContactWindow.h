#pragma once

#include "FXContactFields.h"
#include "ui/base/FXSheet.h"

#include <QList>

#include <memory>

class FXContact;
class FXEditField;
class FXPopupMenu;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

// The dialog in which the user enters a new contact: names, fax number with smart dialing,
// address and custom fields, and whether and where it is saved. Hands back the contact, with
// the kind of where it goes; the caller stores it.
class FXNewContactWindow : public FXSheet {
    Q_OBJECT

public:
    // showBox: the save check box is offered (else hidden, and the contact saved locally);
    // forceSave: that box is checked and locked; offerServer: the server address book is
    // offered beside the local one.
    FXNewContactWindow(bool showBox, bool forceSave, bool offerServer, QWidget* parent = nullptr);

    // The contact made by OK; none after any other end.
    std::shared_ptr<FXContact> Contact() const { return mContact; }
    // The display name of the country chosen for smart dialing; empty while none is.
    QString Country() const { return mCountry; }

    QTabWidget* ContactTabs() const { return mTabs; }
    FXEditField* ContactFullNameField() const { return mFullName; }
    FXEditField* ContactFirstNameField() const { return mFirstName; }
    FXEditField* ContactLastNameField() const { return mLastName; }
    QComboBox* ContactSalutationField() const { return mSalutation; }
    FXEditField* ContactCompanyField() const { return mCompany; }
    FXEditField* ContactTitleField() const { return mTitle; }
    QCheckBox* InspectorContactSmartDialing() const { return mSmartDialing; }
    FXEditField* ContactCountryCodeField() const { return mCountryCode; }
    QToolButton* ContactCountryButton() const { return mCountryButton; }
    FXEditField* ContactFaxAreaCodeField() const { return mAreaCode; }
    FXEditField* ContactFaxNumberField() const { return mFaxNumber; }
    FXEditField* ContactEmailField() const { return mEmail; }
    QComboBox* ContactCategoryField() const { return mCategory; }
    FXEditField* ContactAddress1Field() const { return mAddress1; }
    FXEditField* ContactAddress2Field() const { return mAddress2; }
    FXEditField* ContactCityField() const { return mCity; }
    FXEditField* ContactStateProvinceField() const { return mStateProvince; }
    FXEditField* ContactPostalCodeField() const { return mPostalCode; }
    FXEditField* ContactPhoneNumberField() const { return mPhoneNumber; }
    FXEditField* ContactCustom1Field() const { return mCustom1; }
    FXEditField* ContactCustom2Field() const { return mCustom2; }
    FXEditField* ContactCustom3Field() const { return mCustom3; }
    QPushButton* OKButton() const { return mOKButton; }
    QPushButton* CancelButton() const { return mCancelButton; }
    QCheckBox* NewContactSaveToAddressBook() const { return mSaveToAddressBook; }
    QToolButton* SymbolHelpButton() const { return mSymbolHelpButton; }
    FXPopupMenu* WhereToSavePop() const { return mWhereToSave; }
    // The controls shown only with smart dialing on.
    QList<QWidget*> SmartDialingControls() const { return mFields.SmartDialingControls(); }

    // Every change of a field's text.
    void Field_TextChange();
    void ContactFullNameField_LostFocus();
    void ContactLastNameField_LostFocus();
    void InspectorContactSmartDialing_Action();
    void ContactCountryButton_Action();
    void OKButton_Action();
    void CancelButton_Action();
    void SymbolHelpButton_Action();

    void Localize() override;

protected:
    void Open() override;

private:
    void CreateControls();
    void CreateContactPage();
    void CreateOtherPages();
    void CreateWindowControls();
    FXEditField* AddField(const QString& name, int page, const QRect& rect);
    QLabel* AddLabel(const QString& name, int page, const QRect& rect, const QString& text);
    QComboBox* AddComboBox(const QString& name, int page, const QRect& rect);
    void AddPageControl(QWidget* control, const QString& name, int page, const QRect& rect);
    void HideSaveButton();
    void EnableOKButton();
    void Centre();

    std::shared_ptr<FXContact> mContact;
    QString mCountry;
    bool mPopulating = false;

    QTabWidget* mTabs;
    QList<QWidget*> mPages;
    FXEditField* mFullName;
    FXEditField* mFirstName;
    FXEditField* mLastName;
    QComboBox* mSalutation;
    FXEditField* mCompany;
    FXEditField* mTitle;
    QCheckBox* mSmartDialing;
    QLabel* mCountryLabel;
    FXEditField* mCountryCode;
    QLabel* mOpenParen;
    FXEditField* mAreaCode;
    QLabel* mCloseParen;
    FXEditField* mFaxNumber;
    FXEditField* mEmail;
    QComboBox* mCategory;
    FXEditField* mAddress1;
    FXEditField* mAddress2;
    FXEditField* mCity;
    FXEditField* mStateProvince;
    FXEditField* mPostalCode;
    FXEditField* mPhoneNumber;
    QToolButton* mCountryButton;
    FXEditField* mCustom1;
    FXEditField* mCustom2;
    FXEditField* mCustom3;
    QPushButton* mOKButton;
    QPushButton* mCancelButton;
    QCheckBox* mSaveToAddressBook;
    QToolButton* mSymbolHelpButton;
    FXPopupMenu* mWhereToSave;
    FXContactFields mFields{{}};
};
