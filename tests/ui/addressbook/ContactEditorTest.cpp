/*
 * Drives the new-contact window as a user would, by typing, clicking and dismissing, and checks
 * its layout, when OK is enabled, how the name and number fields fill one another and what contact
 * comes out. The fixture opens each editor modally, collects the outcomes through a callback and
 * keeps the editors until the test ends, so that a contact can be read after its window has
 * closed. Several tests walk a table of cases through one editor; there each case sets the fields
 * it depends on, since it starts from what the last one left.
 */
#include "EditorFixture.h"

#include "model/addressbook/FXContact.h"
#include "ui/addressbook/FXContactFields.h"
#include "ui/addressbook/FXCountryListWindow.h"
#include "ui/addressbook/FXNewContactWindow.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/listkit/FXListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

class ContactEditor : public EditorTest {
protected:
    // Closing does not delete an editor, so it is done here. An editor that goes while still open
    // may report its outcome, and the callback appends to outcomes, which still exists while this
    // body runs.
    ~ContactEditor() override {
        for (FXNewContactWindow* editor : editors)
            FXWindow::Delete(editor);
    }
    // Returns at once with the editor open; the outcome comes later through the callback. The
    // result is a QPointer so that a test can check that the editor is still there after OK or a
    // dismissal.
    QPointer<FXNewContactWindow> OpenEditor(bool showBox = true, bool forceSave = false,
                                            bool offerServer = false) {
        auto* editor = new FXNewContactWindow(showBox, forceSave, offerServer);
        editors << editor;
        editor->ShowModalWithin(nullptr, [this](FXSheet::Outcome outcome) { outcomes << outcome; });
        return editor;
    }
    // The fax number field's left and right edges as laid out.
    static std::pair<int, int> FaxEdges(FXNewContactWindow& editor) {
        // Uses left plus width, because QRect::right() is one less: a field at 100 that is 50 wide
        // gives 150 here but 149 from right(). This edge equals the left of a control that adjoins
        // it.
        const QRect fax = editor.Controls().Rect(editor.ContactFaxNumberField());
        return {fax.left(), fax.left() + fax.width()};
    }
    static int RightEdge(FXNewContactWindow& editor, QWidget* control) {
        const QRect rect = editor.Controls().Rect(control);
        return rect.left() + rect.width();
    }

    // In the order the editors ended. Tests take the last one off after each case, so the list is
    // empty again for the next.
    QList<FXSheet::Outcome> outcomes;
    QList<QPointer<FXNewContactWindow>> editors;
};

} // namespace

