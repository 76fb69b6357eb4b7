/*
 * Runs the inspector's outgoing fax pane against the fax server simulator, from showing a fax to
 * applying edits, refusals and overtaken requests. The fixture lists three faxes in the account's
 * queue, and the tests take them from there. Setting a target together with the account starts a
 * worker that fetches the fax's details, so the tests wait for the workers to end before they read
 * the fields. Apply holds the inspector's steps until the server's answer is dealt with, which has
 * to be waited for too. Faults, expected errors and answers to questions are arranged before the
 * action that meets them.
 */
#include "model/FXAccount.h"
#include "model/FXPreferences.h"
#include "model/FXServer.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXFaxLine.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"
#include "support/TestApplication.h"
#include "ui/chrome/FXEditField.h"
#include "windows/inspector/FXInspectorWindow.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include <functional>

namespace {

// In place of the method: a refusing server changes nothing.
const char kRefusingReply[] = "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
                              "<member><name>result</name><value><int>-17000</int></value></member>"
                              "</struct></value></param></params></methodResponse>";

// The text entries of the pane, which are enabled, disabled and made read-only together.
const char* const kEntries[] = {"OutgoingFaxSubjectField", "OutgoingFaxRecipientField",
                                "OutgoingFaxCompanyField", "OutgoingFaxNumberField"};

// The demo account's outgoing queue as it lists the simulator's faxes 7, 8 (another user's) and
// 9, with three fax lines on its server.
class InspectorOutgoing : public QueueTest {
protected:
    InspectorOutgoing() {
        services.SetPreferences(&preferences);
        services.SetText("InspectorOutgoingFaxTitle", "InspectorOutgoingFaxTitle ~1");
        // These keys serve as their own texts, so a test can expect the key where the pane shows a
        // translated word.
        for (const char* key :
             {"InspectorTitle", "InspectorAccountFaxLineNextAvailable", "InspectorOutgoingFaxSendModeFax",
              "InspectorOutgoingFaxSendModeEmail", "InspectorOutgoingFaxSendModeFaxAndEmail", "StatusFailed",
              "StatusSent", "StatusImaged", "ErrorNotLoggedIn"})
            services.SetText(key, key);
        SetQueues({}, {Outgoing(7, "Renewal"), Outgoing(8, "Offer", "reception"), Outgoing(9, "Notice")});
        account->SetShowAllUsers(true);
        // The listing needs the queues and the show-all setting in place, as fax 8 belongs to
        // another user.
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        QList<std::shared_ptr<FXFaxLine>> lines;
        for (const char* name : {"Line A", "Line B", "Line C"}) {
            lines << std::make_shared<FXFaxLine>();
            lines.last()->SetName(name);
        }
        // A line's place in this list gives its number, counted from 1: line use 2 means "Line B".
        account->Server()->FaxLines() = lines;
    }
    // The destructor's body runs before the members are destroyed, so the window goes while the
    // preferences and the application still exist.
    ~InspectorOutgoing() override { FXWindow::Delete(FXInspectorWindow::Existing()); }

    // Searches the account's queue by ID. An unlisted ID records a failure without ending the
    // test, and the caller gets null.
    std::shared_ptr<FXOutgoingFax> Listed(int id) const {
        for (int i = 0; i < account->OutgoingQueue()->Count(); ++i)
            if (int(account->OutgoingQueue()->Fax(i)->ID().Value()) == id)
                return account->OutgoingQueue()->Fax(i);
        ADD_FAILURE() << "fax " << id << " is not listed";
        return nullptr;
    }
    // Changes the simulator's item only. The fax in the account's queue keeps its listed values
    // until the details are fetched, which is how the tests tell old values from new ones.
    void ChangeServerItem(int id, QJsonObject values) {
        values.insert("ID", id);
        simulator.ChangeQueues({{"outgoing", QJsonObject{{"change", QJsonArray{values}}}}});
    }
    FXEditField* Field(const char* name) const {
        return inspector->Control<FXEditField>(QLatin1String(name));
    }
    QLabel* Label(const char* name) const { return inspector->Control<QLabel>(QLatin1String(name)); }
    QTimeEdit* Time() const { return inspector->Control<QTimeEdit>("OutgoingFaxTimeField"); }
    QCalendarWidget* Calendar() const { return inspector->Control<QCalendarWidget>("OutgoingFaxCalendar"); }
    // Shows the fax with the server's details.
    void ShowFetched(const std::shared_ptr<FXOutgoingFax>& fax) {
        inspector->SetTarget(account, fax);
        // The entries stay disabled while the details are on their way, so an enabled subject
        // field afterwards shows that the pane was released for editing.
        ASSERT_TRUE(WaitFor([&] { return !inspector->WorkersRunning(); }, 10000));
        ASSERT_TRUE(Field("OutgoingFaxSubjectField")->isEnabled());
    }
    void PressApply() {
        // Checked first because a click on a disabled button does nothing, and the test would then
        // wait for a change that was never sent.
        ASSERT_TRUE(inspector->InspectorApply()->isEnabled());
        QTest::mouseClick(inspector->InspectorApply(), Qt::LeftButton);
    }

