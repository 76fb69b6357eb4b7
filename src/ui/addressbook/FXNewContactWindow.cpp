/*
 * Lets the user enter a contact on three tabbed pages and turns the entries into a new FXContact
 * when OK is pressed. The constructor builds the controls and settles the window's height,
 * Localize fills the translated texts and menu rows, and Open sets the starting values. From then
 * on text changes lead to EnableOKButton, which decides whether the entries suffice. The name and
 * smart dialing rules are left to mFields, which works on this window's own controls. mCountry
 * holds the country's name, which no field shows; Open, the smart dialing switch and the country
 * list set it along with the code field.
 */
#include "FXNewContactWindow.h"

#include "FXCountryListWindow.h"
#include "base/AppServices.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXCountryTable.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Starts 6 left of the window and is 341 wide, so it ends at 335, exactly the window's width.
// AddPageControl subtracts this origin, so moving the tabs leaves the page controls where they are
// in the window.
const QRect kTabs(-6, 13, 341, 320);
const int kWidth = 335;
const int kHeight = 418;

// Counted from 1; AddPageControl takes one off to index mPages.
enum Page { ContactPage = 1, AddressPage = 2, OtherPage = 3 };

// A field of digits only: an input mask would pad the text with blanks that would be stored.
void AcceptDigits(FXEditField* field) {
    // The pattern takes up to eight digits and also the empty text, so the field can be cleared.
    // The field is the validator's parent and deletes it.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), field));
}

} // namespace

FXNewContactWindow::FXNewContactWindow(bool showBox, bool forceSave, bool offerServer, QWidget* parent)
    : FXSheet(parent) {
    SetName(QStringLiteral("FXNewContactWindow"));
    setWindowTitle(QStringLiteral("New Contact"));
    CreateControls();
    // The full height has to be set before HideSaveButton, which takes its cut from the current
    // size.
    SetContentSize(kWidth, kHeight);
    if (!showBox)
        HideSaveButton();
    if (forceSave) {
        mSaveToAddressBook->setChecked(true);
        mSaveToAddressBook->setEnabled(false);
    }
    mWhereToSave->setVisible(offerServer);
    // Setting the box from code does not emit clicked, so the smart dialing handler does not run,
    // and the layout has to be adjusted by the call below.
    mSmartDialing->setChecked(true);
    mFields.AdjustContactFields();
    // Fixes the size only now that HideSaveButton may have shortened the window; centring then
    // works with the final size.
    setFixedSize(size());
    Centre();
}

void FXNewContactWindow::Centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The available area leaves out the space that task bars and docks reserve. Without a screen
    // the window stays where it is.
    QRect frame = geometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void FXNewContactWindow::AddPageControl(QWidget* control, const QString& name, int page, const QRect& rect) {
    // The design places page controls in window coordinates.
    const int tabBar = mTabs->tabBar()->sizeHint().height();
    // Turns window coordinates into page coordinates. With a tab bar 24 high, the full name field
    // at (131, 51) goes to (131 + 6 - 1, 51 - 13 - 24 - 1) = (136, 13) on its page. The height
    // comes from the tab bar's size hint, so the controls keep their place in the window whatever
    // the style's tab height. The page must already be in mPages.
    AddControl(control, name, rect.translated(-kTabs.left() - 1, -kTabs.top() - tabBar - 1), FXLock::None, {},
               mPages.at(page - 1));
}

FXEditField* FXNewContactWindow::AddField(const QString& name, int page, const QRect& rect) {
    auto* field = new FXEditField;
    AddPageControl(field, name, page, rect);
    // Every field reports here, also those that EnableOKButton does not look at, so a new field
    // needs no wiring of its own.
    ConnectEntry(field, &FXEditField::TextChange, &FXNewContactWindow::Field_TextChange);
    return field;
}

QLabel* FXNewContactWindow::AddLabel(const QString& name, int page, const QRect& rect, const QString& text) {
    auto* label = new QLabel(text);
    AddPageControl(label, name, page, rect);
    return label;
}

