/*
 * Builds the inspector's controls from one table and afterwards finds, orders and shows them.
 * CreateRows turns a range of rows into widgets: a tab row makes its panel's tab widget, and the
 * rows that name this panel go onto its pages. A tab row therefore has to come before its panel's
 * controls, and the tab rows have to follow the panel numbers, which index mPanels. mCreated keeps
 * the widgets in creation order for Find and OfPanel. SetFocusOrder walks the whole table and
 * needs every row created. The shown panel is not recorded anywhere: ShownPanel reads it back from
 * the visibility that ShowPanel set.
 */
#include "FXInspectorControls.h"

#include "FXInspectorWindow.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXLittleArrows.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/setup/FXPasswordField.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <map>

namespace {

// Decides which widget MakeControl builds; a new kind needs a case there.
enum class Kind {
    Label,
    // An FXEditField, or the password field for the one row that needs it. Digit limits apply to
    // this kind alone.
    Edit,
    CheckBox,
    // Starts a panel: CreateRows adds its pages from kTabCaptions and appends it to mPanels.
    Tabs,
    Popup,
    // A plain QLineEdit. Code that looks for an FXEditField, as the contact pane's locking does,
    // would not recognize it; the contact panel has no row of this kind.
    Text,
    Combo,
    // A tool button that takes no focus.
    Bevel,
    Push,
    List,
    Arrows,
    Time,
    Calendar
};

// One control as designed: panel -1 for the window itself, panel rectangles in window
// coordinates, the others relative to their panel. Tab pages count from 1.
struct Row {
    // The name by which Find and the panes look the control up. It has to be unique, since Find
    // stops at the first match.
    const char* name;
    Kind kind;
    // Also the index into mPanels and kTabCaptions when it is not negative.
    int panel;
    // 0 for tab rows and for the window's own controls, where it is not read. For the others, page
    // 1 is widget 0 of the tab widget.
    int tab;
    QRect rect;
    // May be null, which gives an empty text. Kinds such as popups, combo boxes and calendars do
    // not use it.
    const char* text;
    // Compared only within one panel, or among the window's own controls and the tab widgets. Gaps
    // do no harm, and rows with equal numbers keep their order in the table.
    int tabOrder;
};

// The panels' tabs as designed, each a tab's caption.
const char* const kTabCaptions[][4] = {
    {"Account", "Options", "Email", "Notification"}, {"Fax", "Options", nullptr, nullptr},
    {"Contact", "Address", "Other", nullptr},        {"Group", nullptr, nullptr, nullptr},
    {"Folder", nullptr, nullptr, nullptr},           {"Fax", nullptr, nullptr, nullptr},
};

// Short names that keep the table readable. They index kTabCaptions and mPanels, so they have to
// count from 0 in the order in which the tab rows stand below: account, outgoing fax, contact,
// group, folder, incoming fax.
constexpr int A = FXInspectorWindow::kAccountPanel;
constexpr int O = FXInspectorWindow::kOutgoingFaxPanel;
constexpr int C = FXInspectorWindow::kContactPanel;
constexpr int G = FXInspectorWindow::kGroupPanel;
constexpr int F = FXInspectorWindow::kFolderPanel;
constexpr int I = FXInspectorWindow::kIncomingFaxPanel;

// In the order of creation; the five creation steps take 30, 30, 30, 30 and 22 rows.
const Row kRows[] = {
    {"InspectorNoProperties", Kind::Label, -1, 0, {-8, 151, 323, 20}, "No properties", 0},
    {"InspectorApply", Kind::Push, -1, 0, {222, 352, 85, 20}, "Apply", 1},
    {"SymbolHelpButton", Kind::Bevel, -1, 0, {20, 352, 20, 20}, "?", 2},
    {"AccountTabs", Kind::Tabs, A, 0, {-3, 10, 333, 330}, nullptr, 3},
    {"InspectorAccountNameLabel", Kind::Label, A, 1, {23, 35, 102, 20}, "Name:", 0},
    {"AccountNameField", Kind::Edit, A, 1, {137, 34, 173, 22}, nullptr, 1},
    {"InspectorAccountServerLabel", Kind::Label, A, 1, {23, 63, 102, 20}, "Server:", 2},
    {"AccountServerField", Kind::Label, A, 1, {137, 63, 173, 20}, "foo", 3},
    {"AddressLabel", Kind::Label, A, 1, {23, 91, 102, 20}, "Address:", 4},
    {"AccountAddressField", Kind::Edit, A, 1, {137, 90, 173, 22}, nullptr, 5},
    {"PortLabel", Kind::Label, A, 1, {23, 119, 102, 20}, "Port:", 6},
    {"AccountPortField", Kind::Edit, A, 1, {137, 118, 65, 22}, nullptr, 7},
    {"UserNameLabel", Kind::Label, A, 1, {23, 147, 102, 20}, "User Name:", 8},
    {"AccountUserNameField", Kind::Edit, A, 1, {137, 146, 173, 22}, nullptr, 9},
    {"InspectorAccountAliasLabel", Kind::Label, A, 1, {23, 175, 102, 20}, "Alias:", 10},
    {"InspectorAccountRememberPassword", Kind::CheckBox, A, 1, {23, 203, 245, 20}, "Remember password", 11},
    {"PasswordLabel", Kind::Label, A, 1, {38, 231, 87, 20}, "Password:", 12},
    {"AccountPasswordField", Kind::Edit, A, 1, {137, 230, 173, 22}, nullptr, 13},
    {"InspectorAccountLoginAutomatically",
     Kind::CheckBox,
     A,
     1,
     {23, 259, 245, 20},
     "Login automatically",
     14},
    {"InspectorAccountLoginFolderLabel", Kind::Label, A, 2, {23, 35, 102, 20}, "Login Folder:", 15},
    {"AccountLoginFolder", Kind::Popup, A, 2, {137, 35, 173, 20}, nullptr, 16},
    {"InspectorAccountShowFaxesForAllUsers",
     Kind::CheckBox,
     A,
     2,
     {23, 63, 277, 20},
     "Show faxes for all users",
     17},
    {"InspectorAccountCoverPageLabel", Kind::Label, A, 2, {23, 91, 230, 20}, "Default Cover Page:", 18},
    {"AccountDefaultCoverPage", Kind::Popup, A, 2, {98, 119, 212, 20}, nullptr, 19},
    {"AccountPrivilegesList", Kind::List, A, 2, {23, 203, 287, 105}, nullptr, 20},
    {"InspectorAccountPollingIntervalLabel",
     Kind::Label,
     A,
     4,
     {23, 35, 277, 20},
     "Refresh the queues every:",
     21},
    {"LittleArrows1", Kind::Arrows, A, 4, {170, 62, 13, 23}, nullptr, 22},
    {"AccountMinutesLabel", Kind::Label, A, 4, {193, 63, 105, 20}, "minutes", 23},
    {"InspectorAccountNotificationOfLabel",
     Kind::Label,
     A,
     4,
     {23, 119, 275, 20},
     "Give me notifications of:",
     24},
    {"AccountOutgoingActivity", Kind::Popup, A, 4, {98, 147, 212, 20}, nullptr, 25},
    // _CreateControls1
    {"AccountIncomingActivity", Kind::Popup, A, 4, {98, 175, 212, 20}, nullptr, 26},
    {"InspectorAccountMessageWindow", Kind::CheckBox, A, 4, {38, 231, 200, 20}, "Message window", 27},
    {"InspectorAccountChime", Kind::CheckBox, A, 4, {38, 259, 95, 20}, "Chime:", 28},
    {"AccountChime", Kind::Popup, A, 4, {145, 259, 165, 20}, nullptr, 29},
    {"InspectorAccountNotificationMethodLabel",
     Kind::Label,
     A,
     4,
     {23, 203, 275, 20},
     "Notification Method:",
     30},
    {"InspectorAccountActivityNotificationLabel",
     Kind::CheckBox,
     A,
     4,
     {23, 91, 275, 20},
     "Show notifications of activity",
     31},
    {"AccountPollingIntervalField", Kind::Edit, A, 4, {108, 62, 50, 22}, "1", 32},
    {"InspectorAccountIncomingOptionsLabel", Kind::Label, A, 3, {23, 35, 287, 20}, "Incoming Options", 33},
    {"InspectorAccountEnableForwarding",
     Kind::CheckBox,
     A,
     3,
     {23, 63, 277, 20},
     "Enable fax forwarding to email",
     34},
    {"InspectorAccountForwardingEmailLabel", Kind::Label, A, 3, {23, 91, 102, 20}, "Email Address:", 35},
    {"AccountForwardingEmailField", Kind::Edit, A, 3, {137, 90, 173, 22}, nullptr, 36},
    {"InspectorAccountOutgoingOptionsLabel", Kind::Label, A, 3, {23, 119, 287, 20}, "Outgoing Options", 37},
    {"InspectorAccountEmailAddressLabel", Kind::Label, A, 3, {23, 147, 102, 20}, "Email Address:", 38},
    {"AccountEmailAddressField", Kind::Edit, A, 3, {137, 146, 173, 22}, nullptr, 39},
    {"InspectorAccountFaxLineLabel", Kind::Label, A, 2, {23, 147, 102, 20}, "Default Fax Line:", 40},
    {"AccountFaxLine", Kind::Popup, A, 2, {137, 147, 173, 20}, nullptr, 41},
    {"InspectorAccountPhoneCardLabel", Kind::Label, A, 2, {23, 175, 102, 20}, "Phone Card:", 42},
    {"AccountPhoneCardField", Kind::Text, A, 2, {137, 174, 173, 22}, nullptr, 43},
    // Created last of the panel, in the focus order beside the name.
    {"AccountAliasField", Kind::Combo, A, 1, {137, 175, 173, 22}, nullptr, 1},
    {"OutgoingFaxTabs", Kind::Tabs, O, 0, {338, 10, 333, 330}, nullptr, 5},
    {"InspectorOutgoingFaxSubjectLabel", Kind::Label, O, 1, {23, 35, 102, 20}, "Subject:", 0},
    {"OutgoingFaxSubjectField", Kind::Edit, O, 1, {137, 34, 173, 22}, nullptr, 1},
    {"InspectorOutgoingFaxRecipientLabel", Kind::Label, O, 1, {23, 63, 102, 20}, "Recipient:", 2},
    {"OutgoingFaxRecipientField", Kind::Edit, O, 1, {137, 62, 173, 22}, nullptr, 3},
    {"InspectorOutgoingFaxCompanyLabel", Kind::Label, O, 1, {23, 91, 102, 20}, "Company:", 4},
    {"OutgoingFaxCompanyField", Kind::Edit, O, 1, {137, 90, 173, 22}, nullptr, 5},
    {"InspectorOutgoingFaxNumberLabel", Kind::Label, O, 1, {23, 119, 102, 20}, "Fax Number:", 6},
    {"OutgoingFaxNumberField", Kind::Edit, O, 1, {137, 118, 173, 22}, nullptr, 7},
    {"InspectorOutgoingFaxPageCountLabel", Kind::Label, O, 1, {23, 147, 102, 20}, "Page Count:", 8},
    {"OutgoingFaxPageCountField", Kind::Label, O, 1, {137, 147, 173, 20}, "0", 9},
    // _CreateControls2
    {"InspectorOutgoingFaxSenderLabel", Kind::Label, O, 1, {23, 175, 102, 20}, "Sender:", 10},
    {"OutgoingFaxSenderField", Kind::Label, O, 1, {137, 175, 173, 20}, "foo", 11},
    {"InspectorOutgoingFaxStatusLabel", Kind::Label, O, 1, {23, 231, 102, 20}, "Status:", 12},
    {"OutgoingFaxStatusField", Kind::Label, O, 1, {137, 231, 173, 20}, "bar", 13},
    {"OutgoingFaxStatusMessageField", Kind::Label, O, 1, {23, 259, 287, 51}, "Status message", 14},
    {"InspectorOutgoingFaxTimeLabel", Kind::Label, O, 2, {38, 119, 87, 20}, "Time:", 15},
    {"OutgoingFaxTimeField", Kind::Time, O, 2, {137, 118, 100, 23}, nullptr, 16},
    {"InspectorOutgoingFaxDateLabel", Kind::Label, O, 2, {38, 147, 87, 20}, "Date:", 17},
    {"OutgoingFaxCalendar", Kind::Calendar, O, 2, {137, 146, 173, 143}, nullptr, 18},
    {"InspectorOutgoingFaxSendModeLabel", Kind::Label, O, 1, {23, 203, 102, 20}, "Send As:", 19},
    {"OutgoingFaxSendModeField", Kind::Label, O, 1, {137, 203, 173, 20}, "Fax & Email", 20},
    {"InspectorOutgoingFaxLineLabel", Kind::Label, O, 2, {23, 35, 100, 20}, "Fax Line:", 21},
    {"OutgoingFaxLineField", Kind::Label, O, 2, {137, 35, 100, 20}, "foo", 22},
    {"InspectorOutgoingFaxPhoneCardLabel", Kind::Label, O, 2, {23, 63, 100, 20}, "Phone Card:", 23},
    {"OutgoingFaxPhoneCardField", Kind::Label, O, 2, {137, 63, 100, 20}, "bar", 24},
    {"InspectorOutgoingFaxScheduleLabel", Kind::Label, O, 2, {23, 91, 200, 20}, "Schedule:", 25},
    {"ContactTabs", Kind::Tabs, C, 0, {-3, 386, 333, 330}, nullptr, 6},
    {"InspectorContactFullNameLabel", Kind::Label, C, 1, {23, 35, 102, 20}, "Full Name:", 0},
    {"ContactFullNameField", Kind::Edit, C, 1, {137, 34, 173, 22}, nullptr, 1},
    {"InspectorContactFirstLastLabel", Kind::Label, C, 1, {23, 63, 110, 20}, "First/Last:", 2},
    {"ContactFirstNameField", Kind::Edit, C, 1, {137, 62, 75, 22}, nullptr, 3},
    {"ContactLastNameField", Kind::Edit, C, 1, {219, 62, 91, 22}, nullptr, 4},
    {"InspectorContactSalutationLabel", Kind::Label, C, 1, {23, 91, 102, 20}, "Salutation:", 5},
    {"InspectorContactCompanyLabel", Kind::Label, C, 1, {23, 119, 102, 20}, "Company:", 6},
    {"ContactCompanyField", Kind::Edit, C, 1, {137, 118, 173, 22}, nullptr, 7},
    {"InspectorContactTitleLabel", Kind::Label, C, 1, {23, 147, 102, 20}, "Title:", 8},
    {"ContactTitleField", Kind::Edit, C, 1, {137, 146, 173, 22}, nullptr, 9},
    {"InspectorContactSmartDialing", Kind::CheckBox, C, 1, {23, 175, 165, 20}, "Smart dialing", 10},
    {"InspectorContactCountryLabel", Kind::Label, C, 1, {191, 175, 57, 20}, "Country:", 11},
    {"ContactCountryCodeField", Kind::Edit, C, 1, {250, 174, 32, 22}, nullptr, 12},
    // _CreateControls3
    {"ContactCountryButton", Kind::Bevel, C, 1, {288, 174, 22, 22}, "...", 13},
    {"InspectorContactFaxNumberLabel", Kind::Label, C, 1, {23, 203, 102, 20}, "Fax:", 14},
    {"ContactAreaCodeOpenParen", Kind::Label, C, 1, {125, 203, 12, 20}, "(", 15},
    {"ContactFaxAreaCodeField", Kind::Edit, C, 1, {137, 202, 45, 22}, nullptr, 16},
    {"ContactAreaCodeCloseParen", Kind::Label, C, 1, {182, 203, 12, 20}, ")", 17},
    {"ContactFaxNumberField", Kind::Edit, C, 1, {194, 202, 116, 21}, nullptr, 18},
    {"InspectorContactEmailLabel", Kind::Label, C, 1, {23, 231, 102, 20}, "Email:", 19},
    {"ContactEmailField", Kind::Edit, C, 1, {137, 230, 173, 22}, nullptr, 20},
    {"InspectorContactCategoryLabel", Kind::Label, C, 1, {23, 259, 102, 20}, "Category:", 21},
    {"InspectorContactAddress1Label", Kind::Label, C, 2, {23, 35, 102, 20}, "Address 1:", 22},
    {"ContactAddress1Field", Kind::Edit, C, 2, {137, 34, 173, 106}, nullptr, 23},
    {"InspectorContactAddress2Label", Kind::Label, C, 2, {23, 147, 102, 20}, "Address 2:", 24},
    {"ContactAddress2Field", Kind::Edit, C, 2, {137, 146, 173, 22}, nullptr, 25},
    {"InspectorContactCityLabel", Kind::Label, C, 2, {23, 175, 102, 20}, "City:", 26},
    {"ContactCityField", Kind::Edit, C, 2, {137, 174, 173, 22}, nullptr, 27},
    {"InspectorContactStateProvinceLabel", Kind::Label, C, 2, {23, 203, 102, 20}, "State/Province:", 28},
    {"ContactStateProvinceField", Kind::Edit, C, 2, {137, 202, 173, 22}, nullptr, 29},
    {"InspectorContactPostalCodeLabel", Kind::Label, C, 2, {23, 231, 102, 20}, "Postal Code:", 30},
    {"ContactPostalCodeField", Kind::Edit, C, 2, {137, 230, 173, 22}, nullptr, 31},
    {"InspectorContactPhoneNumberLabel", Kind::Label, C, 2, {23, 259, 102, 20}, "Phone:", 32},
    {"ContactPhoneNumberField", Kind::Edit, C, 2, {137, 258, 173, 22}, nullptr, 33},
    {"InspectorContactCustom1Label", Kind::Label, C, 3, {23, 35, 102, 20}, "Custom 1:", 34},
    {"ContactCustom1Field", Kind::Edit, C, 3, {137, 34, 173, 22}, nullptr, 35},
    {"InspectorContactCustom2Label", Kind::Label, C, 3, {23, 63, 102, 20}, "Custom 2:", 36},
    {"ContactCustom2Field", Kind::Edit, C, 3, {137, 62, 173, 22}, nullptr, 37},
    {"InspectorContactCustom3Label", Kind::Label, C, 3, {23, 91, 102, 20}, "Custom 3:", 38},
    {"ContactCustom3Field", Kind::Edit, C, 3, {137, 90, 173, 22}, nullptr, 39},
    // The two combo boxes come last, in the focus order beside the full name.
    {"ContactSalutationField", Kind::Combo, C, 1, {137, 90, 173, 22}, nullptr, 1},
    {"ContactCategoryField", Kind::Combo, C, 1, {137, 258, 173, 22}, nullptr, 1},
    {"GroupTabs", Kind::Tabs, G, 0, {338, 386, 333, 330}, nullptr, 9},
    // _CreateControls4
    {"InspectorGroupNameLabel", Kind::Label, G, 1, {23, 35, 102, 20}, "Name:", 0},
    {"GroupNameField", Kind::Text, G, 1, {137, 34, 173, 22}, nullptr, 1},
    {"FolderTabs", Kind::Tabs, F, 0, {679, 386, 333, 330}, nullptr, 10},
    {"InspectorFolderNameLabel", Kind::Label, F, 1, {23, 35, 102, 20}, "Name:", 0},
    {"FolderNameField", Kind::Text, F, 1, {137, 34, 173, 22}, nullptr, 1},
    {"IncomingFaxTabs", Kind::Tabs, I, 0, {679, 10, 333, 330}, nullptr, 11},
    {"InspectorIncomingFaxDateLabel", Kind::Label, I, 1, {23, 35, 102, 20}, "Date:", 0},
    {"IncomingFaxDateField", Kind::Label, I, 1, {137, 35, 173, 20}, "sometime", 1},
    {"InspectorIncomingFaxSubjectLabel", Kind::Label, I, 1, {23, 63, 102, 20}, "Subject:", 2},
    {"IncomingFaxSubjectField", Kind::Label, I, 1, {137, 63, 173, 20}, "something", 3},
    {"InspectorIncomingFaxRecipientLabel", Kind::Label, I, 1, {23, 91, 102, 20}, "Recipient:", 4},
    {"IncomingFaxRecipientField", Kind::Label, I, 1, {137, 91, 173, 20}, "someone", 5},
    {"InspectorIncomingFaxPageCountLabel", Kind::Label, I, 1, {23, 119, 102, 20}, "Page Count:", 6},
    {"IncomingFaxPageCountField", Kind::Label, I, 1, {137, 119, 173, 20}, "0", 7},
    {"InspectorIncomingFaxSizeLabel", Kind::Label, I, 1, {23, 147, 102, 20}, "Size:", 8},
    {"IncomingFaxSizeField", Kind::Label, I, 1, {137, 147, 173, 20}, "0", 9},
    {"InspectorIncomingFaxSenderLabel", Kind::Label, I, 1, {23, 175, 102, 20}, "Sender:", 10},
    {"IncomingFaxSenderField", Kind::Label, I, 1, {137, 175, 173, 20}, "foo", 11},
    {"InspectorIncomingFaxFaxNumberLabel", Kind::Label, I, 1, {23, 203, 102, 20}, "Fax Number:", 12},
    {"IncomingFaxFaxNumberField", Kind::Label, I, 1, {137, 203, 173, 20}, "123-4567", 13},
    {"InspectorIncomingFaxStatusLabel", Kind::Label, I, 1, {23, 231, 102, 20}, "Status:", 14},
    {"IncomingFaxStatusField", Kind::Label, I, 1, {137, 231, 173, 20}, "bar", 15},
};

// Follows the table by itself, so the count cannot drift from the rows.
constexpr int kRowCount = int(sizeof(kRows) / sizeof(kRows[0]));
// Stops the build when a row is added or removed, because the ranges of the creation steps have to
// change with it: 4 times 30 and 22 make 142.
static_assert(kRowCount == 142, "the inspector has 142 controls");

// Digits only: an input mask would pad the text with blanks that the account would keep.
void LimitToDigits(QLineEdit* field, int places) {
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(places)), field));
}

