/*
 * Shows contacts in the inspector's contact pane and checks what is fetched, filled, locked and
 * laid out. A server contact shown with its account first appears with its held values, read-only,
 * until a worker has fetched the entry anew; other contacts are shown without a request. The
 * remaining tests act on the filled pane: names split and joined as the focus moves, the fax row
 * rearranged by smart dialing, the country list holding back a new target, and the window deleted
 * with a field in focus.
 */
#include "ContactPaneFixture.h"

#include "model/FXUser.h"
#include "ui/addressbook/FXCountryListWindow.h"
#include "ui/listkit/FXListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using Panel = FXInspectorWindow::Panel;

// Its company must match the one held for server entry 1, because the test below expects the same
// text for a contact made from this map and for a server contact that was not refreshed.
const QVariantMap kHarbour = {
    {"FullName", "Harbour Legal"},
    {"Company", "Harbour Legal LLP"},
    {"SmartDialing", true},
    {"CountryCode", "1"},
    {"AreaCode", "718"},
    {"FaxNumber", "555 0199"},
    {"Email", "desk@harbour.example"},
};

// One combination of contact, account, right and server, with the number of fetches and the
// editing state it leads to.
struct Showing {
    const char* name;
    int kind;
    bool withAccount;
    // The user's right to change the server's entries.
    bool mayModify;
    // Served answers with a changed company, Gone has no entry any more, Failing answers the
    // request with a fault.
    enum { Served, Gone, Failing } server;
    int fetches;
    bool editable;
};

void PrintTo(const Showing& showing, std::ostream* out) {
    *out << showing.name;
}

// The right counts for server contacts alone, and without an account they are neither fetched nor
// editable. System contacts stay locked even with the right. A failed fetch still leaves the
// contact editable, with its held values.
const Showing kShowings[] = {
    {"LocalWithAnAccount", FXContact::KindLocal, true, true, Showing::Served, 0, true},
    {"ServerWithTheRight", FXContact::KindServer, true, true, Showing::Served, 1, true},
    {"ServerWithoutTheRight", FXContact::KindServer, true, false, Showing::Served, 1, false},
    {"ServerWithoutAnAccount", FXContact::KindServer, false, true, Showing::Served, 0, false},
    {"System", FXContact::KindSystem, true, true, Showing::Served, 0, false},
    {"ServerGone", FXContact::KindServer, true, true, Showing::Gone, 1, true},
    {"ServerFailing", FXContact::KindServer, true, true, Showing::Failing, 1, true},
};

// The fax number field ends where the e-mail field does, and starts after the closing
// parenthesis with smart dialing, under the e-mail field without.
class FaxRowTest : public ContactPaneTest {
protected:
    // Checks the positions as well as the visibility. Both layouts share the right edge, so the
    // 173 wide field loses 57 on the left to the country and area code controls and becomes 116
    // wide.
    void ExpectFaxRow(bool smart) {
        const QRect fax = inspector->Controls().Rect(Field("ContactFaxNumberField"));
        const QRect email = inspector->Controls().Rect(Field("ContactEmailField"));
        const QRect paren =
            inspector->Controls().Rect(inspector->Control<QLabel>("ContactAreaCodeCloseParen"));
        EXPECT_EQ(fax.left() + fax.width(), email.left() + email.width());
        EXPECT_EQ(fax.left(), smart ? paren.left() + paren.width() : email.left());
        EXPECT_EQ(fax.width(), smart ? 116 : 173);
        EXPECT_EQ(inspector->Control<QToolButton>("ContactCountryButton")->isHidden(), !smart);
        EXPECT_EQ(Field("ContactFaxAreaCodeField")->isHidden(), !smart);
    }
};

class ContactShowing : public ContactPaneTest, public ::testing::WithParamInterface<Showing> {};

} // namespace

