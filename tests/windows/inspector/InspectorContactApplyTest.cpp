/*
 * Edits contacts in the inspector, presses Apply and compares the places a value can end up: the
 * contact object, the field, the simulated server's entry and, for local contacts, the store on
 * disk. The parameterised test changes the server's entry between the edit and the Apply, so the
 * outcome depends on what the server finds then. Two further tests cover values kept for hidden or
 * empty fields, and an entry that vanishes during the Apply.
 */
#include "ContactPaneFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

namespace {

using Panel = FXInspectorWindow::Panel;

// One Apply of the company "Renamed LLP" with its outcome. The three company texts are compared
// separately, since a refused Apply leaves the field different from both the contact and the
// server.
struct Applying {
    const char* name;
    bool server;
    // What another client did to the server's entry before the Apply.
    enum { Nothing, Changed, Editing } meanwhile;
    const char* contactCompany;
    const char* shownCompany;
    const char* serverCompany;
    // True when the edits are still unsaved after the Apply, as when the entry is being edited
    // elsewhere.
    bool applyEnabled;
};

void PrintTo(const Applying& applying, std::ostream* out) {
    *out << applying.name;
}

const Applying kApplyings[] = {
    {"Local", false, Applying::Nothing, "Renamed LLP", "Renamed LLP", "Harbour Legal LLP", false},
    {"Server", true, Applying::Nothing, "Renamed LLP", "Renamed LLP", "Renamed LLP", false},
    // The server's values come back in place of the edits, which are not sent again.
    {"ChangedMeanwhile", true, Applying::Changed, "Harbour & Co", "Harbour & Co", "Harbour & Co", false},
    // Refused: the edits stay for another try, the contact as it was.
    {"BeingEditedElsewhere", true, Applying::Editing, "Harbour Legal LLP", "Renamed LLP", "Harbour Legal LLP",
     true},
};

class ContactApplying : public ContactPaneTest, public ::testing::WithParamInterface<Applying> {};

} // namespace

TEST_P(ContactApplying, WritesWhereTheContactLives) {
    const Applying& applying = GetParam();
    std::shared_ptr<FXContact> contact = ServerContact(1);
    // The local contact carries a server ID but must still be written to disk and not to the
    // server: its kind decides, not the ID.
    if (!applying.server)
        contact = LocalContact({{"FullName", "Harbour Legal"},
                                {"Company", "Harbour Legal LLP"},
                                {"FaxNumber", "555 0199"},
                                {"UniqueServerID", "7"}});
    Inspect(account, contact);
    Field("ContactCompanyField")->SetText("Renamed LLP");
    // Done after the contact was shown, so the pane still works from the old entry when Apply is
    // pressed.
    if (applying.meanwhile == Applying::Changed)
        ChangeServerEntry(1, {{QStringLiteral("Company"), QStringLiteral("Harbour & Co")}});
    if (applying.meanwhile == Applying::Editing) {
        ChangeServerEntry(1, {{QStringLiteral("Editing"), true}});
        services.ExpectErrors();
    }
    simulator.ResetCalls();
    PressApply();

    // One request even where the entry has changed: the edits are not sent a second time over the
    // newer values.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdModifyAddressBookEntry")), applying.server ? 1 : 0);
    EXPECT_EQ(contact->Value("Company").toString(), applying.contactCompany);
    EXPECT_EQ(Field("ContactCompanyField")->Text(), applying.shownCompany);
    // For the local row this shows that server entry 1 was left alone.
    EXPECT_EQ(ServerEntry(1).value(QStringLiteral("Company")).toString(), applying.serverCompany);
    EXPECT_EQ(inspector->InspectorApply()->isEnabled(), applying.applyEnabled);
    // The pane must be usable again after each outcome, refusal included.
    EXPECT_TRUE(inspector->Tabs(Panel::kContactPanel)->isEnabled());
    EXPECT_EQ(inspector->Target(), contact);
    // A changed entry is told to the user as an alert, while one being edited elsewhere goes
    // through error reporting.
    EXPECT_EQ(services.Alerts(), applying.meanwhile == Applying::Changed
                                     ? QStringList{QStringLiteral("InspectorContactChangedOnServer")}
                                     : QStringList());
    if (applying.meanwhile == Applying::Editing) {
        ASSERT_EQ(services.ReportedErrors().size(), 1);
        EXPECT_TRUE(services.ReportedErrors()[0].message.contains(
            "CmdModifyServerAddressBookEntryFailedBeingEditedMessage"))
            << services.ReportedErrors()[0].message.toStdString();
    }
    if (!applying.server) {
        const auto onDisk = ContactsOnDisk();
        ASSERT_EQ(onDisk.size(), 1);
        EXPECT_EQ(onDisk[0]->Value("Company").toString(), "Renamed LLP");
        // Apply must keep the values it has no field for, or the contact would lose its server ID
        // on the first edit.
        EXPECT_EQ(onDisk[0]->Value("UniqueServerID").toString(), "7") << "a value the pane does not show";
    }
}