TEST_F(ContactEditor, TheThreeOptionsShapeTheSaveRowAndWhereOkPutsTheContact) {
    const struct Case {
        const char* name;
        bool showBox, forceSave, offerServer;
        bool boxShown, boxEnabled, popupShown;
        // The save row adds 32 to the height, 386 to 418, and moves the buttons down by the same
        // 32, 346 to 378. Their tops stay 40 above the bottom edge either way.
        int height, buttonsTop;
        // What the user does before OK: choose the server row, clear the save box.
        bool chooseServer, clearBox;
        // The server row counts only where it is offered: the last case picks it as well and still
        // gets a local contact. Clearing the box makes the contact unattached.
        int kind;
    } cases[] = {
        {"no window", false, false, false, false, true, false, 386, 346, false, false, FXContact::KindLocal},
        {"main window, offline", true, true, false, true, false, false, 418, 378, false, false,
         FXContact::KindLocal},
        {"main window, server", true, true, true, true, false, true, 418, 378, true, false,
         FXContact::KindServer},
        {"composer, local", true, false, true, true, true, true, 418, 378, false, false,
         FXContact::KindLocal},
        {"composer, unattached", true, false, true, true, true, true, 418, 378, false, true,
         FXContact::KindUnattached},
        {"server row not offered", true, false, false, true, true, false, 418, 378, true, false,
         FXContact::KindLocal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointer<FXNewContactWindow> editor = OpenEditor(c.showBox, c.forceSave, c.offerServer);
        // Qt's windowTitle() returns the title with its [*] placeholder for the modified mark
        // still in it, so that is taken out before comparing.
        EXPECT_EQ(editor->windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("New Contact"));
        EXPECT_EQ(editor->windowModality(), Qt::ApplicationModal);
        // isHidden() tells the control's own state, whereas isVisible() would also depend on the
        // windows around it.
        EXPECT_EQ(editor->NewContactSaveToAddressBook()->isHidden(), !c.boxShown);
        EXPECT_TRUE(editor->NewContactSaveToAddressBook()->isChecked()) << "checked, hidden or not";
        EXPECT_EQ(editor->NewContactSaveToAddressBook()->isEnabled(), c.boxEnabled);
        EXPECT_EQ(editor->WhereToSavePop()->isHidden(), !c.popupShown);
        // Both rows exist even while the popup is hidden, which is what lets the last case select
        // the server row from code.
        EXPECT_EQ(editor->WhereToSavePop()->RowCount(), 2);
        EXPECT_EQ(editor->WhereToSavePop()->ListIndex(), 0);
        EXPECT_EQ(editor->size(), QSize(335, c.height));
        for (QWidget* button :
             {static_cast<QWidget*>(editor->OKButton()), static_cast<QWidget*>(editor->CancelButton()),
              static_cast<QWidget*>(editor->SymbolHelpButton())})
            EXPECT_EQ(button->y(), c.buttonsTop) << button->objectName().toStdString();

        Type(editor->ContactFullNameField(), QStringLiteral("Ann Smith"));
        Type(editor->ContactFaxNumberField(), QStringLiteral("555-1234"));
        if (c.chooseServer)
            editor->WhereToSavePop()->SetListIndex(1);
        if (c.clearBox)
            editor->NewContactSaveToAddressBook()->click();
        ASSERT_TRUE(editor->OKButton()->isEnabled());
        editor->OKButton()->click();
        // OK closes the editor without deleting it, and the contact is read from the closed
        // window.
        ASSERT_TRUE(editor);
        ASSERT_TRUE(editor->Contact());
        EXPECT_EQ(editor->Contact()->Kind(), c.kind);
        // takeLast() needs a list that is not empty, so the outcome must have been reported by the
        // time click() returns.
        EXPECT_EQ(outcomes.takeLast(), FXSheet::Outcome::Accepted);
    }
}

TEST_F(ContactEditor, OkWantsANameAFaxNumberAndWithSmartDialingACountryCode) {
    // A full name is enough by itself, while a first or last name needs the other. The last two
    // rows differ only in smart: a missing country code blocks OK while smart dialing is on and is
    // accepted while it is off.
    const struct {
        const char* name;
        const char* full;
        const char* first;
        const char* last;
        const char* fax;
        bool smart;
        const char* code;
        bool enabled;
    } cases[] = {
        {"full name", "Ann Smith", "", "", "5551234", true, "1", true},
        {"first and last", "", "Ann", "Smith", "5551234", true, "1", true},
        {"first only", "", "Ann", "", "5551234", true, "1", false},
        {"last only", "", "", "Smith", "5551234", true, "1", false},
        {"no fax number", "Ann Smith", "", "", "", true, "1", false},
        {"no country code", "Ann Smith", "", "", "5551234", true, "", false},
        {"no country code, smart dialing off", "Ann Smith", "", "", "5551234", false, "", true},
    };
    const QPointer<FXNewContactWindow> editor = OpenEditor();
    EXPECT_FALSE(editor->OKButton()->isEnabled()) << "opened empty";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // click() toggles, so it is used only when the box differs from the case. It comes before
        // the typing because switching smart dialing rewrites the number, area code and country
        // code fields.
        if (editor->InspectorContactSmartDialing()->isChecked() != c.smart)
            editor->InspectorContactSmartDialing()->click();
        Type(editor->ContactFullNameField(), QLatin1String(c.full));
        Type(editor->ContactFirstNameField(), QLatin1String(c.first));
        Type(editor->ContactLastNameField(), QLatin1String(c.last));
        Type(editor->ContactFaxNumberField(), QLatin1String(c.fax));
        Type(editor->ContactCountryCodeField(), QLatin1String(c.code));
        EXPECT_EQ(editor->OKButton()->isEnabled(), c.enabled);
    }
    editor->Close();
}