TEST_P(ContactShowing, FetchesAndEnablesByKindAccountAndRight) {
    const Showing& showing = GetParam();
    std::shared_ptr<FXContact> contact = ServerContact(1);
    // Other kinds get an object of their own from the map, as the server's entry would bring its
    // kind along.
    if (showing.kind != FXContact::KindServer) {
        contact = std::make_shared<FXContact>(kHarbour);
        contact->SetKind(showing.kind);
    }
    account->User()->SetCanModifyAddressBookEntry(showing.mayModify);
    // Another client changed the entry since the list was read.
    ChangeServerEntry(1, showing.server == Showing::Gone
                             ? QJsonObject()
                             : QJsonObject{{QStringLiteral("Company"), QStringLiteral("Harbour & Co")}});
    if (showing.server == Showing::Failing) {
        simulator.SetFault(QStringLiteral("cmdGetAddressBookEntry"), {{"fault", -17000}});
        services.ExpectErrors();
    }
    // Reading the server's contact during the set-up may not count as a fetch by the pane.
    simulator.ResetCalls();
    Inspect(showing.withAccount ? account : nullptr, contact);

    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdGetAddressBookEntry")), showing.fetches);
    // The mark for filling must be lifted on the failing and vanishing paths too.
    EXPECT_FALSE(inspector->Populating());
    // A vanished entry leaves an empty inspector, so none of the checks on the fields below apply.
    if (showing.server == Showing::Gone) {
        EXPECT_EQ(inspector->ShownPanel(), -1);
        EXPECT_FALSE(inspector->Target());
        EXPECT_FALSE(inspector->Contact());
        EXPECT_FALSE(account->Contacts().contains(contact));
        return;
    }
    ASSERT_EQ(inspector->ShownPanel(), Panel::kContactPanel);
    EXPECT_EQ(inspector->Contact(), contact);
    EXPECT_EQ(inspector->Target(), contact);
    // A failed request counts as a fetch but brings no values, so the held company is expected
    // there.
    const bool fetched = showing.fetches > 0 && showing.server == Showing::Served;
    EXPECT_EQ(Field("ContactCompanyField")->Text(), fetched ? "Harbour & Co" : "Harbour Legal LLP");
    EXPECT_EQ(contact->Value("Company").toString(), fetched ? "Harbour & Co" : "Harbour Legal LLP");
    if (showing.server == Showing::Failing) {
        ASSERT_EQ(services.ReportedErrors().size(), 1);
        EXPECT_EQ(services.ReportedErrors()[0].type, "FXCommandException");
    }

    const QList<FXEditField*> fields = inspector->Tabs(Panel::kContactPanel)->findChildren<FXEditField*>();
    // Guards the loop below, which would pass without checking anything if no fields were found. A
    // field added to the pane changes this number.
    ASSERT_EQ(fields.size(), 18);
    for (FXEditField* field : fields) {
        // Locked text fields are read-only and not disabled, so their text can still be selected
        // and copied.
        EXPECT_EQ(field->isReadOnly(), !showing.editable) << field->objectName().toStdString();
        EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
    }
    // These controls are disabled outright when the contact is locked, unlike the text fields
    // above.
    for (QWidget* control :
         std::initializer_list<QWidget*>{inspector->Control<QLabel>("InspectorContactFullNameLabel"),
                                         inspector->Control<QCheckBox>("InspectorContactSmartDialing"),
                                         inspector->Control<QToolButton>("ContactCountryButton"),
                                         inspector->Control<QComboBox>("ContactSalutationField"),
                                         inspector->Control<QComboBox>("ContactCategoryField")})
        EXPECT_EQ(control->isEnabled(), showing.editable) << control->objectName().toStdString();
    // Only an editable contact asks for what it needs.
    for (const char* name : {"ContactFirstNameField", "ContactLastNameField"}) {
        EXPECT_EQ(Field(name)->Description(), showing.editable ? "Required" : "") << name;
        // The contacts used here have no first or last name, so an editable pane displays the
        // placeholder in those fields.
        EXPECT_EQ(Field(name)->text(), showing.editable ? "Required" : "") << name;
    }
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContactShowing, ::testing::ValuesIn(kShowings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactPaneTest, TheHeldValuesShowWhileTheServersAreFetched) {
    const auto harbour = ServerContact(1);
    ChangeServerEntry(1, {{QStringLiteral("Company"), QStringLiteral("Harbour & Co")}});
    // Sets the target without waiting, so the state during the fetch can be looked at.
    inspector->SetTarget(account, harbour);
    // The window is back at once, nothing to edit yet: the fetch ends in the event loop.
    EXPECT_EQ(Field("ContactCompanyField")->Text(), "Harbour Legal LLP");
    EXPECT_TRUE(Field("ContactCompanyField")->isReadOnly());
    EXPECT_FALSE(inspector->Control<QCheckBox>("InspectorContactSmartDialing")->isEnabled());
    // The wait runs the event loop, where the worker's result is delivered and the pane is filled
    // again and unlocked.
    ASSERT_TRUE(WaitFor([&] { return !inspector->WorkersRunning(); }, 10000));
    EXPECT_EQ(Field("ContactCompanyField")->Text(), "Harbour & Co");
    EXPECT_FALSE(Field("ContactCompanyField")->isReadOnly());
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
}

TEST_F(FaxRowTest, FillsEveryControlAndLaysOutTheFaxRowForSmartDialing) {
    // Each text is different, so a value put in the wrong field is noticed. Smart dialing is left
    // out and counts as off.
    QVariantMap values = {{"FullName", "Ann Lee"},    {"FirstName", "Ann"},
                          {"LastName", "Lee"},        {"Salutation", "Capt."},
                          {"Company", "Lee & Co"},    {"Title", "Owner"},
                          {"FaxNumber", "555-1234"},  {"Email", "ann@lee.example"},
                          {"Category", "Partner"},    {"Address1", "1 Quay"},
                          {"Address2", "Floor 2"},    {"City", "Cork"},
                          {"State", "Munster"},       {"PostalCode", "T12"},
                          {"PhoneNumber", "021 555"}, {"Custom1", "a"},
                          {"Custom2", "b"},           {"Custom3", "c"}};
    const auto ann = LocalContact(values);
    Inspect(nullptr, ann);
    const std::pair<const char*, const char*> shown[] = {
        {"ContactFullNameField", "Ann Lee"},
        {"ContactFirstNameField", "Ann"},
        {"ContactLastNameField", "Lee"},
        {"ContactCompanyField", "Lee & Co"},
        {"ContactTitleField", "Owner"},
        {"ContactFaxNumberField", "555-1234"},
        {"ContactEmailField", "ann@lee.example"},
        {"ContactAddress1Field", "1 Quay"},
        {"ContactAddress2Field", "Floor 2"},
        {"ContactCityField", "Cork"},
        {"ContactStateProvinceField", "Munster"},
        {"ContactPostalCodeField", "T12"},
        {"ContactPhoneNumberField", "021 555"},
        {"ContactCustom1Field", "a"},
        {"ContactCustom2Field", "b"},
        {"ContactCustom3Field", "c"},
    };
    for (const auto& [name, text] : shown)
        EXPECT_EQ(Field(name)->Text(), text) << name;
    // Texts outside the rows show as they are stored.
    EXPECT_EQ(inspector->Control<QComboBox>("ContactSalutationField")->currentText(), "Capt.");
    EXPECT_EQ(inspector->Control<QComboBox>("ContactCategoryField")->currentText(), "Partner");
    EXPECT_FALSE(inspector->Control<QCheckBox>("InspectorContactSmartDialing")->isChecked());
    ExpectFaxRow(false);

    // The box set by the fill is no switch: the number stays as stored.
    values["SmartDialing"] = true;
    // The same values with an area code of their own: the fill has to take "212" and "555-1234" as
    // they are, without splitting or joining them.
    values["AreaCode"] = "212";
    Inspect(nullptr, LocalContact(values));
    EXPECT_TRUE(inspector->Control<QCheckBox>("InspectorContactSmartDialing")->isChecked());
    EXPECT_EQ(Field("ContactFaxAreaCodeField")->Text(), "212");
    EXPECT_EQ(Field("ContactFaxNumberField")->Text(), "555-1234");
    ExpectFaxRow(true);
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
}

TEST_F(ContactPaneTest, TheNameRulesActOnLocalContactsOnly) {
    inspector->Show();
    QApplication::setActiveWindow(inspector);
    for (const int kind : {FXContact::KindLocal, FXContact::KindServer}) {
        // Neither contact may bring names into the check, so the three name fields are emptied
        // below before typing.
        Inspect(account,
                kind == FXContact::KindLocal ? LocalContact({{"FaxNumber", "555"}}) : ServerContact(2));
        for (const char* name : {"ContactFullNameField", "ContactFirstNameField", "ContactLastNameField"})
            Field(name)->SetText(QString());
        Type(Field("ContactFullNameField"), "Mary Ann Smith");
        // Moving the focus away is what sets off the split: "Mary Ann Smith" gives "Mary" and
        // "Smith", and the middle name goes into neither field.
        Field("ContactTitleField")->setFocus();
        const bool local = kind == FXContact::KindLocal;
        EXPECT_EQ(Field("ContactFirstNameField")->Text(), local ? "Mary" : "") << kind;
        EXPECT_EQ(Field("ContactLastNameField")->Text(), local ? "Smith" : "") << kind;

        // The full name is emptied because the second half tests the other direction, in which
        // leaving the last name builds "John Lee".
        Field("ContactFullNameField")->SetText(QString());
        Type(Field("ContactFirstNameField"), "John");
        Type(Field("ContactLastNameField"), "Lee");
        Field("ContactTitleField")->setFocus();
        EXPECT_EQ(Field("ContactFullNameField")->Text(), local ? "John Lee" : "") << kind;
    }
}

TEST_F(FaxRowTest, SmartDialingSwitchesTheFaxRowAndTakesTheDefaultCountry) {
    // The country has no code with it, so switching smart dialing on has to supply one.
    const auto ann =
        LocalContact({{"FullName", "Ann"}, {"FaxNumber", "(212) 555-1234"}, {"Country", "Ireland"}});
    Inspect(nullptr, ann);
    auto* smart = inspector->Control<QCheckBox>("InspectorContactSmartDialing");
    // Splits "(212) 555-1234" into the area code 212 and the number 555-1234 and fills in the
    // default country's code 1.
    smart->click();
    EXPECT_EQ(Field("ContactCountryCodeField")->Text(), "1");
    EXPECT_EQ(Field("ContactFaxAreaCodeField")->Text(), "212");
    EXPECT_EQ(Field("ContactFaxNumberField")->Text(), "555-1234");
    ExpectFaxRow(true);
    EXPECT_TRUE(inspector->InspectorApply()->isEnabled());

    smart->click();
    // Switching back joins the parts with a hyphen. The brackets of the stored number do not
    // return.
    EXPECT_EQ(Field("ContactFaxNumberField")->Text(), "212-555-1234");
    ExpectFaxRow(false);
    PressApply();
    EXPECT_EQ(ann->Value("Country").toString(), "United States") << "the default country's";
    // The code is stored although its field is hidden again by the time of the Apply.
    EXPECT_EQ(ann->Value("CountryCode").toString(), "1");
}

TEST_F(ContactPaneTest, TheCountryListSetsTheCountryOnOkAndHoldsTheTargetMeanwhile) {
    const auto ann = LocalContact({{"FullName", "Ann"},
                                   {"FaxNumber", "555"},
                                   {"SmartDialing", true},
                                   {"CountryCode", "353"},
                                   {"Country", "Ireland"}});
    inspector->Show();
    Inspect(nullptr, ann);
    // Opens the list, selects the named row, runs the given step while the list is still open and
    // then closes it with OK or Cancel. A failed ASSERT in here ends the lambda, not the test
    // around it.
    const auto pick = [&](const QString& name, bool ok, const std::function<void()>& meanwhile = {}) {
        inspector->Control<QToolButton>("ContactCountryButton")->click();
        QPointer<FXCountryListWindow> list = inspector->findChild<FXCountryListWindow*>();
        ASSERT_TRUE(list && list->isVisible());
        FXListBox* rows = list->CountryList();
        for (int row = 0; row < rows->RowCount(); ++row)
            if (rows->Cell(row, 0) == name)
                rows->SetListIndex(row);
        if (meanwhile)
            meanwhile();
        (ok ? list->OKButton() : list->CancelButton())->click();
        // Carries out deletions that Qt has put off, so the next call's findChild() cannot come
        // upon the list just closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    pick("Germany", true);
    EXPECT_EQ(Field("ContactCountryCodeField")->Text(), "49");
    EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
    // Cancel drops the selected row, so Germany's 49 stays.
    pick("France", false);
    EXPECT_EQ(Field("ContactCountryCodeField")->Text(), "49");
    PressApply();
    // The list sets the name and the code together; on Apply both reach the contact, replacing
    // Ireland and 353.
    EXPECT_EQ(ann->Value("Country").toString(), "Germany");
    EXPECT_EQ(ann->Value("CountryCode").toString(), "49");

    // A new selection waits for the list; the country chosen there then goes nowhere.
    const auto other = LocalContact({{"FullName", "Bob"}, {"FaxNumber", "777"}, {"CountryCode", "33"}});
    // The target is changed while the list is open. It must still be the old contact inside the
    // step and the new one once the list has closed.
    pick("Italy", true, [&] {
        inspector->SetTarget(nullptr, other);
        EXPECT_EQ(inspector->Target(), ann);
    });
    EXPECT_EQ(inspector->Target(), other);
    // Italy's code reaches neither contact: the new one shows its own 33 and the old one keeps the
    // 49 applied before. Nothing is left to apply.
    EXPECT_EQ(Field("ContactCountryCodeField")->Text(), "33");
    EXPECT_EQ(ann->Value("CountryCode").toString(), "49");
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
}

// Deleted while a name field has the focus, the inspector takes its panes down cleanly: the
// field's last signals, as the focus leaves it, reach none of them.
TEST_F(ContactPaneTest, TheInspectorDeletedWithTheFocusInANameFieldEndsCleanly) {
    Inspect(nullptr, LocalContact({{"FullName", "Ann Lee"}, {"FaxNumber", "555 0100"}}));
    inspector->show();
    inspector->activateWindow();
    FXEditField* field = Field("ContactFullNameField");
    field->setFocus();
    // Activating a window goes through the window system and may take a while, so the focus is
    // waited for. Without it the deletion would not send the field's focus-out signals that this
    // test is about.
    ASSERT_TRUE(WaitFor([&] { return field->hasFocus(); }, 10000));
    FXWindow::Delete(inspector);
    // The single instance has to be forgotten with the window, or the next lookup would return a
    // deleted object.
    EXPECT_EQ(FXInspectorWindow::Existing(), nullptr);
}
