/*
 * Checks the wording of a notice in its three steps: choosing a text key and arguments from kind,
 * medium, name and subject, putting the arguments into the text, and adding the server's reason to
 * a rejection. MakeFax supplies faxes that differ only in those points, and the texts are set by
 * each test, so none depends on the real string table.
 */
#include "notify/FXNotificationText.h"

#include "base/FXLocalization.h"

#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"

#include "support/TestServices.h"

#include <gtest/gtest.h>

namespace {

enum Fax { Incoming, ByFax, ByEmail, FaxAndEmail };

// An empty name still appends a contact, while a false recipient appends none; the two are
// different cases for the code that adds the reason.
std::shared_ptr<FXFax> MakeFax(Fax fax, const QString& name, const QString& subject, bool recipient = true) {
    std::shared_ptr<FXFax> made;
    if (fax == Incoming) {
        made = std::make_shared<FXIncomingFax>();
    } else {
        auto outgoing = std::make_shared<FXOutgoingFax>();
        // Send mode 1 is fax, 2 is e-mail and 3 is both.
        outgoing->SetSendMode(fax == ByEmail ? 2 : fax == FaxAndEmail ? 3 : 1);
        made = outgoing;
    }
    made->SetSubject(subject);
    // Every fax carries a status message, so a text without it shows that the notice's kind left
    // it out, not that there was none.
    made->SetStatusMessage(QStringLiteral("line busy"));
    if (recipient) {
        auto contact = std::make_shared<FXContact>();
        contact->SetValue(QStringLiteral("FullName"), name);
        made->AppendRecipient(contact, {});
    }
    return made;
}

// The key names what is known, and the arguments hold just those values. With a name and no
// subject, a rejected fax gives the "Assigned" key and the name alone; with neither, the plain key
// and an empty list. Kinds 0 and 5 lie outside the four worded kinds and give an empty key.
TEST(NotificationTextTest, KeyAndArgumentsFollowKindMediumAndWhatTheFaxNames) {
    TestServices services;
    const QString ann = QStringLiteral("Ann");
    const QString plans = QStringLiteral("Plans");
    const struct {
        int kind;
        Fax fax;
        QString name;
        QString subject;
        const char* key;
        QStringList arguments;
    } cases[] = {
        {1, Incoming, ann, plans, "NotifierNewAssignedAndTitledFaxMessage", {ann, plans}},
        {1, Incoming, ann, {}, "NotifierNewAssignedFaxMessage", {ann}},
        {1, Incoming, {}, plans, "NotifierNewTitledFaxMessage", {plans}},
        {1, Incoming, {}, {}, "NotifierNewFaxMessage", {}},
        // The outgoing texts take the subject first.
        {2, ByFax, ann, plans, "NotifierAssignedAndTitledFaxSentMessage", {plans, ann}},
        {2, ByEmail, ann, plans, "NotifierAssignedAndTitledEmailSentMessage", {plans, ann}},
        {3, ByFax, ann, {}, "NotifierAssignedFaxRejectedMessage", {ann}},
        {3, ByEmail, {}, plans, "NotifierTitledEmailRejectedMessage", {plans}},
        {4, ByEmail, ann, {}, "NotifierAssignedEmailFailedMessage", {ann}},
        {4, ByFax, {}, {}, "NotifierFaxFailedMessage", {}},
        // Only send mode 2 is an e-mail; fax and e-mail together is worded as a fax.
        {2, FaxAndEmail, {}, {}, "NotifierFaxSentMessage", {}},
        // A blank subject is a subject.
        {2, ByFax, {}, QStringLiteral(" "), "NotifierTitledFaxSentMessage", {QStringLiteral(" ")}},
        {0, ByFax, ann, plans, "", {}},
        {5, Incoming, ann, plans, "", {}},
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that MessageKey replaces the list and does not append to it,
        // even when it finds no key.
        QStringList arguments{QStringLiteral("left over")};
        EXPECT_EQ(FXNotificationText::MessageKey(c.kind, *MakeFax(c.fax, c.name, c.subject), arguments),
                  QLatin1String(c.key))
            << c.kind << ' ' << c.fax;
        EXPECT_EQ(arguments, c.arguments) << c.key;
    }
}

TEST(NotificationTextTest, ARejectionAloneTellsTheServersReason) {
    TestServices services;
    services.SetText(QStringLiteral("NotifierAssignedFaxRejectedMessage"), QStringLiteral("Refused for ~1."));
    services.SetText(QStringLiteral("NotifierAssignedFaxFailedMessage"), QStringLiteral("Failed for ~1."));
    services.SetText(QStringLiteral("NotifierAssignedFaxSentMessage"), QStringLiteral("Sent to ~1."));
    const QString ann = QStringLiteral("Ann");
    // The reason follows the filled text after one space: "Refused for Ann." and "line busy". The
    // same fax as kind 4 or 2 gets no reason.
    EXPECT_EQ(FXNotificationText::MakeMessage(3, *MakeFax(ByFax, ann, {})),
              QStringLiteral("Refused for Ann. line busy"));
    EXPECT_EQ(FXNotificationText::MakeMessage(4, *MakeFax(ByFax, ann, {})),
              QStringLiteral("Failed for Ann."));
    EXPECT_EQ(FXNotificationText::MakeMessage(2, *MakeFax(ByFax, ann, {})), QStringLiteral("Sent to Ann."));
    // A missing text leaves the reason alone; a fax without recipients names no reason.
    EXPECT_EQ(FXNotificationText::MakeMessage(3, *MakeFax(ByFax, {}, {})), QStringLiteral(" line busy"));
    EXPECT_EQ(FXNotificationText::MakeMessage(3, *MakeFax(Incoming, {}, {}, false)), QString());
    // Kind 0 has no key, so neither the name nor the status message brings out a text.
    EXPECT_EQ(FXNotificationText::MakeMessage(0, *MakeFax(ByFax, ann, {})), QString());
}

// Replacing the arguments one after the other would go wrong here: once ~1 has become "Order ~2",
// the first ~2 in the text is the one in the subject, and Ann would land there.
TEST(NotificationTextTest, ASubjectHoldingAMarkerStaysAsSent) {
    TestServices services;
    services.SetText(QStringLiteral("NotifierAssignedAndTitledFaxSentMessage"),
                     QStringLiteral("\"~1\" to ~2 was sent."));
    EXPECT_EQ(FXNotificationText::MakeMessage(
                  2, *MakeFax(ByFax, QStringLiteral("Ann"), QStringLiteral("Order ~2"))),
              QStringLiteral("\"Order ~2\" to Ann was sent."));
}

TEST(NotificationTextTest, MarkersAreReplacedInOnePassOverTheText) {
    // The markers may stand in any order, since the number picks the argument: ~2 takes the second
    // even when it comes first. An argument without a marker is dropped, and a marker without an
    // argument stays as it is.
    const struct {
        const char* text;
        QStringList arguments;
        const char* expected;
    } cases[] = {
        {"New fax for ~1: \"~2\".", {"Ann", "Plans"}, "New fax for Ann: \"Plans\"."},
        // An argument's own markers are not markers of the text.
        {"\"~1\" to ~2 was sent.", {"Order ~2", "Ann"}, "\"Order ~2\" to Ann was sent."},
        {"~2 before ~1", {"a~1", "b~2"}, "b~2 before a~1"},
        // Only the first marker of each argument is replaced.
        {"~1 and ~1", {"x"}, "x and ~1"},
        {"no markers", {"x", "y"}, "no markers"},
        {"~2 only", {"x", "y"}, "y only"},
        {"~1", {}, "~1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FXLocalization::Substitute(QString::fromUtf8(c.text), c.arguments),
                  QString::fromUtf8(c.expected))
            << c.text;
}

} // namespace