TEST_F(ContactEditor, TheFullNameSplitsAndTheLastNameJoins) {
    // Names the field that loses the focus: leaving the full name splits it, leaving the last name
    // joins the two parts.
    enum Left { FullName, LastName };
    // The split takes the text before the first blank and after the last one, so "Mary Ann Smith"
    // gives Mary and Smith, and "Ann " gives Ann and an empty last name. Without a blank nothing
    // is split, and one part already typed stops the split altogether. The join fills the full
    // name only if that is empty and there is a first name to put in front.
    const struct {
        const char* name;
        const char* full;
        const char* first;
        const char* last;
        Left left;
        const char* fullAfter;
        const char* firstAfter;
        const char* lastAfter;
    } cases[] = {
        {"two parts", "Ann Smith", "", "", FullName, "Ann Smith", "Ann", "Smith"},
        {"middle parts dropped", "Mary Ann Smith", "", "", FullName, "Mary Ann Smith", "Mary", "Smith"},
        {"two blanks", "Ann  Smith", "", "", FullName, "Ann  Smith", "Ann", "Smith"},
        {"trailing blank", "Ann ", "", "", FullName, "Ann ", "Ann", ""},
        {"leading blank", " Ann", "", "", FullName, " Ann", "", "Ann"},
        {"one part", "Ann", "", "", FullName, "Ann", "", ""},
        {"a first name typed", "Ann Smith", "Mary", "", FullName, "Ann Smith", "Mary", ""},
        {"a last name typed", "Ann Smith", "", "Jones", FullName, "Ann Smith", "", "Jones"},
        {"joined", "", "Ann", "Smith", LastName, "Ann Smith", "Ann", "Smith"},
        {"a full name typed", "Mrs Smith", "Ann", "Smith", LastName, "Mrs Smith", "Ann", "Smith"},
        {"no first name", "", "", "Smith", LastName, "", "", "Smith"},
    };
    const QPointer<FXNewContactWindow> editor = OpenEditor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three fields are set before the signal, so the handler sees this case's values and
        // none left from the case before.
        editor->ContactFullNameField()->SetText(QLatin1String(c.full));
        editor->ContactFirstNameField()->SetText(QLatin1String(c.first));
        editor->ContactLastNameField()->SetText(QLatin1String(c.last));
        // Emitted by hand, so that the result does not depend on which window really has the
        // keyboard focus.
        emit(c.left == FullName ? editor->ContactFullNameField() : editor->ContactLastNameField())
            ->LostFocus();
        // The split leaves the full name as it was written, double or trailing blanks included.
        EXPECT_EQ(editor->ContactFullNameField()->Text(), QLatin1String(c.fullAfter));
        EXPECT_EQ(editor->ContactFirstNameField()->Text(), QLatin1String(c.firstAfter));
        EXPECT_EQ(editor->ContactLastNameField()->Text(), QLatin1String(c.lastAfter));
    }
    editor->Close();
}