    FXPreferences preferences;
    // Declared before the inspector because members are built in that order, and Qt allows no
    // widget before its application object.
    TestApplication application;
    // Made before the constructor's body runs, hence before the texts and preferences are set
    // there.
    FXInspectorWindow* inspector = FXInspectorWindow::Instance(session);
};

// A fax line setting and what the pane shows with the server's values.
struct Shows {
    // 0 takes the next available line. Other values are line numbers: 2 shows as "2 - Line B",
    // while 5, past the three lines, shows as the bare "5".
    int lineUse;
    const char* line;
    // Whether the sender is shown in bold, as it is for the demo user's own faxes 7 and 9 but not
    // for fax 8.
    bool bold;
    const char* status;
    // Shared by the status and the reason below it: red for failed, black for sent, blue for
    // imaged.
    QColor colour;
};

struct Remote {
    const char* name;
    int id;
    // The server's values, changed after the listing.
    QJsonObject server;
    Shows shows;
};

} // namespace

TEST_F(InspectorOutgoing, ALocalFaxIsShownReadOnlyWithoutAskingTheServer) {
    // A server fax first: nothing of it may show on with the local one.
    ShowFetched(Listed(7));
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetSubject("Draft");
    fax->SetSender("demo");
    fax->SetSendMode(7);
    fax->SetDateTime(QDateTime(QDate(2027, 2, 3), QTime(16, 45)));
    // Drops the details request made for fax 7, which would otherwise spoil the count of 0
    // expected below.
    simulator.ResetCalls();

    for (const auto& [lineUse, line] :
         {std::pair{0, "InspectorAccountFaxLineNextAvailable"}, std::pair{2, "2"}}) {
        fax->SetLineUse(lineUse);
        // Handing over the object already shown is no target change and leaves the pane as it is,
        // so the target is cleared before the fax is shown with its new line use.
        inspector->SetTarget(nullptr, nullptr);
        inspector->SetTarget(nullptr, fax);
        EXPECT_EQ(inspector->ShownPanel(), FXInspectorWindow::kOutgoingFaxPanel);
        EXPECT_FALSE(inspector->WorkersRunning());
        EXPECT_EQ(Label("OutgoingFaxLineField")->text(), line);
    }
    // The text entries are read-only but stay enabled, unlike the time, the calendar and the
    // captions, which are disabled.
    for (const char* name : kEntries) {
        EXPECT_TRUE(Field(name)->isReadOnly()) << name;
        EXPECT_TRUE(Field(name)->isEnabled()) << name;
    }
    EXPECT_EQ(Field("OutgoingFaxSubjectField")->Text(), "Draft");
    EXPECT_EQ(Field("OutgoingFaxRecipientField")->Text(), "");
    EXPECT_FALSE(Time()->isEnabled());
    EXPECT_FALSE(Calendar()->isEnabled());
    EXPECT_FALSE(Label("InspectorOutgoingFaxSubjectLabel")->isEnabled());
    EXPECT_FALSE(Label("OutgoingFaxStatusField")->isEnabled());
    EXPECT_FALSE(Label("OutgoingFaxSenderField")->font().bold());
    // The label stays empty although the fax holds a send mode.
    EXPECT_EQ(Label("OutgoingFaxSendModeField")->text(), "");
    EXPECT_EQ(Time()->time(), QTime(16, 45));
    EXPECT_EQ(Calendar()->selectedDate(), QDate(2027, 2, 3));
    EXPECT_EQ(simulator.CallCount("cmdGetQueueItemDetails"), 0);
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
}

