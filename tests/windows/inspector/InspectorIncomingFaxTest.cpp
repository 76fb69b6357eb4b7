#include "InspectorFixture.h"

#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {

struct Fax {
    const char* subject;
    const char* sender;
    const char* senderNumber;
    QStringList recipients;
    int size;
    const char* status;
    bool remote;
    bool dated;
};

// What the pane shows of it.
struct Texts {
    const char* subject;
    const char* sender;
    const char* number;
    const char* recipients;
    const char* size;
    const char* status;
    bool bold;
    QColor colour;
};

struct Shown {
    const char* name;
    Fax fax;
    Texts texts;
};

// In this order on one pane, so that nothing of a fax shows on with the next.
const Shown kShown[] = {
    {"Empty",
     {"", "", "", {}, 1023, "Received", true, true},
     {"NoSubject", "Unknown", "Unknown", "NoRecipient", "0 Kilobytes", "StatusReceived", false, Qt::black}},
    {"FailedForTheUser",
     {"Offer", "Acme", "+1 212 555 0100", {"Ann", "DEMO"}, 2047, "Failed", true, true},
     {"Offer", "Acme", "+1 212 555 0100", "Ann, DEMO", "1 Kilobytes", "StatusFailed", true,
      QColor(204, 0, 0)}},
    {"LocalCopy",
     {"Offer", "Acme", "1", {"demo"}, 2048, "Max Retries", false, true},
     {"Offer", "Acme", "1", "demo", "2 Kilobytes", "StatusMaxRetries", false, Qt::black}},
    // A word the table does not know is shown as it comes; a fax without a date shows none.
    {"UnknownStatusUndated",
     {"Offer", "Acme", "1", {"Bob"}, 0, "Printed", true, false},
     {"Offer", "Acme", "1", "Bob", "0 Kilobytes", "Printed", false, Qt::black}},
};

} // namespace

TEST_F(InspectorTest, TheIncomingFaxPaneShowsTheFaxAsHeld) {
    for (const char* key : {"NoSubject", "Unknown", "NoRecipient", "Kilobytes", "StatusReceived",
                            "StatusFailed", "StatusMaxRetries"})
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
        const Fax& given = shown.fax;
        auto fax = std::make_shared<FXIncomingFax>();
        fax->SetSubject(given.subject);
        fax->SetSender(given.sender);
        fax->SetSenderNumber(given.senderNumber);
        for (const QString& name : given.recipients) {
            auto recipient = std::make_shared<FXContact>();
            recipient->SetValue("FullName", name);
            fax->AppendRecipient(recipient, {});
        }
        fax->SetSize(given.size);
        fax->SetStatus(given.status);
        fax->SetRemote(given.remote);
        if (given.dated)
            fax->SetDateTime(received);
        fax->SetParent(account->IncomingQueue());

        inspector->SetTarget(account, fax);
        const Texts& texts = shown.texts;
        EXPECT_EQ(inspector->ShownPanel(), FXInspectorWindow::kIncomingFaxPanel);
        EXPECT_EQ(inspector->IncomingFax(), fax);
        EXPECT_EQ(label("IncomingFaxDateField")->text(),
                  given.dated ? locale.toString(received.date(), QLocale::ShortFormat) + " " +
                                    locale.toString(received.time(), QLocale::ShortFormat)
                              : QString());
        EXPECT_EQ(label("IncomingFaxSubjectField")->text(), texts.subject);
        EXPECT_EQ(label("IncomingFaxSenderField")->text(), texts.sender);
        EXPECT_EQ(label("IncomingFaxFaxNumberField")->text(), texts.number);
        EXPECT_EQ(label("IncomingFaxRecipientField")->text(), texts.recipients);
        EXPECT_EQ(label("IncomingFaxRecipientField")->font().bold(), texts.bold);
        EXPECT_EQ(label("IncomingFaxSizeField")->text(), texts.size);
        EXPECT_EQ(label("IncomingFaxStatusField")->text(), texts.status);
        EXPECT_EQ(label("IncomingFaxStatusField")->palette().color(QPalette::WindowText), texts.colour);
        EXPECT_EQ(label("IncomingFaxPageCountField")->text(), "0");
        // Nothing to apply.
        EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    }
}