TEST_F(ContactEditor, SmartDialingOffJoinsTheAreaCodeAndOnSplitsTheNumberAgain) {
    // Joining puts a dash after the area code only if the number has a dash itself: 212 and
    // 555-1234 give 212-555-1234, but 212 and 5551234 give 2125551234. Splitting need not give
    // back what was typed: (212) 555-1234 comes back as two fields, while 212-555-12 stays whole
    // in the number field and leaves the area code empty.
    const struct {
        const char* name;
        const char* areaCode;
        const char* number;
        const char* joined;
        const char* areaAfter;
        const char* numberAfter;
    } cases[] = {
        {"area code and dashed number", "212", "555-1234", "212-555-1234", "212", "555-1234"},
        {"empty area code", "", "555-1234", "555-1234", "", "555-1234"},
        {"no dash", "212", "5551234", "2125551234", "212", "5551234"},
        {"written with parentheses", "", "(212) 555-1234", "(212) 555-1234", "212", "555-1234"},
        {"blank in the number", "212", "123 4567", "212123 4567", "212", "123 4567"},
        {"a number that does not split", "212", "555-12", "212-555-12", "", "212-555-12"},
    };
    // Set before the editor opens, and not left at the United States, so that the country checked
    // below shows this setting being used.
    preferences.SetSetting(QStringLiteral("Country"), QStringLiteral("CA"));
    const QPointer<FXNewContactWindow> editor = OpenEditor();
    QCheckBox* smart = editor->InspectorContactSmartDialing();
    // The edges with smart dialing on, kept to compare with after each switch. In this state the
    // fax field starts right where the closing parenthesis of the area code ends.
    const auto [left, right] = FaxEdges(*editor);
    EXPECT_EQ(left,
              RightEdge(*editor, editor->findChild<QLabel*>(QStringLiteral("ContactAreaCodeCloseParen"))));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with smart dialing on, as the second click of the case before left it.
        ASSERT_TRUE(smart->isChecked());
        Type(editor->ContactFaxAreaCodeField(), QLatin1String(c.areaCode));
        Type(editor->ContactFaxNumberField(), QLatin1String(c.number));
        // A code that is not the default's, so that the 1 found after switching back must have
        // been put there anew and cannot be a leftover.
        Type(editor->ContactCountryCodeField(), QStringLiteral("44"));

        smart->click();
        EXPECT_EQ(editor->ContactFaxNumberField()->Text(), QLatin1String(c.joined));
        EXPECT_TRUE(editor->ContactFaxAreaCodeField()->Text().isEmpty()) << "nothing left to join twice";
        for (QWidget* control : editor->SmartDialingControls())
            EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
        // With the area code out of the way, the fax field stretches left to line up with the
        // email field, and its right edge stays put.
        EXPECT_EQ(FaxEdges(*editor),
                  std::make_pair(editor->Controls().Rect(editor->ContactEmailField()).left(), right));

        smart->click();
        EXPECT_EQ(editor->ContactFaxAreaCodeField()->Text(), QLatin1String(c.areaAfter));
        EXPECT_EQ(editor->ContactFaxNumberField()->Text(), QLatin1String(c.numberAfter));
        EXPECT_EQ(editor->ContactCountryCodeField()->Text(), QStringLiteral("1")) << "the default country's";
        // The United States has the code 1 too, so the code alone would not show which country was
        // set.
        EXPECT_EQ(editor->Country(), QStringLiteral("Canada"));
        for (QWidget* control : editor->SmartDialingControls())
            EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
        EXPECT_EQ(FaxEdges(*editor), std::make_pair(left, right));
    }
    editor->Close();
}

TEST_F(ContactEditor, WithoutADefaultCountryTheCodeAndCountryStayEmpty) {
    // XX is a setting that matches no country, and it must behave like having none.
    for (const char* setting : {"", "XX"}) {
        SCOPED_TRACE(setting);
        preferences.SetSetting(QStringLiteral("Country"), QLatin1String(setting));
        // A new editor for each setting, opened after the preference has changed.
        const QPointer<FXNewContactWindow> editor = OpenEditor();
        EXPECT_TRUE(editor->ContactCountryCodeField()->Text().isEmpty());
        EXPECT_TRUE(editor->Country().isEmpty());
        Type(editor->ContactFullNameField(), QStringLiteral("Ann Smith"));
        Type(editor->ContactFaxNumberField(), QStringLiteral("2125551234"));
        EXPECT_FALSE(editor->OKButton()->isEnabled()) << "a country code is wanted";
        // Off and on again: the number is split, 2125551234 giving the area code 212, but the
        // country code has no default to be filled from and must stay empty.
        editor->InspectorContactSmartDialing()->click();
        editor->InspectorContactSmartDialing()->click();
        EXPECT_TRUE(editor->ContactCountryCodeField()->Text().isEmpty());
        EXPECT_EQ(editor->ContactFaxAreaCodeField()->Text(), QStringLiteral("212"));

        editor->ContactCountryButton()->click();
        // The list is found as a child of the editor, so no accessor is needed for it.
        auto* list = editor->findChild<FXCountryListWindow*>();
        ASSERT_TRUE(list);
        // -1 means that no row is selected, and without a selected row the list cannot be
        // confirmed.
        EXPECT_EQ(list->CountryList()->ListIndex(), -1);
        EXPECT_FALSE(list->OKButton()->isEnabled());
        list->Close();
        editor->Close();
    }
}