// A fax being sent changes under the send: the inspector says so and shows nothing of it.
TEST_F(InspectorOutgoing, AFaxBeingSentIsNotShownButNoted) {
    services.SetText("SendFaxBeingSent", "being sent: ~1");
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetSubject("Draft");
    // The claim alone keeps the fax from being shown: the same object gets its panel below once
    // the claim is taken off.
    fax->SetClaimed(true);
    inspector->SetTarget(nullptr, fax);
    EXPECT_EQ(inspector->ShownPanel(), -1);
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions.first().message, "being sent: Draft");

    fax->SetClaimed(false);
    // Goes through an empty target so that the same fax counts as a new one and is looked at
    // again.
    inspector->SetTarget(nullptr, nullptr);
    inspector->SetTarget(nullptr, fax);
    EXPECT_EQ(inspector->ShownPanel(), FXInspectorWindow::kOutgoingFaxPanel);
    EXPECT_EQ(prompts.questions.size(), 1);
}

TEST_F(InspectorOutgoing, AServerFaxShowsTheServersDetailsAndCanBeEdited) {
    // The server's subjects end in "(2)" and the listed ones do not, so a pane still filled from
    // the listing fails.
    const Remote remotes[] = {
        {"OwnFailed",
         7,
         {{"Subject", "Renewal (2)"},
          {"Status", "Failed"},
          {"Reason", "Busy"},
          {"Date", "20270105T08:30:45"}},
         {0, "InspectorAccountFaxLineNextAvailable", true, "StatusFailed", QColor(204, 0, 0)}},
        {"AnotherUsersSent",
         8,
         {{"Subject", "Offer (2)"}, {"Status", "Sent"}, {"Reason", "OK"}, {"Date", "20270106T09:00:00"}},
         {2, "2 - Line B", false, "StatusSent", Qt::black}},
        {"PastTheLines",
         9,
         {{"Subject", "Notice (2)"}, {"Status", "Imaged"}, {"Reason", ""}, {"Date", "20270107T10:00:00"}},
         {5, "5", true, "StatusImaged", QColor(0, 0, 255)}},
    };
    for (const Remote& remote : remotes) {
        SCOPED_TRACE(remote.name);
        ChangeServerItem(remote.id, remote.server);
        const std::shared_ptr<FXOutgoingFax> fax = Listed(remote.id);
        // Set on the listed fax before it is shown, and read back from the line label after the
        // fetch: the server's details must not overwrite it.
        fax->SetLineUse(remote.shows.lineUse);
        inspector->SetTarget(account, fax);
        // Nothing is typed that the server's details would overwrite.
        EXPECT_FALSE(Field("OutgoingFaxSubjectField")->isEnabled());
        EXPECT_FALSE(Calendar()->isEnabled());
        ASSERT_TRUE(WaitFor([&] { return !inspector->WorkersRunning(); }, 10000));

        for (const char* name : kEntries) {
            EXPECT_TRUE(Field(name)->isEnabled()) << name;
            EXPECT_FALSE(Field(name)->isReadOnly()) << name;
        }
        EXPECT_TRUE(Time()->isEnabled());
        EXPECT_TRUE(Label("InspectorOutgoingFaxSubjectLabel")->isEnabled());
        EXPECT_EQ(Field("OutgoingFaxSubjectField")->Text(), remote.server.value("Subject").toString());
        EXPECT_EQ(inspector->windowTitle(),
                  "InspectorOutgoingFaxTitle " + remote.server.value("Subject").toString());
        // The company is in none of the changed values, so this checks that the rest of the item
        // is shown as well.
        EXPECT_EQ(Field("OutgoingFaxCompanyField")->Text(), "Harbour Legal LLP");
        EXPECT_EQ(Label("OutgoingFaxStatusField")->text(), remote.shows.status);
        EXPECT_EQ(Label("OutgoingFaxStatusMessageField")->text(), remote.server.value("Reason").toString());
        // The reason takes the colour of the status, so "Busy" is red along with the failed
        // status.
        for (const char* name : {"OutgoingFaxStatusField", "OutgoingFaxStatusMessageField"})
            EXPECT_EQ(Label(name)->palette().color(QPalette::WindowText), remote.shows.colour) << name;
        EXPECT_EQ(Label("OutgoingFaxLineField")->text(), remote.shows.line);
        EXPECT_EQ(Label("OutgoingFaxSenderField")->font().bold(), remote.shows.bold);
        EXPECT_EQ(Label("OutgoingFaxSendModeField")->text(), "InspectorOutgoingFaxSendModeFaxAndEmail");
        // The seconds are kept, though not shown.
        const QDateTime date =
            QDateTime::fromString(remote.server.value("Date").toString(), "yyyyMMdd'T'HH:mm:ss");
        // The comparison includes the seconds: the fax dated 08:30:45 would fail if the field had
        // cut its time to 08:30:00.
        EXPECT_EQ(Time()->time(), date.time());
        EXPECT_EQ(Calendar()->selectedDate(), date.date());
        EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    }

    // The first edit enables Apply, and switching tabs keeps it.
    Calendar()->setSelectedDate(QDate(2027, 2, 1));
    // Fax 9 from the last case is still shown with 7 January 2027 selected, so 1 February is a
    // real change.
    EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
    inspector->Tabs(FXInspectorWindow::kOutgoingFaxPanel)->setCurrentIndex(1);
    inspector->Tabs(FXInspectorWindow::kOutgoingFaxPanel)->setCurrentIndex(0);
    EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
}

