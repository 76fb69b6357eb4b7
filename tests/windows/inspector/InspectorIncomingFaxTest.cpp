#include "InspectorFixture.h"

#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {

struct Shown {
    const char* name;
    const char* subject;
    const char* sender;
    const char* senderNumber;
    QStringList recipients;
    int size;
    const char* status;
    bool remote;
    bool dated;
    // What the pane shows.
    const char* subjectText;
    const char* senderText;
    const char* numberText;
    const char* recipientText;
    const char* sizeText;
    const char* statusText;
    bool bold;
    QColor colour;
};

// In this order on one pane, so that nothing of a fax shows on with the next.
const Shown kShown[] = {
    {"Empty", "", "", "", {}, 1023, "Received", true, true, "NoSubject", "Unknown", "Unknown", "NoRecipient",
     "0 Kilobytes", "StatusReceived", false, Qt::black},
    {"FailedForTheUser", "Offer", "Acme", "+1 212 555 0100", {"Ann", "DEMO"}, 2047, "Failed", true, true, "Offer",
     "Acme", "+1 212 555 0100", "Ann, DEMO", "1 Kilobytes", "StatusFailed", true, QColor(204, 0, 0)},
    {"LocalCopy", "Offer", "Acme", "1", {"demo"}, 2048, "Max Retries", false, true, "Offer", "Acme", "1", "demo",
     "2 Kilobytes", "StatusMaxRetries", false, Qt::black},
    // A word the table does not know is shown as it comes; a fax without a date shows none.
    {"UnknownStatusUndated", "Offer", "Acme", "1", {"Bob"}, 0, "Printed", true, false, "Offer", "Acme", "1", "Bob",
     "0 Kilobytes", "Printed", false, Qt::black},
};

} // namespace

TEST_F(InspectorTest, TheIncomingFaxPaneShowsTheFaxAsHeld) {
    for (const char* key : {"NoSubject", "Unknown", "NoRecipient", "Kilobytes", "StatusReceived", "StatusFailed",
                            "StatusMaxRetries"})
        services.SetText(key, key);
    auto account = FXAccount::New();
    account->User()->SetName("demo");
    FXInspectorWindow* inspector = Inspector();
    const auto label = [inspector](const char* name) {
        return inspector->Control<QLabel>(QLatin1String(name));
    };
    const QDateTime received(QDate(2026, 12, 30), QTime(9, 15));
    const QLocale locale = QLocale::system();
    for (const Shown& shown : kShown) {
        SCOPED_TRACE(shown.name);
        auto fax = std::make_shared<FXIncomingFax>();
        fax->SetSubject(shown.subject);
        fax->SetSender(shown.sender);
        fax->SetSenderNumber(shown.senderNumber);
        for (const QString& name : shown.recipients) {
            auto recipient = std::make_shared<FXContact>();
            recipient->SetValue("FullName", name);
            fax->AppendRecipient(recipient, {});
        }
        fax->SetSize(shown.size);
        fax->SetStatus(shown.status);
        fax->SetRemote(shown.remote);
        if (shown.dated)
            fax->SetDateTime(received);
        fax->SetParent(account->IncomingQueue());

        inspector->SetTarget(account, fax);
        EXPECT_EQ(inspector->ShownPanel(), FXInspectorWindow::kIncomingFaxPanel);
        EXPECT_EQ(inspector->IncomingFax(), fax);
        EXPECT_EQ(label("IncomingFaxDateField")->text(),
                  shown.dated ? locale.toString(received.date(), QLocale::ShortFormat) + " " +
                                    locale.toString(received.time(), QLocale::ShortFormat)
                              : QString());
        EXPECT_EQ(label("IncomingFaxSubjectField")->text(), shown.subjectText);
        EXPECT_EQ(label("IncomingFaxSenderField")->text(), shown.senderText);
        EXPECT_EQ(label("IncomingFaxFaxNumberField")->text(), shown.numberText);
        EXPECT_EQ(label("IncomingFaxRecipientField")->text(), shown.recipientText);
        EXPECT_EQ(label("IncomingFaxRecipientField")->font().bold(), shown.bold);
        EXPECT_EQ(label("IncomingFaxSizeField")->text(), shown.sizeText);
        EXPECT_EQ(label("IncomingFaxStatusField")->text(), shown.statusText);
        EXPECT_EQ(label("IncomingFaxStatusField")->palette().color(QPalette::WindowText), shown.colour);
        EXPECT_EQ(label("IncomingFaxPageCountField")->text(), "0");
        // Nothing to apply.
        EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    }
}
