/*
 * Tests the inspector window as a whole: the panel, title and help path a target brings up, when
 * Apply is enabled, and what closing does with edits. The tests take the one window from
 * Inspector(), hand it an object with SetTarget and read its state back through named controls.
 * Edits are made by setting the controls. Questions are answered from prompts.answers, which is
 * filled beforehand, and recorded in prompts.questions. The tables of targets and of closing
 * answers each feed a parameterised test.
 */
#include "InspectorFixture.h"

#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/addressbook/FXGroupedContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "ui/chrome/FXEditField.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

using Kind = FXInspectorWindow::Panel;
// What ShownPanel gives when no panel shows; the panels themselves count from 0.
constexpr int kNoPanel = -1;

// The name and the fax number together are enough for the contact rule, so a contact made here is
// complete as it stands.
std::shared_ptr<FXContact> NamedContact(const QString& name) {
    auto contact = std::make_shared<FXContact>();
    contact->SetValue("FullName", name);
    contact->SetValue("FaxNumber", "555-1234");
    return contact;
}

// The two flags matter together: a fax that is both remote and confidential gets no panel, while
// either flag alone still shows it.
std::shared_ptr<FXOutgoingFax> OutgoingFax(bool remote, bool confidential) {
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetSubject("Offer");
    fax->SetRemote(remote);
    fax->SetConfidential(confidential);
    return fax;
}

struct Dispatch {
    const char* name;
    // A function and not a ready object, because the table is built before main runs; the object
    // is made when its test asks for it.
    std::function<std::shared_ptr<FXObject>()> make;
    int panel;
    const char* title;
    // The target kept: the object handed, else the contact it wraps, else none.
    enum { Handed, Wrapped, None } target;
};

void PrintTo(const Dispatch& dispatch, std::ostream* out) {
    *out << dispatch.name;
}

const Dispatch kDispatches[] = {
    {"Account",
     [] {
         auto account = FXAccount::New();
         account->SetName("Desk");
         return std::static_pointer_cast<FXObject>(account);
     },
     Kind::kAccountPanel, "InspectorAccountTitle Desk", Dispatch::Handed},
    {"Contact", [] { return std::static_pointer_cast<FXObject>(NamedContact("Ann")); }, Kind::kContactPanel,
     "InspectorContactTitle Ann", Dispatch::Handed},
    // Titled for its own class, which is none of the inspector's.
    {"GroupedContact",
     [] {
         auto grouped = std::make_shared<FXGroupedContact>();
         grouped->SetContact(NamedContact("Bob"));
         return std::static_pointer_cast<FXObject>(grouped);
     },
     Kind::kContactPanel, "InspectorTitle", Dispatch::Wrapped},
    {"OutgoingFax", [] { return std::static_pointer_cast<FXObject>(OutgoingFax(true, false)); },
     Kind::kOutgoingFaxPanel, "InspectorOutgoingFaxTitle Offer", Dispatch::Handed},
    {"LocalConfidentialFax", [] { return std::static_pointer_cast<FXObject>(OutgoingFax(false, true)); },
     Kind::kOutgoingFaxPanel, "InspectorOutgoingFaxTitle Offer", Dispatch::Handed},
    // A private fax of the server shows nothing, under the title of its subject.
    {"RemoteConfidentialFax", [] { return std::static_pointer_cast<FXObject>(OutgoingFax(true, true)); },
     kNoPanel, "InspectorOutgoingFaxTitle Offer", Dispatch::Handed},
    {"IncomingFax",
     [] {
         auto fax = std::make_shared<FXIncomingFax>();
         fax->SetSubject("Invoice");
         return std::static_pointer_cast<FXObject>(fax);
     },
     Kind::kIncomingFaxPanel, "InspectorIncomingFaxTitle Invoice", Dispatch::Handed},
    {"Group",
     [] {
         auto group = std::make_shared<FXContactGroup>();
         group->SetName("Sales");
         return std::static_pointer_cast<FXObject>(group);
     },
     Kind::kGroupPanel, "InspectorGroupTitle Sales", Dispatch::Handed},
    {"Folder",
     [] {
         auto folder = std::make_shared<FXLocalIncomingFolder>();
         folder->SetName("Kept");
         return std::static_pointer_cast<FXObject>(folder);
     },
     Kind::kFolderPanel, "InspectorFolderTitle Kept", Dispatch::Handed},
    {"Other", [] { return std::make_shared<FXObject>(); }, kNoPanel, "InspectorTitle", Dispatch::Handed},
    {"Nothing", [] { return std::shared_ptr<FXObject>(); }, kNoPanel, "InspectorTitle", Dispatch::None},
};