TEST_F(InspectorOutgoing, ApplyChangesTheServersItemAndKeepsTheRecipientsAddress) {
    const std::shared_ptr<FXOutgoingFax> fax = Listed(7);
    ShowFetched(fax);
    Field("OutgoingFaxSubjectField")->setText("Renewal, signed");
    Field("OutgoingFaxRecipientField")->setText("Ann Lee");
    Field("OutgoingFaxCompanyField")->setText("Lee & Co");
    Field("OutgoingFaxNumberField")->setText("+44 20 7946 0000");
    Calendar()->setSelectedDate(QDate(2027, 3, 31));
    Time()->setTime(QTime(14, 5));
    simulator.ResetCalls();
    PressApply();
    // The panel waits for the server.
    EXPECT_TRUE(inspector->Steps().Held());
    // With Apply off during the hold, a second press cannot send the same edits again.
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    // The end of the workers is not enough: the hold ends only when the window has dealt with the
    // answer, and the checks below need that.
    ASSERT_TRUE(WaitFor([&] { return !inspector->Steps().Held() && !inspector->WorkersRunning(); }, 10000));

    const QJsonObject item = ServerItem("outgoing", 7);
    EXPECT_EQ(item.value("Subject").toString(), "Renewal, signed");
    EXPECT_EQ(item.value("To").toString(), "Ann Lee");
    EXPECT_EQ(item.value("Company").toString(), "Lee & Co");
    EXPECT_EQ(item.value("FaxNumber").toString(), "+44 20 7946 0000");
    // The address is not among the edited entries. It has to go back to the server as it was, even
    // though the recipient's name, company and number change around it.
    EXPECT_EQ(item.value("Address1").toString(), "1 Pier Road");
    // The day from the calendar and the time from the time field are joined into one value: 31
    // March and 14:05 give "20270331T14:05:00".
    EXPECT_EQ(item.value("Date").toString(), "20270331T14:05:00");
    EXPECT_EQ(item.value("From").toString(), "demo");
    // The lists are brought up to date after the change.
    const QStringList methods = Methods();
    ASSERT_TRUE(methods.contains("cmdSetQueueItemDetails"));
    // Cutting the list at the change leaves out earlier calls, so only an update from there on
    // counts. The ASSERT before it makes sure that indexOf finds the call and does not give -1.
    EXPECT_FALSE(methods.mid(methods.indexOf("cmdSetQueueItemDetails")).filter("QueueUpdates").isEmpty())
        << methods.join(' ').toStdString();
    // The fax object taken from the queue before the edit carries the new subject too, not just
    // the server's item.
    EXPECT_EQ(fax->Subject(), "Renewal, signed");
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    EXPECT_TRUE(inspector->Tabs(FXInspectorWindow::kOutgoingFaxPanel)->isEnabled());
    EXPECT_EQ(inspector->windowTitle(), "InspectorOutgoingFaxTitle Renewal, signed");
}