QComboBox* FXNewContactWindow::AddComboBox(const QString& name, int page, const QRect& rect) {
    auto* box = new QComboBox;
    box->setEditable(true);
    // What the user types is kept as the box's current text, which OK stores, but never becomes a
    // row. Without a completer the typed text is not extended to match a row either.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    AddPageControl(box, name, page, rect);
    // Both signals are needed to catch a choice from the rows as well as typing. One choice may
    // arrive twice, which does no harm because the handler only works out the button's state
    // again.
    ConnectEntry(box, &QComboBox::currentIndexChanged, &FXNewContactWindow::Field_TextChange);
    ConnectEntry(box, &QComboBox::editTextChanged, &FXNewContactWindow::Field_TextChange);
    return box;
}

void FXNewContactWindow::CreateControls() {
    mTabs = new QTabWidget;
    mTabs->setUsesScrollButtons(false);
    AddControl(mTabs, QStringLiteral("ContactTabs"), kTabs, FXLock::None);
    // The pages have to exist before any control is put on them, and their order must match the
    // Page values.
    for (const char* caption : {"Contact", "Address", "Other"}) {
        auto* page = new QWidget;
        mTabs->addTab(page, QLatin1String(caption));
        mPages << page;
    }
    mTabs->setCurrentIndex(0);
    CreateContactPage();
    CreateOtherPages();
    CreateWindowControls();

    // Filled by position, so the order must be that of FXContactFields::Controls. Swapping two
    // members of the same type, such as first and last name, would still compile. The pointers are
    // copied, so this has to come after all the controls are made.
    mFields = FXContactFields({&Controls(), mFullName, mFirstName, mLastName, mSmartDialing, mCountryLabel,
                               mCountryCode, mCountryButton, mOpenParen, mAreaCode, mCloseParen, mFaxNumber,
                               mEmail});

    // Each call puts next directly behind previous, so the chain has to be built from front to
    // back. It runs across the pages and the window's own controls, and therefore waits until all
    // of them are placed. The country and help buttons are left out because they take no focus.
    QWidget* previous = mTabs;
    for (QWidget* next : std::initializer_list<QWidget*>{
             mFullName,      mFirstName,    mLastName,     mSalutation,        mCompany,
             mTitle,         mSmartDialing, mCountryCode,  mAreaCode,          mFaxNumber,
             mEmail,         mCategory,     mAddress1,     mAddress2,          mCity,
             mStateProvince, mPostalCode,   mPhoneNumber,  mCustom1,           mCustom2,
             mCustom3,       mOKButton,     mCancelButton, mSaveToAddressBook, mWhereToSave}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void FXNewContactWindow::CreateContactPage() {
    AddLabel(QStringLiteral("InspectorContactFullNameLabel"), ContactPage, QRect(17, 52, 102, 20),
             QStringLiteral("Full Name:"));
    mFullName = AddField(QStringLiteral("ContactFullNameField"), ContactPage, QRect(131, 51, 180, 22));
    AddLabel(QStringLiteral("InspectorContactFirstLastLabel"), ContactPage, QRect(17, 82, 114, 20),
             QStringLiteral("First/Last:"));
    mFirstName = AddField(QStringLiteral("ContactFirstNameField"), ContactPage, QRect(131, 81, 75, 22));
    mLastName = AddField(QStringLiteral("ContactLastNameField"), ContactPage, QRect(213, 81, 98, 22));
    AddLabel(QStringLiteral("InspectorContactSalutationLabel"), ContactPage, QRect(17, 112, 102, 20),
             QStringLiteral("Salutation:"));
    mSalutation =
        AddComboBox(QStringLiteral("ContactSalutationField"), ContactPage, QRect(131, 111, 180, 22));
    AddLabel(QStringLiteral("InspectorContactCompanyLabel"), ContactPage, QRect(17, 142, 102, 20),
             QStringLiteral("Company:"));
    mCompany = AddField(QStringLiteral("ContactCompanyField"), ContactPage, QRect(131, 141, 180, 22));
    AddLabel(QStringLiteral("InspectorContactTitleLabel"), ContactPage, QRect(17, 172, 102, 20),
             QStringLiteral("Title:"));
    mTitle = AddField(QStringLiteral("ContactTitleField"), ContactPage, QRect(131, 171, 180, 22));
    mSmartDialing = new QCheckBox(QStringLiteral("Smart dialing"));
    AddPageControl(mSmartDialing, QStringLiteral("InspectorContactSmartDialing"), ContactPage,
                   QRect(17, 202, 168, 20));
    mCountryLabel = AddLabel(QStringLiteral("InspectorContactCountryLabel"), ContactPage,
                             QRect(188, 202, 57, 20), QStringLiteral("Country:"));
    mCountryLabel->setAlignment(Qt::AlignCenter);
    mCountryCode = AddField(QStringLiteral("ContactCountryCodeField"), ContactPage, QRect(250, 201, 33, 22));
    AcceptDigits(mCountryCode);
    AddLabel(QStringLiteral("InspectorContactFaxNumberLabel"), ContactPage, QRect(17, 232, 102, 20),
             QStringLiteral("Fax:"));
    // The fax row is packed tightly: the opening parenthesis ends at 131 where the area code
    // starts, the closing one ends at 187, and the number runs from 188 to 311, the right edge it
    // shares with most fields above. AdjustContactFields keeps that edge and moves only the left
    // one.
    mOpenParen = AddLabel(QStringLiteral("ContactAreaCodeOpenParen"), ContactPage, QRect(119, 231, 12, 20),
                          QStringLiteral("("));
    mAreaCode = AddField(QStringLiteral("ContactFaxAreaCodeField"), ContactPage, QRect(131, 230, 45, 22));
    AcceptDigits(mAreaCode);
    mCloseParen = AddLabel(QStringLiteral("ContactAreaCodeCloseParen"), ContactPage, QRect(175, 231, 12, 20),
                           QStringLiteral(")"));
    for (QLabel* paren : {mOpenParen, mCloseParen})
        paren->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mFaxNumber = AddField(QStringLiteral("ContactFaxNumberField"), ContactPage, QRect(188, 231, 123, 21));
    AddLabel(QStringLiteral("InspectorContactEmailLabel"), ContactPage, QRect(17, 262, 102, 20),
             QStringLiteral("Email:"));
    mEmail = AddField(QStringLiteral("ContactEmailField"), ContactPage, QRect(131, 261, 180, 22));
    AddLabel(QStringLiteral("InspectorContactCategoryLabel"), ContactPage, QRect(17, 292, 102, 20),
             QStringLiteral("Category:"));
    mCategory = AddComboBox(QStringLiteral("ContactCategoryField"), ContactPage, QRect(132, 291, 180, 22));

    // Leaving the full name or the last name triggers the filling in; leaving the first name does
    // nothing, since the last name is expected after it.
    ConnectEntry(mFullName, &FXEditField::LostFocus, &FXNewContactWindow::ContactFullNameField_LostFocus);
    ConnectEntry(mLastName, &FXEditField::LostFocus, &FXNewContactWindow::ContactLastNameField_LostFocus);
    // Connected to clicked and not to toggled, so that only the user's switching moves the area
    // code. The setChecked calls in the constructor and in Open leave the number alone.
    ConnectEntry(mSmartDialing, &QCheckBox::clicked,
                 &FXNewContactWindow::InspectorContactSmartDialing_Action);
}

void FXNewContactWindow::CreateOtherPages() {
    const struct {
        const char* name;
        int page;
        int top;
        const char* text;
    } labels[] = {
        {"InspectorContactAddress1Label", AddressPage, 52, "Address 1:"},
        {"InspectorContactAddress2Label", AddressPage, 172, "Address 2:"},
        {"InspectorContactCityLabel", AddressPage, 202, "City:"},
        {"InspectorContactStateProvinceLabel", AddressPage, 232, "State/Province:"},
        {"InspectorContactPostalCodeLabel", AddressPage, 262, "Postal Code:"},
        {"InspectorContactPhoneNumberLabel", AddressPage, 292, "Phone:"},
        {"InspectorContactCustom1Label", OtherPage, 52, "Custom 1:"},
        {"InspectorContactCustom2Label", OtherPage, 82, "Custom 2:"},
        {"InspectorContactCustom3Label", OtherPage, 112, "Custom 3:"},
    };
    // Each label stands one below the top of its field: 52 beside a field at 51. Moving a field
    // means changing its row in the table too.
    for (const auto& label : labels)
        AddLabel(QLatin1String(label.name), label.page, QRect(17, label.top, 102, 20),
                 QLatin1String(label.text));
    mAddress1 = AddField(QStringLiteral("ContactAddress1Field"), AddressPage, QRect(131, 51, 173, 112));
    // One line, as the address books store it, standing at the top of its tall box.
    mAddress1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mAddress2 = AddField(QStringLiteral("ContactAddress2Field"), AddressPage, QRect(131, 171, 173, 22));
    mCity = AddField(QStringLiteral("ContactCityField"), AddressPage, QRect(131, 201, 173, 22));
    mStateProvince =
        AddField(QStringLiteral("ContactStateProvinceField"), AddressPage, QRect(131, 231, 173, 22));
    mPostalCode = AddField(QStringLiteral("ContactPostalCodeField"), AddressPage, QRect(131, 261, 173, 22));
    mPhoneNumber = AddField(QStringLiteral("ContactPhoneNumberField"), AddressPage, QRect(131, 291, 173, 22));
    // Made here but placed on the contact page, right of the country code, ending at 289 + 22 =
    // 311 like the fields around it. Taking no focus, it does not pull the focus out of the field
    // being edited when clicked.
    mCountryButton = new QToolButton;
    mCountryButton->setText(QStringLiteral("..."));
    mCountryButton->setFocusPolicy(Qt::NoFocus);
    AddPageControl(mCountryButton, QStringLiteral("ContactCountryButton"), ContactPage,
                   QRect(289, 201, 22, 22));
    ConnectEntry(mCountryButton, &QToolButton::clicked, &FXNewContactWindow::ContactCountryButton_Action);
    mCustom1 = AddField(QStringLiteral("ContactCustom1Field"), OtherPage, QRect(131, 51, 173, 22));
    mCustom2 = AddField(QStringLiteral("ContactCustom2Field"), OtherPage, QRect(131, 81, 173, 22));
    mCustom3 = AddField(QStringLiteral("ContactCustom3Field"), OtherPage, QRect(131, 111, 173, 22));
}

void FXNewContactWindow::CreateWindowControls() {
    mOKButton = MakeButton(QStringLiteral("OK"), true);
    AddControl(mOKButton, QStringLiteral("OKButton"), QRect(235, 378, 80, 20), FXLock::None);
    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(133, 378, 90, 20), FXLock::None);
    SetCancelButton(mCancelButton);
    mSaveToAddressBook = new QCheckBox(QStringLiteral("Save to address book"));
    AddControl(mSaveToAddressBook, QStringLiteral("NewContactSaveToAddressBook"), QRect(20, 346, 185, 20),
               FXLock::None);
    mSymbolHelpButton = new QToolButton;
    mSymbolHelpButton->setText(QStringLiteral("?"));
    mSymbolHelpButton->setFocusPolicy(Qt::NoFocus);
    AddControl(mSymbolHelpButton, QStringLiteral("SymbolHelpButton"), QRect(20, 378, 20, 20), FXLock::None);
    // These rows carry no tags and only stand in until Localize replaces them with translated rows
    // that have the kinds OKButton_Action reads.
    mWhereToSave = new FXPopupMenu;
    for (const char* item : {"Local", "Fax Server"})
        mWhereToSave->AddRow(QLatin1String(item));
    mWhereToSave->SetListIndex(0);
    AddControl(mWhereToSave, QStringLiteral("WhereToSavePop"), QRect(210, 345, 105, 20), FXLock::None);

    ConnectEntry(mOKButton, &QPushButton::clicked, &FXNewContactWindow::OKButton_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXNewContactWindow::CancelButton_Action);
    ConnectEntry(mSymbolHelpButton, &QToolButton::clicked, &FXNewContactWindow::SymbolHelpButton_Action);
}

// Closes the gap that the hidden box leaves: the lower row is at 378 and the box at 346, so the
// three buttons move up by 32 and the height goes from 418 to 386. Each call would shorten the
// window again, so it may run only once.
void FXNewContactWindow::HideSaveButton() {
    FXControlLayout& layout = Controls();
    const int gap = layout.Rect(mSymbolHelpButton).top() - layout.Rect(mSaveToAddressBook).top();
    mSaveToAddressBook->hide();
    for (QWidget* control : std::initializer_list<QWidget*>{mSymbolHelpButton, mCancelButton, mOKButton})
        layout.SetRect(control, layout.Rect(control).translated(0, -gap));
    SetContentSize(kWidth, layout.Size().height() - gap);
}

void FXNewContactWindow::Localize() {
    FXSheet::Localize();
    const auto text = [](const char* key) {
        return AppServices::LocalizedString(QLatin1String(key));
    };
    mTabs->setTabText(0, text("InspectorContactTab"));
    mTabs->setTabText(1, text("InspectorContactAddressTab"));
    mTabs->setTabText(2, text("InspectorContactOtherTab"));
    // Marks both the full name and the first and last name, although EnableOKButton is content
    // with either.
    for (FXEditField* field : {mFullName, mFirstName, mLastName, mFaxNumber})
        field->SetDescription(text("Required"));
    // The code is required only with smart dialing on; switching it on later sets the same
    // description in SmartDialingSwitched.
    if (mSmartDialing->isChecked())
        mCountryCode->SetDescription(text("Required"));
    const auto fill = [&](QComboBox* box, std::initializer_list<const char*> keys) {
        // Cleared first, so that localizing again does not double the rows.
        box->clear();
        for (const char* key : keys)
            box->addItem(text(key));
    };
    fill(mSalutation, {"SalutationMister", "SalutationMisses", "SalutationMiss", "SalutationDoctor",
                       "SalutationDean", "SalutationProfessor"});
    fill(mCategory, {"CategoryVendor", "CategorySupplier", "CategoryCustomer", "CategoryProspect",
                     "CategoryDistributor", "CategoryWholesaler"});
    // The rows clear the fields' texts: nothing is chosen until the user chooses.
    for (QComboBox* box : {mSalutation, mCategory})
        box->setCurrentIndex(-1);
    // Set after the base class has localized, so that these fixed signs are what the controls show
    // in the end.
    mCountryButton->setText(QStringLiteral("..."));
    mOpenParen->setText(QStringLiteral("("));
    mCloseParen->setText(QStringLiteral(")"));
    mWhereToSave->DeleteAllRows();
    // The kind goes along as the row's tag, so that OK does not depend on the translated text or
    // the row's position.
    mWhereToSave->AddRow(text("ContactTypeLocal"), FXContact::KindLocal);
    mWhereToSave->AddRow(text("ContactTypeServer"), FXContact::KindServer);
    mWhereToSave->SetListIndex(0);
}

void FXNewContactWindow::Open() {
    // Holds back Field_TextChange while the starting values go in. Once they are in, OK is
    // disabled directly, and the first change by the user has it worked out anew.
    mPopulating = true;
    SetContextualHelpPath(AppServices::LocalizedString(QStringLiteral("HelpNewContactPath")));
    mSmartDialing->setChecked(true);
    // Without a default country the code stays empty, for the user to fill in.
    const FXCountryTable* table = AppServices::Countries();
    if (const auto standard = table ? table->DefaultCountry() : nullptr) {
        // Name and code are set together, because the contact stores both and only the code can be
        // seen.
        mCountry = standard->Name();
        mCountryCode->SetText(standard->Code());
    }
    mSaveToAddressBook->setChecked(true);
    mOKButton->setEnabled(false);
    mPopulating = false;
    mFullName->setFocus();
}

// A full name is enough, and so are first and last name together, but a first name alone is not.
// The fax number is always needed, the country code only with smart dialing on; an empty area code
// does not hold OK back.
void FXNewContactWindow::EnableOKButton() {
    const bool named =
        !mFullName->Text().isEmpty() || (!mFirstName->Text().isEmpty() && !mLastName->Text().isEmpty());
    const bool dialable =
        !mFaxNumber->Text().isEmpty() && (!mSmartDialing->isChecked() || !mCountryCode->Text().isEmpty());
    mOKButton->setEnabled(named && dialable);
}

void FXNewContactWindow::Field_TextChange() {
    if (!mPopulating)
        EnableOKButton();
}

void FXNewContactWindow::ContactFullNameField_LostFocus() {
    mFields.FullNameLostFocus();
}

void FXNewContactWindow::ContactLastNameField_LostFocus() {
    mFields.LastNameLostFocus();
}

void FXNewContactWindow::InspectorContactSmartDialing_Action() {
    if (mPopulating)
        return;
    // Passes mCountry by reference, so that switching on can replace it with the default country's
    // name.
    mFields.SmartDialingSwitched(mCountry);
    // Needed even if no text has changed, because the switch itself decides whether the country
    // code counts.
    EnableOKButton();
}

void FXNewContactWindow::ContactCountryButton_Action() {
    // The list starts on the current country; with an empty name it looks for the default country
    // itself.
    auto* list = new FXCountryListWindow(mCountry);
    list->ShowModalWithin(this, [this, list](FXSheet::Outcome outcome) {
        // Any other end leaves the name and the code as they were. Both are replaced together, so
        // they keep naming the same country.
        if (outcome != FXSheet::Outcome::Accepted || !list->Country())
            return;
        mCountry = list->Country()->Name();
        mCountryCode->SetText(list->Country()->Code());
        EnableOKButton();
    });
}

void FXNewContactWindow::OKButton_Action() {
    // A fresh object for each OK, so that an earlier result is not changed behind its holder's
    // back.
    mContact = std::make_shared<FXContact>();
    // Stays this way when the contact is not to be saved in an address book.
    int kind = FXContact::KindUnattached;
    if (mSaveToAddressBook->isChecked()) {
        // Only an offered menu chooses the server.
        const bool server = !mWhereToSave->isHidden() &&
                            mWhereToSave->RowTag(mWhereToSave->ListIndex()).toInt() == FXContact::KindServer;
        kind = server ? FXContact::KindServer : FXContact::KindLocal;
    }
    mContact->SetKind(kind);
    const bool smart = mSmartDialing->isChecked();
    // The names are the keys under which the contact keeps its values, and they differ from the
    // control names in places: mStateProvince goes to "State". A new field on a page is stored
    // only if it gets a row here.
    const struct {
        const char* field;
        QVariant value;
    } values[] = {
        {"FullName", mFullName->Text()},
        {"FirstName", mFirstName->Text()},
        {"LastName", mLastName->Text()},
        {"Salutation", mSalutation->currentText()},
        {"Company", mCompany->Text()},
        {"Title", mTitle->Text()},
        {"SmartDialing", smart},
        {"Country", mCountry},
        {"CountryCode", mCountryCode->Text()},
        {"AreaCode", smart ? mAreaCode->Text() : QString()},
        {"FaxNumber", mFaxNumber->Text()},
        {"Email", mEmail->Text()},
        {"Category", mCategory->currentText()},
        {"Address1", mAddress1->Text()},
        {"Address2", mAddress2->Text()},
        {"City", mCity->Text()},
        {"State", mStateProvince->Text()},
        {"PostalCode", mPostalCode->Text()},
        {"PhoneNumber", mPhoneNumber->Text()},
        {"Custom1", mCustom1->Text()},
        {"Custom2", mCustom2->Text()},
        {"Custom3", mCustom3->Text()},
    };
    for (const auto& value : values)
        mContact->SetValue(QLatin1String(value.field), value.value);
    // Closes last, so that the contact is complete by the time the window reports that it was
    // accepted.
    CloseAccepted();
}

void FXNewContactWindow::CancelButton_Action() {
    Close();
}

void FXNewContactWindow::SymbolHelpButton_Action() {
    ShowContextualHelp();
}