// Looked up by row name for the Edit kind only; an entry for a control of another kind would have
// no effect.
const std::map<QString, int> kDigitPlaces = {
    {QStringLiteral("AccountPortField"), 5},
    {QStringLiteral("AccountPollingIntervalField"), 4},
    {QStringLiteral("ContactCountryCodeField"), 8},
    {QStringLiteral("ContactFaxAreaCodeField"), 8},
};

// Gives back a widget without a parent, set up as far as its row and kind decide; CreateRows gives
// it its place and name. A few rows are told apart by name where the kind alone is not enough.
QWidget* MakeControl(const Row& row) {
    const QString text = row.text ? QString::fromUtf8(row.text) : QString();
    switch (row.kind) {
    case Kind::Label: {
        auto* label = new QLabel(text);
        const QString name = QLatin1String(row.name);
        // The "Paren" ending matches the two brackets around the area code, which are centered in
        // boxes 12 pixels wide.
        if (name == QStringLiteral("InspectorNoProperties") || name.endsWith(QStringLiteral("Paren")))
            label->setAlignment(Qt::AlignCenter);
        else if (name == QStringLiteral("InspectorContactCountryLabel"))
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (name == QStringLiteral("OutgoingFaxStatusMessageField")) {
            // The status message can be long and has a box 51 pixels high, so it wraps and starts
            // at the top; a QLabel would otherwise keep it on one line, centered vertically.
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        return label;
    }
    case Kind::Edit: {
        // The password's field masks it and keeps it from the clipboard.
        auto* field = QLatin1String(row.name) == QStringLiteral("AccountPasswordField") ? new FXPasswordField
                                                                                        : new FXEditField;
        field->setText(text);
        const auto places = kDigitPlaces.find(QLatin1String(row.name));
        // An edit field that is not in the map takes any text.
        if (places != kDigitPlaces.end())
            LimitToDigits(field, places->second);
        return field;
    }
    case Kind::CheckBox:
        return new QCheckBox(text);
    case Kind::Tabs: {
        auto* tabs = new QTabWidget;
        // The tabs get no scroll arrows; the account panel puts four captions into a strip 333
        // pixels wide.
        tabs->setUsesScrollButtons(false);
        return tabs;
    }
    case Kind::Popup:
        return new FXPopupMenu;
    case Kind::Text:
        return new QLineEdit;
    case Kind::Combo: {
        auto* combo = new QComboBox;
        // Has to be editable, as the contact pane shows stored text that need not be among the
        // choices, and setEditText works on editable boxes only.
        combo->setEditable(true);
        // Without this, pressing Enter on typed text would add it to the list of choices.
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }
    case Kind::Bevel: {
        auto* button = new QToolButton;
        button->setText(text);
        // A click leaves the focus in the field where the user was typing, so that field does not
        // report a lost focus. SetFocusOrder passes over the button for the same reason.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    }
    case Kind::Push: {
        auto* button = new QPushButton(text);
        button->setDefault(true);
        return button;
    }
    case Kind::List: {
        auto* list = new QTreeWidget;
        list->setColumnCount(2);
        list->setRootIsDecorated(false);
        // The list is there to be read: its rows cannot be selected, and its columns cannot be
        // moved.
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->header()->setSectionsMovable(false);
        // 150 and 112 make 262 of the list's 287 pixels; the other 25 are left for the frame and
        // the scroll bar, which is always on.
        list->setColumnWidth(0, 150);
        list->setColumnWidth(1, 112);
        return list;
    }
    case Kind::Arrows:
        return new FXLittleArrows;
    case Kind::Time: {
        auto* time = new QTimeEdit(QTime(0, 0));
        // A fixed format with 24 hours, whatever the user's locale says.
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        return time;
    }
    case Kind::Calendar: {
        auto* calendar = new QCalendarWidget;
        calendar->setGridVisible(false);
        // Leaving out the week numbers gives their column to the days, and single letters suit the
        // narrow columns: 173 pixels over seven days are about 24 each.
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        // A month in a small box, as wide as the pane's value fields: a smaller type keeps the
        // month's name and the week's seven days in it.
        QFont small = calendar->font();
        // Changed on a copy, since a widget's font takes effect only through setFont.
        small.setPixelSize(9);
        calendar->setFont(small);
        return calendar;
    }
    }
    // Not reached by the kinds above, each of which returns from its own case. A kind without a
    // case would end here and hand CreateRows a null widget.
    return nullptr;
}

} // namespace

// The table is visible in this file only, so code elsewhere learns its length here.
int FXInspectorControls::RowCount() {
    return kRowCount;
}

// Creates the rows from first up to but not including last, so steps of 30 are 0 to 30, 30 to 60
// and so on. The steps have to follow one another without gap or overlap: a repeated range would
// create its controls twice, and a skipped tab row would shift the panels after it. The bounds are
// not checked, so callers keep them within 0 and RowCount().
void FXInspectorControls::CreateRows(int first, int last) {
    for (int i = first; i < last; ++i) {
        const Row& row = kRows[i];
        QWidget* control = MakeControl(row);
        const QString name = QLatin1String(row.name);
        if (row.kind == Kind::Tabs) {
            auto* tabs = static_cast<QTabWidget*>(control);
            // Unused places in the caption table are null and add no page: the outgoing fax panel
            // gets two pages, the group panel one. A row's tab number must not exceed its panel's
            // page count.
            for (const char* caption : kTabCaptions[row.panel])
                if (caption)
                    tabs->addTab(new QWidget, QLatin1String(caption));
            mWindow.AddControl(tabs, name, row.rect, FXLock::None);
            // The position in this list is the panel's number from now on, so the order of the tab
            // rows in the table counts.
            mPanels << tabs;
        } else if (row.panel < 0) {
            mWindow.AddControl(control, name, row.rect, FXLock::None);
        } else {
            // A page starts under the panel's tab strip and inside its frame.
            QTabWidget* tabs = mPanels.at(row.panel);
            // Asked of the tab bar because its height depends on style and font; the size hint is
            // available before the window has been laid out.
            const int strip = tabs->tabBar()->sizeHint().height();
            // The designed place counts from the tab widget's corner, the page's own from its
            // inside. With a strip 25 pixels high, the account name field at 137, 34 goes to 136,
            // 8 on its page.
            mWindow.AddControl(control, name, row.rect.translated(-1, -strip - 1), FXLock::None, {},
                               tabs->widget(row.tab - 1));
        }
        // Tab widgets are kept here too, which is why OfPanel has to leave them out.
        mCreated << control;
    }
}

// Chains the controls in pairs, each after the one before it. Qt's own order would follow
// creation, which puts the combo boxes at the end of their panels.
void FXInspectorControls::SetFocusOrder() {
    QList<const Row*> order;
    for (const Row& row : kRows)
        order << &row;
    // The sort has to be stable because numbers repeat: the account's name and alias fields both
    // have 1, and the name comes first as it stands earlier in the table. In the same way the
    // contact's full name is followed by salutation and category.
    std::stable_sort(order.begin(), order.end(), [](const Row* a, const Row* b) {
        // Tab widgets are sorted with the window's own controls under -1, by their own numbers:
        // the Apply button with 1 comes before the account tabs with 3. The contents of the panels
        // follow, panel by panel.
        const int pa = a->kind == Kind::Tabs ? -1 : a->panel, pb = b->kind == Kind::Tabs ? -1 : b->panel;
        return pa != pb ? pa < pb : a->tabOrder < b->tabOrder;
    });
    QWidget* previous = nullptr;
    for (const Row* row : order) {
        // Used without a test for null, so this method may run only after the last creation step.
        QWidget* control = Find(QLatin1String(row->name));
        // Labels and tool buttons take no focus. Passing over them leaves previous as it is, so
        // the chain joins the controls on either side.
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        // Qt can order only widgets of the same window. For a control in another window no link is
        // made, and the chain goes on from that control.
        if (previous && previous->window() == control->window())
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

// Searches in creation order and compares the whole name, with upper and lower case told apart.
// The answer is null for an unknown name and for a row that is not created yet.
QWidget* FXInspectorControls::Find(const QString& name) const {
    for (QWidget* control : mCreated)
        if (control->objectName() == name)
            return control;
    return nullptr;
}

// Covers the controls on all pages of the panel, not just the page in front. The panel has to
// exist already. Widgets that a control makes for itself, such as the parts of a calendar, are not
// listed, because mCreated does not hold them.
QList<QWidget*> FXInspectorControls::OfPanel(int panel) const {
    QTabWidget* tabs = mPanels.at(panel);
    QList<QWidget*> controls;
    // The tab widget itself is left out, so a caller that disables the whole list does not disable
    // the tabs with it.
    for (QWidget* control : mCreated)
        if (control != tabs && tabs->isAncestorOf(control))
            controls << control;
    return controls;
}

// With 2 the contact panel shows and the other panels are hidden; with -1 all panels are hidden
// and "No properties" takes their place.
void FXInspectorControls::ShowPanel(int shown) {
    for (int panel = 0; panel < mPanels.size(); ++panel)
        mPanels[panel]->setVisible(panel == shown);
    Control<QLabel>(QStringLiteral("InspectorNoProperties"))->setVisible(shown < 0);
}

int FXInspectorControls::ShownPanel() const {
    // Asks whether the panel would be visible if the window were, so the answer is right even
    // while the window itself is hidden; isVisible would be false for every panel then.
    for (int panel = 0; panel < mPanels.size(); ++panel)
        if (mPanels[panel]->isVisibleTo(&mWindow))
            return panel;
    // The same number that makes ShowPanel hide all panels, so an answer from here can be handed
    // back to it.
    return -1;
}