// A close answered "Apply" waits for the server: the window goes once the change stands, and
// stays with the edits when the server refuses them.
TEST_F(InspectorOutgoing, ACloseAnsweredApplyHidesOnceTheServerTookTheChange) {
    services.SetText("InspectorApplyChanges", "InspectorApplyChanges ~1");
    // The refused close has to come first: it expects the server's subject to be "Renewal" still,
    // which the accepted one changes for good.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "taken");
        inspector->Show();
        // On the second pass the same fax is still shown with the refused edit, so this is no
        // target change, and the text set below replaces "Refused".
        ShowFetched(Listed(7));
        if (refused) {
            services.ExpectErrors();
            // The fault is good for one call, so the second pass gets the server's ordinary
            // answer.
            simulator.SetFault("cmdSetQueueItemDetails", {{"reply", kRefusingReply}, {"times", 1}});
        }
        Field("OutgoingFaxSubjectField")->setText(refused ? "Refused" : "Taken");
        // The answer has to be waiting when the close asks its question.
        prompts.answers.push_back(FXQuestion::Answer::Action);
        // Counted before the close, so that the wait below sees a new call and not the one of the
        // first pass.
        const int calls = simulator.CallCount("cmdSetQueueItemDetails");
        inspector->close();
        // Nothing can have answered yet: the window waits.
        EXPECT_TRUE(inspector->isVisible());
        // The server's answer came and its end ran: states that last, whenever the test looks.
        ASSERT_TRUE(WaitFor(
            [&] {
                return simulator.CallCount("cmdSetQueueItemDetails") > calls && !inspector->Steps().Held() &&
                       !inspector->WorkersRunning();
            },
            10000));
        ASSERT_TRUE(WaitFor([&] { return inspector->isVisible() == refused; }, 10000));
        // A refused change can be tried again, so Apply stays enabled; an accepted one leaves
        // nothing to apply.
        EXPECT_EQ(inspector->InspectorApply()->isEnabled(), refused);
        EXPECT_EQ(ServerItem("outgoing", 7).value("Subject").toString(), refused ? "Renewal" : "Taken");
    }
}

namespace {

// One way for a change to fail. The fault is arranged after the fax is shown, so the details still
// arrive undisturbed and only Apply runs into it.
struct Refusal {
    const char* name;
    int id;
    std::function<void(FaxServerSimulator&, FXAccount&)> arrange;
    // Whether the change reaches the server, which refuses it.
    bool sent;
    const char* message;
};

// Googletest finds this by the argument's type and prints the case's name in its messages instead
// of the raw bytes. It has to stay in the namespace of the type.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

// The offline case fails before anything is sent, so the server counts no call; the others are
// turned down by the server.
const Refusal kRefusals[] = {
    {"Offline", 7, [](FaxServerSimulator&, FXAccount& account) { account.SetOnline(false); }, false,
     "ErrorNotLoggedIn"},
    {"Refused", 7,
     [](FaxServerSimulator& simulator, FXAccount&) {
         // Set without a number of times, because the fault has to meet both tries of the test.
         simulator.SetFault("cmdSetQueueItemDetails", {{"reply", kRefusingReply}});
     },
     true, "CmdSetQueueItemDetailsFailedMessage"},
    // Fax 8 is another user's, which the demo user may no longer change.
    {"AnotherUsersFax", 8,
     [](FaxServerSimulator& simulator, FXAccount&) {
         // Only the simulator's user loses the rights. The request is still sent, and it is the
         // server that refuses it.
         simulator.MergeData(
             {{"users",
               QJsonObject{{"demo", QJsonObject{{"privileges", QJsonObject{{"Admin", false},
                                                                           {"FullQueueAccess", false}}}}}}}});
     },
     true, "CmdSetQueueItemDetailsFailedMessage"},
};

class InspectorOutgoingRefusal : public InspectorOutgoing, public ::testing::WithParamInterface<Refusal> {};

} // namespace