TEST_F(ContactEditor, TheCountryListSetsTheCountryOnOkOnly) {
    const QPointer<FXNewContactWindow> editor = OpenEditor();
    EXPECT_EQ(editor->Country(), QStringLiteral("United States"));
    // Opens the list, selects the country by its name and presses OK or Cancel. Going by name
    // keeps the test independent of the order of the rows; a name that is not in the list leaves
    // the selection as it was.
    const auto pick = [&](const QString& name, bool ok) {
        editor->ContactCountryButton()->click();
        // A QPointer, because the list may already be deleted once its button has been clicked;
        // the check after the click accepts either a deleted or a closed list.
        QPointer<FXCountryListWindow> list = editor->findChild<FXCountryListWindow*>();
        EXPECT_TRUE(list && list->isVisible() && list->windowModality() == Qt::WindowModal);
        FXListBox* rows = list->CountryList();
        for (int row = 0; row < rows->RowCount(); ++row)
            if (rows->Cell(row, 0) == name)
                rows->SetListIndex(row);
        (ok ? list->OKButton() : list->CancelButton())->click();
        EXPECT_TRUE(list.isNull() || list->Closed());
        // Carries out deletions that are still pending, which otherwise wait for the event loop. A
        // closed list left as the editor's child could be the one that the next findChild()
        // returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    pick(QStringLiteral("Germany"), true);
    EXPECT_EQ(editor->Country(), QStringLiteral("Germany"));
    EXPECT_EQ(editor->ContactCountryCodeField()->Text(), QStringLiteral("49"));
    // Cancelling after France was selected must leave both the country and its code at Germany's
    // values.
    pick(QStringLiteral("France"), false);
    EXPECT_EQ(editor->Country(), QStringLiteral("Germany"));
    EXPECT_EQ(editor->ContactCountryCodeField()->Text(), QStringLiteral("49"));
    editor->Close();
}

TEST_F(ContactEditor, OkStoresAllTwentyTwoFields) {
    // Nineteen fields are entered here. Smart dialing, the country and its code are left alone, so
    // the test also shows that the editor's defaults are stored.
    const QPointer<FXNewContactWindow> editor = OpenEditor();
    EXPECT_EQ(editor->ContactTabs()->tabText(1), QStringLiteral("Address"));
    Type(editor->ContactFullNameField(), QStringLiteral("Ann Smith"));
    Type(editor->ContactFirstNameField(), QStringLiteral("Ann"));
    Type(editor->ContactLastNameField(), QStringLiteral("Smith"));
    // Checked first because the next line goes by position: index 3 has to be "Dr.".
    ASSERT_EQ(editor->ContactSalutationField()->count(), 6);
    editor->ContactSalutationField()->setCurrentIndex(3);
    Type(editor->ContactCompanyField(), QStringLiteral("Acme"));
    Type(editor->ContactTitleField(), QStringLiteral("Boss"));
    Type(editor->ContactFaxAreaCodeField(), QStringLiteral("2x12"));
    Type(editor->ContactFaxNumberField(), QStringLiteral("555-1234"));
    Type(editor->ContactEmailField(), QStringLiteral("ann@example.com"));
    // The category box is editable, so its text is set directly and need not be one of its rows.
    editor->ContactCategoryField()->setEditText(QStringLiteral("Friends"));
    Type(editor->ContactAddress1Field(), QStringLiteral("1 Main St"));
    Type(editor->ContactAddress2Field(), QStringLiteral("Suite 2"));
    Type(editor->ContactCityField(), QStringLiteral("Springfield"));
    Type(editor->ContactStateProvinceField(), QStringLiteral("IL"));
    Type(editor->ContactPostalCodeField(), QStringLiteral("62701"));
    Type(editor->ContactPhoneNumberField(), QStringLiteral("555-9999"));
    Type(editor->ContactCustom1Field(), QStringLiteral("one"));
    Type(editor->ContactCustom2Field(), QStringLiteral("two"));
    Type(editor->ContactCustom3Field(), QStringLiteral("three"));
    editor->OKButton()->click();
    // The editor is tested before its contact is asked for, as the pointer would be null had OK
    // deleted the window.
    ASSERT_TRUE(editor && editor->Contact());
    const QVariantMap expected{
        {QStringLiteral("FullName"), QStringLiteral("Ann Smith")},
        {QStringLiteral("FirstName"), QStringLiteral("Ann")},
        {QStringLiteral("LastName"), QStringLiteral("Smith")},
        {QStringLiteral("Salutation"), QStringLiteral("Dr.")},
        {QStringLiteral("Company"), QStringLiteral("Acme")},
        {QStringLiteral("Title"), QStringLiteral("Boss")},
        {QStringLiteral("SmartDialing"), true},
        {QStringLiteral("Country"), QStringLiteral("United States")},
        {QStringLiteral("CountryCode"), QStringLiteral("1")},
        // Digits only: the letter was refused.
        {QStringLiteral("AreaCode"), QStringLiteral("212")},
        {QStringLiteral("FaxNumber"), QStringLiteral("555-1234")},
        {QStringLiteral("Email"), QStringLiteral("ann@example.com")},
        {QStringLiteral("Category"), QStringLiteral("Friends")},
        {QStringLiteral("Address1"), QStringLiteral("1 Main St")},
        {QStringLiteral("Address2"), QStringLiteral("Suite 2")},
        {QStringLiteral("City"), QStringLiteral("Springfield")},
        {QStringLiteral("State"), QStringLiteral("IL")},
        {QStringLiteral("PostalCode"), QStringLiteral("62701")},
        {QStringLiteral("PhoneNumber"), QStringLiteral("555-9999")},
        {QStringLiteral("Custom1"), QStringLiteral("one")},
        {QStringLiteral("Custom2"), QStringLiteral("two")},
        {QStringLiteral("Custom3"), QStringLiteral("three")},
    };
    // Goes through the expected keys, so a field added to the contact is checked only once it has
    // a row in the map above.
    for (auto field = expected.cbegin(); field != expected.cend(); ++field)
        EXPECT_EQ(editor->Contact()->Value(field.key()), field.value()) << field.key().toStdString();
}

TEST_F(ContactEditor, WithSmartDialingOffTheAreaCodeIsNotStored) {
    const QPointer<FXNewContactWindow> editor = OpenEditor();
    Type(editor->ContactFullNameField(), QStringLiteral("Ann Smith"));
    Type(editor->ContactFaxNumberField(), QStringLiteral("5551234"));
    // Switched off before the area code is set: the switch joins the area code to the number and
    // empties its field, so a 212 entered earlier would end up in the fax number.
    editor->InspectorContactSmartDialing()->click();
    // Typed into the hidden field from code, as a stale value would stand there.
    editor->ContactFaxAreaCodeField()->SetText(QStringLiteral("212"));
    editor->OKButton()->click();
    ASSERT_TRUE(editor && editor->Contact());
    // The area code is left out because smart dialing is off, even though its field holds 212.
    EXPECT_EQ(editor->Contact()->Value(QStringLiteral("AreaCode")), QString());
    EXPECT_EQ(editor->Contact()->Value(QStringLiteral("SmartDialing")), false);
}

TEST_F(ContactEditor, EveryEndButOkMakesNoContact) {
    for (const Dismissal way : kDismissals) {
        SCOPED_TRACE(DismissalName(way));
        const QPointer<FXNewContactWindow> editor = OpenEditor();
        // Filled in far enough for OK to be enabled, so that a missing contact is due to the
        // dismissal and not to an incomplete form.
        Type(editor->ContactFullNameField(), QStringLiteral("Ann Smith"));
        Type(editor->ContactFaxNumberField(), QStringLiteral("5551234"));
        Dismiss(*editor, way);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->Closed());
        EXPECT_FALSE(editor->Contact());
        // Taking the outcome off leaves the list empty, which the comparison at the end of the
        // test relies on.
        EXPECT_EQ(outcomes.takeLast(), FXSheet::Outcome::Cancelled);
    }
    // Created without OpenEditor() because the test deletes it itself while it is still open.
    auto* abandoned = new FXNewContactWindow(true, false, false);
    abandoned->ShowModalWithin(nullptr, [this](FXSheet::Outcome outcome) { outcomes << outcome; });
    delete abandoned;
    // Compares the whole list, so a deletion that reported nothing would fail, and so would one
    // that reported twice.
    EXPECT_EQ(outcomes, QList<FXSheet::Outcome>{FXSheet::Outcome::Cancelled})
        << "abandoned without an answer";
}
