/*
 * Types into the new folder sheet and the quick recipient sheet key by key and checks when their
 * OK button is enabled and what they hand back. Each case gets a fresh sheet, which ends either by
 * Return or, when the button is disabled, by its Cancel button. Both tests finish by emptying a
 * filled field, to show that the button is disabled again and not just enabled once.
 */
#include "DialogFixture.h"

#include "model/addressbook/FXContact.h"
#include "ui/dialogs/FXFileNewFolderWindow.h"
#include "ui/dialogs/FXQuickRecipientWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using EntrySheetsTest = DialogTest;

} // namespace

// One character is enough to enable Create, even a space. Nothing is trimmed or rejected, so
// "a/b:c" comes back with its slash and colon.
TEST_F(EntrySheetsTest, NewFolderTakesAnyTextAndHandsItBackAsTyped) {
    struct Case {
        QString typed;
        bool enabled;
    };
    for (const Case& c : {Case{QString(), false}, Case{QStringLiteral("   "), true},
                          Case{QStringLiteral(" Taxes 2026 "), true}, Case{QStringLiteral("a/b:c"), true}}) {
        SCOPED_TRACE(c.typed.toStdString());
        const QPointer<FXFileNewFolderWindow> sheet = Open<FXFileNewFolderWindow>();
        // Checked before any typing, so that the state afterwards is known to come from the typed
        // text.
        EXPECT_FALSE(sheet->FileNewFolderCreate()->isEnabled());
        QTest::keyClicks(sheet->FolderField(), c.typed);
        EXPECT_EQ(sheet->FileNewFolderCreate()->isEnabled(), c.enabled);
        // Return goes to the sheet and not to the field. It closes the sheet only when Create is
        // enabled, so Closed has to equal the expected state.
        QTest::keyClick(sheet.data(), Qt::Key_Return);
        EXPECT_EQ(sheet->Closed(), c.enabled);
        if (c.enabled) {
            EXPECT_EQ(sheet->FolderName(), c.typed);
        } else {
            // Return left this sheet open, so it is cancelled before the next case opens another
            // on the same host.
            sheet->CancelButton()->click();
        }
    }
    const QPointer<FXFileNewFolderWindow> sheet = Open<FXFileNewFolderWindow>();
    QTest::keyClicks(sheet->FolderField(), QStringLiteral("x"));
    QTest::keyClick(sheet->FolderField(), Qt::Key_Backspace);
    EXPECT_FALSE(sheet->FileNewFolderCreate()->isEnabled());
}

// A name and a company alone do not enable Add. A fax number or an email does, and two spaces
// already count as a fax number.
TEST_F(EntrySheetsTest, QuickRecipientNeedsAFaxNumberOrAnEmailAndMakesAContactOfTheTexts) {
    struct Case {
        QString name;
        QString fax;
        QString email;
        QString company;
        bool enabled;
    };
    // The cases are in turn: neither number nor email, a blank number alone, an email alone, and
    // texts with outer spaces and odd characters that must come back unchanged.
    for (const Case& c : {
             Case{QStringLiteral("Ann Lee"), {}, {}, QStringLiteral("Acme"), false},
             Case{{}, QStringLiteral("  "), {}, {}, true},
             Case{{}, {}, QStringLiteral("ann@example.com"), {}, true},
             Case{QStringLiteral(" Ann "),
                  QStringLiteral("+1 (555) 0100 x"),
                  {},
                  QStringLiteral("Acme "),
                  true},
         }) {
        SCOPED_TRACE((c.name + QLatin1Char('|') + c.fax + QLatin1Char('|') + c.email).toStdString());
        const QPointer<FXQuickRecipientWindow> sheet = Open<FXQuickRecipientWindow>();
        EXPECT_FALSE(sheet->QuickRecipientAdd()->isEnabled());
        // An empty text sends no keys, so a field the case leaves out stays untouched.
        QTest::keyClicks(sheet->FullNameField(), c.name);
        QTest::keyClicks(sheet->FaxField(), c.fax);
        QTest::keyClicks(sheet->EmailField(), c.email);
        QTest::keyClicks(sheet->CompanyField(), c.company);
        EXPECT_EQ(sheet->QuickRecipientAdd()->isEnabled(), c.enabled);
        QTest::keyClick(sheet.data(), Qt::Key_Return);
        EXPECT_EQ(sheet->Closed(), c.enabled);
        if (!c.enabled) {
            sheet->CancelButton()->click();
            continue;
        }
        EXPECT_FALSE(sheet->Canceled());
        // The contact is read after the sheet has closed. It is asserted first because the lines
        // below dereference it.
        const std::shared_ptr<FXContact> contact = sheet->Recipient();
        ASSERT_TRUE(contact);
        // The new contact has a kind and a version of its own besides the four typed texts.
        EXPECT_EQ(contact->Kind(), FXContact::KindUnattached);
        EXPECT_EQ(contact->Value(QStringLiteral("Version")).toString(), QStringLiteral("1.0"));
        EXPECT_EQ(contact->Value(QStringLiteral("FullName")).toString(), c.name);
        EXPECT_EQ(contact->Value(QStringLiteral("FaxNumber")).toString(), c.fax);
        EXPECT_EQ(contact->Value(QStringLiteral("Email")).toString(), c.email);
        EXPECT_EQ(contact->Value(QStringLiteral("Company")).toString(), c.company);
        // The full number is the typed text as well: "+1 (555) 0100 x" keeps its brackets, spaces
        // and letter.
        EXPECT_EQ(contact->FullFaxNumber(), c.fax);
    }
    const QPointer<FXQuickRecipientWindow> sheet = Open<FXQuickRecipientWindow>();
    QTest::keyClicks(sheet->FaxField(), QStringLiteral("5"));
    QTest::keyClick(sheet->FaxField(), Qt::Key_Backspace);
    EXPECT_FALSE(sheet->QuickRecipientAdd()->isEnabled());
}