TEST_P(InspectorOutgoingRefusal, IsShownWithTheFaxUnchangedAndApplyEnabled) {
    const Refusal& refusal = GetParam();
    const std::shared_ptr<FXOutgoingFax> fax = Listed(refusal.id);
    ShowFetched(fax);
    // Kept from before the edit, to compare with the fax, the server's item and the title at the
    // end.
    const QString subject = fax->Subject();
    refusal.arrange(simulator, *account);
    services.ExpectErrors();
    Field("OutgoingFaxSubjectField")->setText("Changed");
    // Starts the count at 0, so that the number of change requests must equal the number of tries.
    simulator.ResetCalls();

    // Pressed again, the change is tried again.
    for (int tries = 1; tries <= 2; ++tries) {
        PressApply();
        // The reports of both tries add up, so the first press waits for one and the second for
        // two; last() is then the one of this press.
        ASSERT_TRUE(WaitFor([&] { return services.ReportedErrors().size() == tries; }, 10000));
        ASSERT_TRUE(
            WaitFor([&] { return !inspector->Steps().Held() && !inspector->WorkersRunning(); }, 10000));
        EXPECT_EQ(services.ReportedErrors().last().type, "FXCommandException");
        EXPECT_EQ(services.ReportedErrors().last().message, refusal.message);
        EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
        EXPECT_EQ(simulator.CallCount("cmdSetQueueItemDetails"), refusal.sent ? tries : 0);
    }
    // Only the entry keeps the edit. The fax, the server's item and the window's title stay with
    // the old subject until the server accepts the change.
    EXPECT_EQ(Field("OutgoingFaxSubjectField")->Text(), "Changed");
    EXPECT_EQ(fax->Subject(), subject);
    EXPECT_EQ(ServerItem("outgoing", refusal.id).value("Subject").toString(), subject);
    EXPECT_EQ(inspector->windowTitle(), "InspectorOutgoingFaxTitle " + subject);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, InspectorOutgoingRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InspectorOutgoing, DetailsOvertakenByATargetChangeChangeNothing) {
    const std::shared_ptr<FXOutgoingFax> fax = Listed(7);
    ChangeServerItem(7, {{"Subject", "Renewal (2)"}});
    // The delay keeps the reply away long enough for the target to change while the request is
    // under way.
    simulator.SetFault("cmdGetQueueItemDetails", {{"delay", 20}});
    inspector->SetTarget(account, fax);
    // Waits until the server has the request; a target changed earlier might stop the step before
    // it asked anything.
    ASSERT_TRUE(WaitFor([&] { return Methods().contains("cmdGetQueueItemDetails"); }, 10000));

    inspector->SetTarget(nullptr, nullptr);
    // Long before the server's reply would come.
    ASSERT_TRUE(WaitFor([&] { return !inspector->WorkersRunning(); }, 10000));
    EXPECT_EQ(inspector->ShownPanel(), -1);
    // The server holds "Renewal (2)" by now, so the old subject shows that nothing of the dropped
    // request got into the fax.
    EXPECT_EQ(fax->Subject(), "Renewal");
    EXPECT_EQ(inspector->windowTitle(), "InspectorTitle");
}

TEST_F(InspectorOutgoing, AFailedDetailsRequestIsShownAndLeavesTheHeldValuesToEdit) {
    const std::shared_ptr<FXOutgoingFax> fax = Listed(7);
    simulator.SetFault("cmdGetQueueItemDetails", {{"result", -17000}});
    services.ExpectErrors();
    inspector->SetTarget(account, fax);
    ASSERT_TRUE(WaitFor([&] { return !inspector->WorkersRunning(); }, 10000));

    ASSERT_EQ(services.ReportedErrors().size(), 1);
    EXPECT_EQ(services.ReportedErrors().first().message, "CmdGetQueueItemDetailsFailedMessage");
    // The value comes from the listing, as the fetch brought none.
    EXPECT_EQ(Field("OutgoingFaxSubjectField")->Text(), "Renewal");
    for (const char* name : kEntries)
        EXPECT_TRUE(Field(name)->isEnabled()) << name;
    EXPECT_TRUE(Calendar()->isEnabled());
    // The failure has to end the filling of the pane just as a success does, and the edit below
    // must then count as one.
    EXPECT_FALSE(inspector->Populating());
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    Field("OutgoingFaxSubjectField")->setText("Renewal, signed");
    EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
}