class InspectorDispatch : public InspectorTest, public ::testing::WithParamInterface<Dispatch> {};

} // namespace

TEST_F(InspectorTest, OneInstanceHiddenOnCloseAndFoundAgain) {
    FXInspectorWindow* inspector = Inspector();
    EXPECT_EQ(Inspector(), inspector);
    EXPECT_FALSE(inspector->isVisible());
    EXPECT_EQ(inspector->windowTitle(), "InspectorTitle");
    EXPECT_TRUE(inspector->HelperWindow());
    EXPECT_TRUE(inspector->windowFlags() & Qt::Tool);
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    EXPECT_FALSE(inspector->SymbolHelpButton()->isEnabled());

    inspector->Show();
    ASSERT_TRUE(inspector->isVisible());
    auto group = std::make_shared<FXContactGroup>();
    inspector->SetTarget(nullptr, group);
    // Closing only hides the window. The instance, its target and its open state remain for the
    // next time it is shown.
    inspector->close();
    EXPECT_FALSE(inspector->isVisible());
    EXPECT_EQ(Inspector(), inspector);
    EXPECT_EQ(inspector->Target(), group);
    EXPECT_FALSE(inspector->Closed());
}

TEST_F(InspectorTest, PanelsStackedOnOneRectangleAndTheWindowSizedToThem) {
    FXInspectorWindow* inspector = Inspector();
    // The bound matches the six kinds of panel and has to grow with them.
    for (int panel = 0; panel < 6; ++panel) {
        QTabWidget* tabs = inspector->Tabs(FXInspectorWindow::Panel(panel));
        // The left edge lies at -3 and the width is 333, so with the same -3 on the right the
        // window is 327 wide.
        EXPECT_EQ(inspector->Controls().Rect(tabs), QRect(-3, 10, 333, 330)) << panel;
        // The window itself is not shown here, so isVisible would be false for whatever it holds;
        // isVisibleTo tells what would appear with it.
        EXPECT_FALSE(tabs->isVisibleTo(inspector)) << panel;
    }
    EXPECT_TRUE(inspector->InspectorNoProperties()->isVisibleTo(inspector));
    // Equal margins beside the panels; 20 under the Apply button.
    EXPECT_EQ(inspector->size(), QSize(-3 + 333 - 3, 352 + 20 + 20));
    EXPECT_EQ(inspector->Tabs(Kind::kAccountPanel)->count(), 4);
    EXPECT_EQ(inspector->Tabs(Kind::kGroupPanel)->count(), 1);
    // A control keeps its place on its page.
    QWidget* field = inspector->Control<FXEditField>("AccountNameField");
    EXPECT_EQ(field->parentWidget(), inspector->Tabs(Kind::kAccountPanel)->widget(0));
    // A control is looked up by type as well as by name: asking for the edit field as a label
    // throws and does not give null.
    EXPECT_THROW(inspector->Control<QLabel>("AccountNameField"), NilObjectException);
}