INSTANTIATE_TEST_SUITE_P(Where, ContactApplying, ::testing::ValuesIn(kApplyings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactPaneTest, ApplyStoresTheFieldsAsTheyStand) {
    const auto ann = LocalContact({{"FullName", "Ann Lee"},
                                   {"SmartDialing", true},
                                   {"CountryCode", "44"},
                                   {"AreaCode", "20"},
                                   {"FaxNumber", "7946 0000"}});
    inspector->Show();
    // Qt gives keyboard focus within the active window, and the name fields act when the focus
    // leaves them.
    QApplication::setActiveWindow(inspector);
    Inspect(nullptr, ann);
    Type(Field("ContactFullNameField"), QString());
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled())
        << "the first and last name's placeholders are no names";
    // The full name shows its placeholder again; the first and last name are enough. The focus
    // stays in the last name, whose leaving would build the full name.
    Type(Field("ContactFirstNameField"), "Ann");
    ASSERT_EQ(Field("ContactFullNameField")->text(), "Required");
    Type(Field("ContactLastNameField"), "Lee");
    inspector->Control<QComboBox>("ContactSalutationField")->setEditText("Capt.");
    // Turns smart dialing off. The area code goes in front of the number and its own field is
    // emptied, but the country code stays.
    inspector->Control<QCheckBox>("InspectorContactSmartDialing")->click();
    PressApply();

    const auto onDisk = ContactsOnDisk();
    ASSERT_EQ(onDisk.size(), 1);
    // The object in memory and the one read back from disk have to agree.
    for (const auto& stored : {ann, onDisk[0]}) {
        EXPECT_EQ(stored->Value("FullName").toString(), "");
        EXPECT_EQ(stored->Value("FirstName").toString(), "Ann");
        EXPECT_EQ(stored->Value("Salutation").toString(), "Capt.");
        EXPECT_FALSE(stored->Value("SmartDialing").toBool());
        // Kept in the hidden field for smart dialing's return.
        EXPECT_EQ(stored->Value("CountryCode").toString(), "44");
        EXPECT_EQ(stored->Value("AreaCode").toString(), "");
        // "20" and "7946 0000" are joined without a separator.
        EXPECT_EQ(stored->Value("FaxNumber").toString(), "207946 0000");
    }
}

TEST_F(ContactPaneTest, AnEntryChangedAndThenRemovedMeanwhileLeavesNoProperties) {
    const auto harbour = ServerContact(1);
    Inspect(account, harbour);
    Field("ContactCompanyField")->SetText("Renamed LLP");
    // The server reports the change it refuses, and the entry is gone when it is read again.
    simulator.SetFault(QStringLiteral("cmdModifyAddressBookEntry"), {{"result", -17042}});
    // An empty object removes the entry. The refused Apply reads the entry again to show the newer
    // values and then finds nothing.
    ChangeServerEntry(1, {});
    PressApply();

    // With the entry gone there is nothing to inspect: the panel, the contact and the target are
    // cleared together, and the account's list drops the contact.
    EXPECT_EQ(inspector->ShownPanel(), -1);
    EXPECT_FALSE(inspector->Contact());
    EXPECT_FALSE(inspector->Target());
    EXPECT_FALSE(account->Contacts().contains(harbour));
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    EXPECT_EQ(services.Alerts(), QStringList{QStringLiteral("InspectorContactChangedOnServer")});
}