TEST_P(InspectorDispatch, ShowsThePanelOfTheKind) {
    const Dispatch& dispatch = GetParam();
    FXInspectorWindow* inspector = Inspector();
    // Whatever showed before goes.
    inspector->SetTarget(nullptr, FXAccount::New());
    const std::shared_ptr<FXObject> target = dispatch.make();
    inspector->SetTarget(nullptr, target);

    EXPECT_EQ(inspector->ShownPanel(), dispatch.panel);
    EXPECT_EQ(inspector->InspectorNoProperties()->isVisibleTo(inspector), dispatch.panel == kNoPanel);
    EXPECT_EQ(inspector->windowTitle(), dispatch.title);
    switch (dispatch.target) {
    case Dispatch::Handed:
        EXPECT_EQ(inspector->Target(), target);
        break;
    case Dispatch::Wrapped:
        // The window unwraps the grouped contact, so its target is the contact inside and not the
        // object it was handed.
        EXPECT_EQ(inspector->Target(), std::static_pointer_cast<FXGroupedContact>(target)->Contact());
        break;
    case Dispatch::None:
        EXPECT_FALSE(inspector->Target());
        break;
    }
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    EXPECT_FALSE(inspector->Populating());
    // Counts the typed accessors that hold an object. Exactly one may match the panel shown, and
    // none without a panel: the remote confidential fax is the target, yet OutgoingFax() is empty.
    const int set = int(bool(inspector->Account())) + int(bool(inspector->Contact())) +
                    int(bool(inspector->OutgoingFax())) + int(bool(inspector->IncomingFax())) +
                    int(bool(inspector->Group())) + int(bool(inspector->Folder()));
    EXPECT_EQ(set, dispatch.panel == kNoPanel ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InspectorDispatch, ::testing::ValuesIn(kDispatches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InspectorTest, HelpFollowsPanelAndTabAndTabsStayAcrossTargets) {
    // Each path is its key with ".html" added, so the path read back tells which key the window
    // chose.
    for (const char* key : {"HelpInspectorContactPath", "HelpInspectorContactOtherPath",
                            "HelpInspectorGroupPath", "HelpInspectorAccountNotificationPath"})
        services.SetText(key, QString::fromLatin1(key) + ".html");
    FXInspectorWindow* inspector = Inspector();
    auto contact = NamedContact("Ann");
    inspector->SetTarget(nullptr, contact);
    EXPECT_EQ(inspector->HelpPath(), "HelpInspectorContactPath.html");
    EXPECT_TRUE(inspector->SymbolHelpButton()->isEnabled());
    // Switching the tab alone changes the path, without a new target.
    inspector->Tabs(Kind::kContactPanel)->setCurrentIndex(2);
    EXPECT_EQ(inspector->HelpPath(), "HelpInspectorContactOtherPath.html");

    inspector->SetTarget(nullptr, std::make_shared<FXContactGroup>());
    EXPECT_EQ(inspector->HelpPath(), "HelpInspectorGroupPath.html");
    // A page the table has no path for turns help off.
    inspector->SetTarget(nullptr, std::make_shared<FXIncomingFax>());
    EXPECT_EQ(inspector->HelpPath(), "");
    EXPECT_FALSE(inspector->SymbolHelpButton()->isEnabled());

    inspector->SetTarget(nullptr, contact);
    // The contact panel comes back on its third tab, although a group and a fax were shown in
    // between.
    EXPECT_EQ(inspector->Tabs(Kind::kContactPanel)->currentIndex(), 2);
    EXPECT_EQ(inspector->HelpPath(), "HelpInspectorContactOtherPath.html");
    // The tab is chosen while the account panel is hidden, and counts once an account is shown.
    inspector->Tabs(Kind::kAccountPanel)->setCurrentIndex(3);
    inspector->SetTarget(nullptr, FXAccount::New());
    EXPECT_EQ(inspector->HelpPath(), "HelpInspectorAccountNotificationPath.html");
    inspector->SetTarget(nullptr, nullptr);
    EXPECT_EQ(inspector->HelpPath(), "");
}

TEST_F(InspectorTest, ContactEditsEnableApplyByTheContactRule) {
    struct Case {
        const char* full;
        const char* first;
        const char* last;
        const char* fax;
        bool smart;
        const char* country;
        bool enabled;
    };
    // The rule the cases spell out: a full name, or a first and a last name together, and a fax
    // number. "Ann" as a first name alone is not enough. Smart dialing asks for a country code as
    // well, which is why the fifth case fails and the sixth, with "1", passes.
    const Case cases[] = {
        {"Ann", "", "", "555", false, "", true},  {"", "Ann", "Lee", "555", false, "", true},
        {"", "Ann", "", "555", false, "", false}, {"Ann", "", "", "", false, "", false},
        {"Ann", "", "", "555", true, "", false},  {"Ann", "", "", "555", true, "1", true},
    };
    FXInspectorWindow* inspector = Inspector();
    inspector->SetTarget(nullptr, NamedContact("Ann"));
    for (const Case& c : cases) {
        // One contact stays shown through the whole loop, so a case sets every control, even to
        // empty, lest a value of the case before remain.
        inspector->Control<QCheckBox>("InspectorContactSmartDialing")->setChecked(c.smart);
        inspector->Control<FXEditField>("ContactFirstNameField")->setText(c.first);
        inspector->Control<FXEditField>("ContactLastNameField")->setText(c.last);
        inspector->Control<FXEditField>("ContactFaxNumberField")->setText(c.fax);
        inspector->Control<FXEditField>("ContactCountryCodeField")->setText(c.country);
        inspector->Control<FXEditField>("ContactFullNameField")->setText(c.full);
        EXPECT_EQ(inspector->InspectorApply()->isEnabled(), c.enabled)
            << c.full << "/" << c.first << "/" << c.last << "/" << c.fax << "/" << c.smart;
    }
}

TEST_F(InspectorTest, ReturnPressesApplyWhichRetitlesAndDisablesIt) {
    FXInspectorWindow* inspector = Inspector();
    inspector->Show();
    auto group = std::make_shared<FXContactGroup>();
    group->SetName("Sales");
    inspector->SetTarget(nullptr, group);
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    // Filling the panel is no edit.
    inspector->Control<QLineEdit>("GroupNameField")->setText("Sales");
    // Setting the "Sales" already there sends no change signal, but emptying the entry does. Apply
    // is then enabled even though the name is empty.
    inspector->Control<QLineEdit>("GroupNameField")->setText("");
    ASSERT_TRUE(inspector->InspectorApply()->isEnabled());
    inspector->Control<QLineEdit>("GroupNameField")->setText("Buyers");
    // The key goes to the entry, not to the button, and still applies the edit: the title changes
    // from "Sales" to "Buyers".
    QTest::keyClick(inspector->Control<QLineEdit>("GroupNameField"), Qt::Key_Return);
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    EXPECT_EQ(inspector->windowTitle(), "InspectorGroupTitle Buyers");
}

TEST_F(InspectorTest, ATargetChangeDropsEditsWithoutAsking) {
    FXInspectorWindow* inspector = Inspector();
    inspector->SetTarget(nullptr, std::make_shared<FXLocalIncomingFolder>());
    inspector->Control<QLineEdit>("FolderNameField")->setText("Renamed");
    ASSERT_TRUE(inspector->InspectorApply()->isEnabled());
    // Unlike a close, which asks first, the new target simply replaces the edited one.
    inspector->SetTarget(nullptr, std::make_shared<FXContactGroup>());
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    EXPECT_TRUE(prompts.questions.isEmpty());
}

TEST_F(InspectorTest, BoundsStoredWhenMovedAndRestoredAtTheNextOpening) {
    FXInspectorWindow* inspector = Inspector();
    inspector->Show();
    inspector->move(140, 90);
    // The stored list is compared by its first two numbers, x and y, so the size does not matter.
    // Before anything is stored the comparison is merely false and the wait goes on.
    ASSERT_TRUE(WaitFor(
        [&] {
            return preferences.IntegerArraySetting("InspectorBounds").mid(0, 2) == QList<int>{140, 90};
        },
        10000));
    // The window has to be destroyed, not closed: a closed one would be handed out again at its
    // present place without reading the stored bounds.
    FXWindow::Delete(inspector);
    ASSERT_EQ(FXInspectorWindow::Existing(), nullptr);
    EXPECT_EQ(Inspector()->pos(), QPoint(140, 90));
}

namespace {

struct Closing {
    const char* name;
    FXQuestion::Answer answer;
    // Whether the window goes. It also settles Apply, which stays enabled only while the window
    // stays with its edits.
    bool hidden;
};

void PrintTo(const Closing& closing, std::ostream* out) {
    *out << closing.name;
}

const Closing kClosings[] = {
    {"Apply", FXQuestion::Answer::Action, true},
    {"DontApply", FXQuestion::Answer::Alternate, true},
    {"Cancel", FXQuestion::Answer::Cancel, false},
};

class InspectorClosing : public InspectorTest, public ::testing::WithParamInterface<Closing> {};

} // namespace

TEST_P(InspectorClosing, AsksBeforeEditsGo) {
    const Closing& closing = GetParam();
    FXInspectorWindow* inspector = Inspector();
    inspector->Show();
    auto group = std::make_shared<FXContactGroup>();
    group->SetName("Sales");
    inspector->SetTarget(nullptr, group);
    inspector->Control<QLineEdit>("GroupNameField")->setText("Buyers");
    // Queued before the close, which takes it as the reply to its question.
    prompts.answers.push_back(closing.answer);

    inspector->close();
    ASSERT_TRUE(WaitFor([&] { return !prompts.questions.isEmpty(); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return inspector->isVisible() != closing.hidden; }, 10000));
    // The question names the group as it is stored, "Sales", and not the "Buyers" typed into the
    // entry.
    EXPECT_EQ(prompts.questions[0].message, "InspectorApplyChanges Sales");
    EXPECT_EQ(prompts.questions[0].actionButton, "InspectorApply");
    EXPECT_EQ(prompts.questions[0].alternateButton, "InspectorDontApply");
    EXPECT_EQ(prompts.questions[0].cancelButton, "CancelButton");
    // Applying saves the edits and not applying drops them, so both leave Apply disabled; only
    // Cancel keeps them waiting.
    EXPECT_EQ(inspector->InspectorApply()->isEnabled(), !closing.hidden);
    EXPECT_EQ(Inspector(), inspector);
}

INSTANTIATE_TEST_SUITE_P(Answers, InspectorClosing, ::testing::ValuesIn(kClosings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InspectorTest, ClosingWithoutEditsAsksNothing) {
    FXInspectorWindow* inspector = Inspector();
    inspector->Show();
    // With nothing to ask, the window is hidden by the time the call returns, so no wait is
    // needed.
    inspector->close();
    EXPECT_FALSE(inspector->isVisible());
    EXPECT_TRUE(prompts.questions.isEmpty());
}

TEST_F(InspectorTest, TheMenuKeysForClosingAskToo) {
    FXInspectorWindow* inspector = Inspector();
    inspector->Show();
    // Qt hands shortcuts to the active window, so the inspector is made active before the keys are
    // sent.
    QApplication::setActiveWindow(inspector);
    inspector->SetTarget(nullptr, std::make_shared<FXContactGroup>());
    QLineEdit* name = inspector->Control<QLineEdit>("GroupNameField");
    name->setText("Edited");
    name->setFocus();
    int asked = 0;
    for (const QKeySequence& keys : {QKeySequence("Ctrl+W"), QKeySequence("Ctrl+I")}) {
        // Cancel keeps the window and the edit, so the second key finds the same state as the
        // first.
        prompts.answers.push_back(FXQuestion::Answer::Cancel);
        QTest::keySequence(name, keys);
        ++asked;
        // The questions of both keys add up: one after the first, two after the second.
        ASSERT_TRUE(WaitFor([&] { return prompts.questions.size() == asked; }, 10000))
            << keys.toString().toStdString();
        EXPECT_TRUE(inspector->isVisible());
        EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
    }
}

TEST_F(InspectorTest, TheShownObjectHandedAgainKeepsTheEdits) {
    FXInspectorWindow* inspector = Inspector();
    auto group = std::make_shared<FXContactGroup>();
    inspector->SetTarget(nullptr, group);
    inspector->Control<QLineEdit>("GroupNameField")->setText("Edited");
    // As the main window's list does when it takes the focus back after a question.
    inspector->SetTarget(nullptr, group);
    // Had the panel been filled again, the entry would be empty, as the group has no name, and
    // Apply would be off.
    EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
    EXPECT_EQ(inspector->Control<QLineEdit>("GroupNameField")->text(), "Edited");
    // With another account it is another target.
    inspector->SetTarget(FXAccount::New(), group);
    // The account counts as part of the target: the same group with a new account fills the panel
    // afresh and drops the edit.
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
}
