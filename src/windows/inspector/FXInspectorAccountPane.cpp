/*
 * Shows an account's settings in the inspector, checks the user's edits and writes them to the
 * account, the registry and, where allowed, the server. SetAccount fills the controls from the
 * held values and, for an online account, once more after a fetch. Applying checks the fields,
 * copies them into AccountEdits, trims the polling interval and then writes. It may end later,
 * after a message or the server's answer, and then reports through AccountApplied. The check box,
 * alias and chime handlers return at once while mApply is populating, so that a fill does not
 * count as an edit.
 */
#include "FXInspectorAccountPane.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/FXPreferences.h"
#include "model/FXServerAddress.h"
#include "model/LeadingNumber.h"
#include "model/resources/FXSounds.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXLittleArrows.h"
#include "ui/chrome/FXPopupMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

namespace {

// The preference holds the aliases joined by commas, newest first. PopulateRecentAliases and
// SaveRecentAliases both rely on that form.
const QString kRecentAliases = QStringLiteral("RecentAliases");
constexpr int kRecentAliasCount = 5;

QString Text(const char* key) {
    return AppServices::LocalizedString(QLatin1String(key));
}

// The user's settings that the server keeps, as the settings command sends them.
struct ServerSettings {
    QString alias;
    bool emailForwarding = false;
    QString emailForwardingAddress;
    QString emailAddress;
    int lineUse = 0;
    QString phoneCardInfo;

    // The values are given by position, so their order must be that of the fields above. Several
    // fields share a type, and a swap among those would compile unnoticed.
    static ServerSettings Of(const FXUser& user) {
        return {user.Alias(),        user.EmailForwarding(), user.EmailForwardingAddress(),
                user.EmailAddress(), user.LineUse(),         user.PhoneCardInfo()};
    }
    // Puts back a copy taken with Of: WriteAccountEdits uses it when the server refuses the new
    // settings.
    void Into(FXUser& user) const {
        user.SetAlias(alias);
        user.SetEmailForwarding(emailForwarding);
        user.SetEmailForwardingAddress(emailForwardingAddress);
        user.SetEmailAddress(emailAddress);
        user.SetLineUse(lineUse);
        user.SetPhoneCardInfo(phoneCardInfo);
    }
};

// The order is that of the rows in the privileges list. FillAccount's array of values follows the
// same order, and its kGroupRow is the index of the user group's key here, 10. A new key needs its
// place in both and a change of the row count in Localize.
const char* const kPrivilegeKeys[] = {
    "InspectorAccountAdministratorAccessPrivilege",
    "InspectorAccountAutomaticLoginPrivilege",
    "InspectorAccountEmailForwardingPrivilege",
    "InspectorAccountUsernameAliasPrivilege",
    "InspectorAccountBroadcastFaxPrivilege",
    "InspectorAccountDDINumberPrivilege",
    "InspectorAccountEnforceGroupAsPublicPrivilege",
    "InspectorAccountViewAllFaxesPrivilege",
    "InspectorAccountPriorityFaxPrivilege",
    "InspectorAccountPrivateFaxPrivilege",
    "InspectorAccountUserGroupPrivilege",
    "InspectorAccountUserPrintingPrivilege",
    "InspectorAccountAllowLineChange",
    "InspectorAccountAllowPhoneCardChange",
};

// The chime's rows: the sound's key and its name, which the account stores.
const char* const kChimes[][2] = {
#define NV_CHIME_ROW(function, name, key) {key, name},
    NV_SOUNDS(NV_CHIME_ROW)
#undef NV_CHIME_ROW
};

// Rebuilds a popup's rows and selects its row again where that row still exists.
void Refill(FXPopupMenu* popup, const QList<QPair<QString, QString>>& rows) {
    // The selection is kept by index, since the texts change with the language. With row 1
    // selected and only one row in the new set, nothing is selected again here. A row without a
    // tag gets an invalid QVariant, not an empty text.
    const int selected = popup->ListIndex();
    popup->DeleteAllRows();
    for (const auto& [text, tag] : rows)
        popup->AddRow(text, tag.isEmpty() ? QVariant() : QVariant(tag));
    // A row that went with the language's rebuild is not selected in its place.
    if (selected >= 0 && selected < popup->RowCount())
        popup->SetListIndex(selected);
}

} // namespace

// A copy of what the controls held at the moment of applying. The steps that end later work on it,
// so they do not depend on what the pane shows by then.
struct FXInspectorAccountPane::AccountEdits {
    QString name;
    QString address;
    int port = 0;
    QString userName;
    bool rememberPassword = false;
    QString password;
    bool loginAutomatically = false;
    bool openIncomingOnLogin = false;
    bool showAllUsers = false;
    int defaultCoverPage = 0;
    int pollingInterval = 1;
    bool showNotifications = false;
    bool allOutgoingActivity = false;
    bool allIncomingActivity = false;
    bool notifyWindow = false;
    bool notifyAudible = false;
    QString chime;
    // The server's settings, each only where the user could change it.
    std::optional<QString> alias;
    std::optional<int> lineUse;
    std::optional<QString> phoneCardInfo;
    std::optional<bool> emailForwarding;
    std::optional<QString> emailForwardingAddress;
    std::optional<QString> emailAddress;
};

// With the account gone, an apply that ends late no longer matches mAccount, and AccountApplied
// ignores it.
void FXInspectorAccountPane::Clear() {
    mAccount.reset();
    mAliasModified = false;
}

// The account must not be null, and it needs its server and user, which FillAccount reads.
void FXInspectorAccountPane::SetAccount(const std::shared_ptr<FXAccount>& account) {
    mAccount = account;
    Show();
    FillAccount(*account);
    // The user's settings as the server holds them now; the held ones show meanwhile. A fetch
    // that another target overtook enabled nothing again.
    EnableAccountPages(!account->Online());
    if (!account->Online())
        return;
    // Both functions hold the account by shared pointer, so it outlives the fetch even when the
    // pane moves on to another one.
    Steps().Run([account] { FXAccountRequests(account).GetSettings(); },
                [this, account](std::exception_ptr failure) {
                    // Before the failure is raised, so that a failed fetch leaves the pages
                    // usable, still with the values held before.
                    EnableAccountPages(true);
                    FXWorker::Raise(failure);
                    // Keeps the second fill from being taken for the user's edits; it lasts to the
                    // end of this function.
                    const auto populating = mApply.Populate();
                    FillAccount(*account);
                });
}

void FXInspectorAccountPane::EnableAccountPages(bool enabled) {
    // The tabs stay, so that the user can look around while the settings come.
    QTabWidget* tabs = Tabs();
    // Whole pages are switched, not single controls. Qt keeps a control's own disabled state apart
    // from its parent's, so what FillAccount turned off stays off when the page comes back.
    for (int page = 0; page < tabs->count(); ++page)
        tabs->widget(page)->setEnabled(enabled);
}

// Sets values and enabled states from the account alone, so it can run again at any time. A
// setting whose privilege is lacking shows blank or unticked in many places, whatever the account
// holds.
void FXInspectorAccountPane::FillAccount(const FXAccount& account) {
    const FXServer& server = *account.Server();
    const FXUser& user = *account.User();
    const bool online = account.Online();
    // A setting kept on the server: only an administrator changes it, with its privilege.
    auto serverSetting = [&](bool privilege) {
        return online && user.Administrator() && privilege;
    };
    auto edit = [this](const char* name) {
        return Control<FXEditField>(name);
    };
    auto label = [this](const char* name) {
        return Control<QLabel>(name);
    };
    auto box = [this](const char* name) {
        return Control<QCheckBox>(name);
    };
    auto popup = [this](const char* name) {
        return Control<FXPopupMenu>(name);
    };

    // Account
    edit("AccountNameField")->SetText(account.Name());
    label("AccountServerField")->setText(server.Name());
    // Editable offline too: an address the client cannot reach is mended here.
    edit("AccountAddressField")->SetText(server.Address());
    edit("AccountPortField")->SetText(QString::number(server.Port()));
    edit("AccountUserNameField")->SetText(user.Name());
    auto* alias = Control<QComboBox>("AccountAliasField");
    label("InspectorAccountAliasLabel")->setEnabled(serverSetting(user.AllowAlias()));
    // The alias field can be blank although the user has an alias. That does no harm to the stored
    // one: the field is disabled in the same case, and ReadAccountEdits takes no alias from a
    // disabled field.
    alias->setEnabled(serverSetting(user.AllowAlias()));
    alias->setEditText(user.AllowAlias() ? user.Alias() : QString());
    box("InspectorAccountRememberPassword")->setChecked(account.RememberPassword());
    label("PasswordLabel")->setEnabled(account.RememberPassword());
    // The password field follows the check box here and again in the box's own handler; the two
    // must agree.
    edit("AccountPasswordField")->setEnabled(account.RememberPassword());
    edit("AccountPasswordField")->SetText(account.RememberPassword() ? user.Password() : QString());
    box("InspectorAccountLoginAutomatically")->setEnabled(user.AllowAutomaticLogin());
    box("InspectorAccountLoginAutomatically")
        ->setChecked(user.AllowAutomaticLogin() && account.LoginAutomatically());

    // Options
    popup("AccountLoginFolder")->SetListIndex(account.OpenIncomingOnLogin() ? 0 : 1);
    box("InspectorAccountShowFaxesForAllUsers")->setEnabled(user.AllowShowAllUsers());
    box("InspectorAccountShowFaxesForAllUsers")
        ->setChecked(user.AllowShowAllUsers() && account.ShowAllUsersSetting());
    FXPopupMenu* cover = popup("AccountDefaultCoverPage");
    // Row 0 is none and the server's pages follow from row 1, so the stored number is the row
    // itself. With three pages there are rows 0 to 3, and a stored 2 means the second page.
    cover->DeleteAllRows();
    cover->AddRow(Text("InspectorAccountCoverPageNone"));
    for (const std::shared_ptr<FXCoverPage>& page : server.CoverPages())
        cover->AddRow(page->Name());
    // A cover page the server no longer offers is none.
    const int coverPage = account.DefaultCoverPage();
    cover->SetListIndex(coverPage >= 0 && coverPage < cover->RowCount() ? coverPage : 0);
    const bool lineChange = serverSetting(user.AllowLineChange());
    label("InspectorAccountFaxLineLabel")->setEnabled(lineChange);
    FXPopupMenu* lines = popup("AccountFaxLine");
    lines->setEnabled(lineChange);
    // Built anew at each fill, as the server's lines can differ. The tag of a row is the line's
    // number, with 0 for the next available one.
    lines->DeleteAllRows();
    lines->AddRow(Text("InspectorAccountFaxLineNextAvailable"), 0);
    // Lines that cannot send get no row, but keep their number.
    for (int i = 0; i < server.FaxLines().size(); ++i) {
        const std::shared_ptr<FXFaxLine>& line = server.FaxLines()[i];
        if (!line->OutgoingEnabled())
            continue;
        // Row and line number part ways as soon as a line is left out. With three lines of which
        // the second cannot send, the tags are 0, 1 and 3, and a LineUse of 3 selects row 2.
        // Readers must therefore take the tag, never the row.
        lines->AddRow(line->FormatedName(i + 1), i + 1);
        if (user.LineUse() == i + 1)
            lines->SetListIndex(lines->RowCount() - 1);
    }
    // Reached with no selection when the user's line is 0 or has no row; next available is then
    // shown.
    if (lines->ListIndex() < 0)
        lines->SetListIndex(0);
    const bool phoneCard = serverSetting(user.AllowPhoneCardChange());
    label("InspectorAccountPhoneCardLabel")->setEnabled(phoneCard);
    auto* phoneCardField = Control<QLineEdit>("AccountPhoneCardField");
    phoneCardField->setEnabled(phoneCard);
    phoneCardField->setText(user.PhoneCardInfo());
    const QString activated = Text("InspectorAccountPrivilegeActivated");
    const QString deactivated = Text("InspectorAccountPrivilegeDeactivated");
    // In the order of kPrivilegeKeys. The false at index 10 only holds the place of the user
    // group, whose row gets a name below instead of a yes or no.
    const bool privileges[] = {user.Administrator(),
                               user.AllowAutomaticLogin(),
                               user.AllowEmailForwarding(),
                               user.AllowAlias(),
                               user.AllowBroadcast(),
                               user.DDI(),
                               user.EnforceGroup(),
                               user.AllowShowAllUsers(),
                               user.AllowUrgent(),
                               user.AllowPrivate(),
                               false,
                               user.Printing(),
                               user.AllowLineChange(),
                               user.AllowPhoneCardChange()};
    auto* list = Control<QTreeWidget>("AccountPrivilegesList");
    // Bounded by both the list and the array. The rows are made in Localize, so before its first
    // run this loop writes nothing.
    for (int row = 0; row < list->topLevelItemCount() && row < int(std::size(privileges)); ++row)
        list->topLevelItem(row)->setText(1, privileges[row] ? activated : deactivated);
    constexpr int kGroupRow = 10;
    // After the loop, which has put the deactivated text into this row. Of several groups the
    // first one's name is shown.
    if (list->topLevelItemCount() > kGroupRow)
        list->topLevelItem(kGroupRow)->setText(1, user.Groups().isEmpty() ? QString()
                                                                          : user.Groups().first()->Name());

    // Email
    const bool forwarding = serverSetting(user.AllowEmailForwarding());
    // The box and the user's own address need just the privilege; the forwarding address needs
    // forwarding to be on as well.
    box("InspectorAccountEnableForwarding")->setEnabled(forwarding);
    box("InspectorAccountEnableForwarding")
        ->setChecked(user.AllowEmailForwarding() && user.EmailForwarding());
    label("InspectorAccountForwardingEmailLabel")->setEnabled(forwarding && user.EmailForwarding());
    edit("AccountForwardingEmailField")->setEnabled(forwarding && user.EmailForwarding());
    edit("AccountForwardingEmailField")
        ->SetText(user.AllowEmailForwarding() ? user.EmailForwardingAddress() : QString());
    label("InspectorAccountEmailAddressLabel")->setEnabled(forwarding);
    edit("AccountEmailAddressField")->setEnabled(forwarding);
    edit("AccountEmailAddressField")->SetText(user.AllowEmailForwarding() ? user.EmailAddress() : QString());

    // Notification
    edit("AccountPollingIntervalField")->SetText(QString::number(account.PollingInterval()));
    const bool notifications = account.ShowNotifications();
    box("InspectorAccountActivityNotificationLabel")->setChecked(notifications);
    // The captions follow the account shown, not the last click.
    label("InspectorAccountNotificationOfLabel")->setEnabled(notifications);
    label("InspectorAccountNotificationMethodLabel")->setEnabled(notifications);
    // Both popups work alike: row 0 is the user's own activity, row 1 everybody's.
    const struct {
        const char* name;
        const char* allKey;
        bool all;
    } activities[] = {
        {"AccountOutgoingActivity", "InspectorAccountAllOutgoingActivity",
         account.NotifyOfAllOutgoingActivity()},
        {"AccountIncomingActivity", "InspectorAccountAllIncomingActivity",
         account.NotifyOfAllIncomingActivity()},
    };
    for (const auto& activity : activities) {
        FXPopupMenu* menu = popup(activity.name);
        // The second row exists only with the privilege to see all users. It is added or taken
        // away here because the account shown, and with it the privilege, can change without
        // Localize rebuilding the popup. When count and privilege already agree, neither branch
        // runs.
        if (menu->RowCount() == 1 && user.AllowShowAllUsers())
            menu->AddRow(Text(activity.allKey));
        else if (menu->RowCount() == 2 && !user.AllowShowAllUsers())
            menu->removeItem(1);
        // Without the privilege row 0 is chosen even if the account asks for all activity, since
        // row 1 is not there.
        menu->SetListIndex(user.AllowShowAllUsers() && activity.all ? 1 : 0);
        menu->setEnabled(notifications);
    }
    box("InspectorAccountMessageWindow")->setChecked(account.NotifyWindow());
    box("InspectorAccountMessageWindow")->setEnabled(notifications);
    box("InspectorAccountChime")->setChecked(account.NotifyAudible());
    box("InspectorAccountChime")->setEnabled(notifications);
    FXPopupMenu* chime = popup("AccountChime");
    // The stored sound is looked up by the row's tag without regard to case. A name that no row
    // has falls back to the first row.
    int chimeRow = 0;
    for (int row = 0; row < chime->RowCount(); ++row)
        if (chime->RowTag(row).toString().compare(account.Chime(), Qt::CaseInsensitive) == 0) {
            chimeRow = row;
            break;
        }
    chime->SetListIndex(chimeRow);
    // Two conditions: a chime can be picked only while notifications are shown and the audible one
    // is on.
    chime->setEnabled(notifications && account.NotifyAudible());
}

// Ties the controls to their handlers and offers the recent aliases. The handlers use mApply and
// mAccount at the time they run, so one round of connections serves whichever account is shown
// later.
void FXInspectorAccountPane::ConnectAccountHandlers() {
    Connect(Control<QCheckBox>("InspectorAccountRememberPassword"), &QCheckBox::clicked,
            &FXInspectorAccountPane::InspectorAccountRememberPassword_Action);
    Connect(Control<QCheckBox>("InspectorAccountActivityNotificationLabel"), &QCheckBox::clicked,
            &FXInspectorAccountPane::InspectorAccountActivityNotificationLabel_Action);
    Connect(Control<QCheckBox>("InspectorAccountChime"), &QCheckBox::clicked,
            &FXInspectorAccountPane::InspectorAccountChime_Action);
    Connect(Control<QCheckBox>("InspectorAccountEnableForwarding"), &QCheckBox::clicked,
            &FXInspectorAccountPane::InspectorAccountEnableForwarding_Action);
    Connect(Control<FXPopupMenu>("AccountChime"), &FXPopupMenu::Change,
            &FXInspectorAccountPane::AccountChime_Change);
    // Qt sends this signal for changes made by code too, not just for typing. Its handler
    // therefore asks whether a fill is running, and PopulateRecentAliases blocks the signal.
    Connect(Control<QComboBox>("AccountAliasField"), &QComboBox::currentTextChanged,
            &FXInspectorAccountPane::AccountAliasField_TextChanged);
    // Only a positive interval counts as an edit: the field's own handler takes the place of
    // the one every entry control has.
    auto* polling = Control<FXEditField>("AccountPollingIntervalField");
    // Cuts the connections from this one signal of this one field to the window. It has to stand
    // before the field's own connection, which it could otherwise cut as well.
    QObject::disconnect(polling, &FXEditField::TextChange, &Window(), nullptr);
    Connect(polling, &FXEditField::TextChange,
            &FXInspectorAccountPane::AccountPollingIntervalField_TextChange);
    auto* arrows = Control<FXLittleArrows>("LittleArrows1");
    Connect(arrows, &FXLittleArrows::Up, &FXInspectorAccountPane::LittleArrows1_Up);
    Connect(arrows, &FXLittleArrows::Down, &FXInspectorAccountPane::LittleArrows1_Down);
    // The aliases are offered from the start, for every account alike.
    PopulateRecentAliases();
}

void FXInspectorAccountPane::InspectorAccountRememberPassword_Action() {
    if (mApply.Populating())
        return;
    // Marks the pane as changed before the password field is touched, so the edit is noted
    // whichever way the box went.
    mApply.Edited();
    const bool remember = Control<QCheckBox>("InspectorAccountRememberPassword")->isChecked();
    auto* field = Control<FXEditField>("AccountPasswordField");
    Control<QLabel>("PasswordLabel")->setEnabled(remember);
    field->setEnabled(remember);
    // A password is kept only while it is to be remembered.
    if (!remember)
        field->SetText(QString());
}

void FXInspectorAccountPane::InspectorAccountActivityNotificationLabel_Action() {
    if (mApply.Populating())
        return;
    const bool shown = Control<QCheckBox>("InspectorAccountActivityNotificationLabel")->isChecked();
    // Labels, popups and boxes alike are fetched as plain widgets, since just their enabled state
    // is set.
    for (const char* name : {"InspectorAccountNotificationOfLabel", "AccountOutgoingActivity",
                             "AccountIncomingActivity", "InspectorAccountNotificationMethodLabel",
                             "InspectorAccountMessageWindow", "InspectorAccountChime", "AccountChime"})
        Control<QWidget>(name)->setEnabled(shown);
    mApply.Edited();
}

void FXInspectorAccountPane::InspectorAccountChime_Action() {
    if (mApply.Populating())
        return;
    Control<FXPopupMenu>("AccountChime")
        ->setEnabled(Control<QCheckBox>("InspectorAccountChime")->isChecked());
    mApply.Edited();
}

void FXInspectorAccountPane::InspectorAccountEnableForwarding_Action() {
    if (mApply.Populating())
        return;
    mApply.Edited();
    // The privilege is not asked again: without it FillAccount leaves the box disabled, so no
    // click arrives here.
    const bool forwarding = Control<QCheckBox>("InspectorAccountEnableForwarding")->isChecked();
    Control<QLabel>("InspectorAccountForwardingEmailLabel")->setEnabled(forwarding);
    Control<FXEditField>("AccountForwardingEmailField")->setEnabled(forwarding);
}

void FXInspectorAccountPane::AccountChime_Change() {
    if (mApply.Populating() || !mAccount)
        return;
    mApply.Edited();
    // A preview: the account's own chime changes only on Apply.
    auto* chime = Control<FXPopupMenu>("AccountChime");
    // The tag is the sound's name, as the account stores it, so the preview does not depend on the
    // language of the row's text.
    if (chime->ListIndex() >= 0)
        mAccount->PlayChime(chime->RowTag(chime->ListIndex()).toString());
}

void FXInspectorAccountPane::AccountAliasField_TextChanged() {
    if (mApply.Populating())
        return;
    // Kept apart from the general edit mark: it lets SaveRecentAliases tell an alias that the user
    // entered from one that a fill put there.
    mAliasModified = true;
    mApply.Edited();
}

void FXInspectorAccountPane::AccountPollingIntervalField_TextChange() {
    // While the text gives no positive number, as in the middle of retyping it, neither the edit
    // mark nor the minutes caption changes.
    const int minutes = LeadingNumber::Integer(Control<FXEditField>("AccountPollingIntervalField")->Text());
    if (minutes <= 0)
        return;
    mApply.Edited();
    Control<QLabel>("AccountMinutesLabel")
        ->setText(Text(minutes == 1 ? "InspectorAccountMinute" : "InspectorAccountMinutes"));
}

void FXInspectorAccountPane::LittleArrows1_Up() {
    auto* field = Control<FXEditField>("AccountPollingIntervalField");
    // One more than the field shows, held within the server's limit. With an inactivity limit of
    // 10 the field stops at 9: the next step gives 10, which is brought back to 9.
    field->SetText(QString::number(RestrictPollingInterval(LeadingNumber::Integer(field->Text()) + 1)));
}

void FXInspectorAccountPane::LittleArrows1_Down() {
    auto* field = Control<FXEditField>("AccountPollingIntervalField");
    const int minutes = LeadingNumber::Integer(field->Text());
    // Stops at 1 and needs no upper bound, since it only goes down. A typed 30 becomes 29 even
    // under a limit of 10; such a value is trimmed when the edits are applied.
    if (minutes > 1)
        field->SetText(QString::number(minutes - 1));
}

// Brings an interval down to one minute under the server's inactivity limit and up to at least 1.
// With a limit of 15, 20 becomes 14 and 5 stays 5. The limit counts only for an online account
// whose server has it enabled; otherwise just the lower bound holds.
int FXInspectorAccountPane::RestrictPollingInterval(int interval, bool* limited) const {
    int minutes = interval;
    if (mAccount && mAccount->Online() && mAccount->Server() && mAccount->Server()->InactivityLimitEnabled())
        minutes = std::min(minutes, mAccount->Server()->InactivityLimitMinutes() - 1);
    // Last, so that a limit of a minute or less still gives an interval the account can poll at.
    minutes = std::max(minutes, 1);
    // Reports a shortening only. An interval of 0 raised to 1 is not limited (1 < 0 is false), and
    // 5 under a limit of 1 is (1 < 5), so the caller explains itself only when the user gets less
    // than was typed.
    if (limited)
        *limited = minutes < interval;
    return minutes;
}

void FXInspectorAccountPane::PopulateRecentAliases() {
    try {
        const FXPreferences* preferences = AppServices::Preferences();
        if (!preferences)
            return;
        auto* alias = Control<QComboBox>("AccountAliasField");
        // The user's text stays, and its change is no edit.
        const QSignalBlocker quiet(alias);
        // Taken before clear(), which empties the edit text of the box along with its items.
        const QString text = alias->currentText();
        alias->clear();
        alias->addItems(
            preferences->StringSetting(kRecentAliases).split(QLatin1Char(','), Qt::SkipEmptyParts));
        // Filling an empty combo box can select its first item and put that into the field. The
        // selection is dropped and the user's text put back last.
        alias->setCurrentIndex(-1);
        alias->setEditText(text);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXInspectorWindow.PopulateRecentAliases"));
    }
}

void FXInspectorAccountPane::SaveRecentAliases() {
    try {
        // An alias that merely came with the account is not remembered.
        if (!mAliasModified)
            return;
        const QString alias = Control<QComboBox>("AccountAliasField")->currentText();
        FXPreferences* preferences = AppServices::Preferences();
        if (alias.isEmpty() || !preferences)
            return;
        QStringList aliases =
            preferences->StringSetting(kRecentAliases).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // A known alias, in any case of letters, keeps its place: the list is ordered by first
        // entry, not by last use.
        if (aliases.contains(alias, Qt::CaseInsensitive))
            return;
        // Newest first, and the oldest falls off the end: with a, b, c, d, e stored, a new f gives
        // f, a, b, c, d.
        aliases.prepend(alias);
        preferences->SetSetting(kRecentAliases, aliases.mid(0, kRecentAliasCount).join(QLatin1Char(',')));
        mAliasModified = false;
        // After the preference is written, since the popup is filled from there.
        PopulateRecentAliases();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXInspectorWindow.SaveRecentAliases"));
    }
}

// Checks what the account cannot do without, before anything is written. One problem is told at a
// time, the name's first, and a refusal returns false with the fields as the user left them.
bool FXInspectorAccountPane::AcceptAccountEdits() {
    const QString name = Control<FXEditField>("AccountNameField")->Text();
    const QString address = Control<FXEditField>("AccountAddressField")->Text();
    const int port = LeadingNumber::Integer(Control<FXEditField>("AccountPortField")->Text());
    const QString userName = Control<FXEditField>("AccountUserNameField")->Text();
    QString problem;
    // Accounts are told apart by name in the lists and the accounts file.
    if (name.trimmed().isEmpty()) {
        problem = AppServices::LocalizedString(QStringLiteral("NewAccountNameEmpty"));
    } else {
        const QList<std::shared_ptr<FXAccount>> accounts = mSession.Accounts().Accounts();
        // The account being edited is passed over, so keeping its name, or changing only the case
        // of its letters, is no clash.
        if (std::any_of(accounts.begin(), accounts.end(), [&](const std::shared_ptr<FXAccount>& other) {
                return other && other != mAccount && other->Name().compare(name, Qt::CaseInsensitive) == 0;
            }))
            problem = AppServices::LocalizedString(QStringLiteral("NewAccountNameTaken"), {name});
    }
    // The host is taken out of the address first, so that an address without a host part is
    // refused too. Ports 1 and 65535 pass, 0 and 65536 do not.
    if (problem.isEmpty() && (FXServerAddress(address).Host().trimmed().isEmpty() || port < 1 ||
                              port > 65535 || userName.trimmed().isEmpty()))
        problem = AppServices::LocalizedString(QStringLiteral("InspectorAccountServerInvalid"));
    if (problem.isEmpty())
        return true;
    mApply.CautionRefusal(problem);
    return false;
}

// Reads the controls without changing anything; mAccount and its user must be there. The values
// come as they stand in the fields: the interval is narrowed later, by ApplyAccountChanges.
FXInspectorAccountPane::AccountEdits FXInspectorAccountPane::ReadAccountEdits() const {
    auto text = [this](const char* name) {
        return Control<FXEditField>(name)->Text();
    };
    auto ticked = [this](const char* name) {
        return Control<QCheckBox>(name)->isChecked();
    };
    auto row = [this](const char* name) {
        return Control<FXPopupMenu>(name)->ListIndex();
    };
    // What the pane let the user change; the server takes it only from an administrator online.
    const bool sent = mAccount->Online() && mAccount->User()->Administrator();
    // The control and its parents below the tab widget must be enabled. A disabled window around
    // the tabs does not count against a setting, but a page that EnableAccountPages turned off
    // does. What fails this stays unset in the edits and is not written.
    auto changeable = [this, sent](const char* name) {
        return sent && Control<QWidget>(name)->isEnabledTo(Tabs());
    };
    AccountEdits edits;
    edits.name = text("AccountNameField");
    edits.address = text("AccountAddressField");
    edits.port = LeadingNumber::Integer(text("AccountPortField"));
    edits.userName = text("AccountUserNameField");
    edits.rememberPassword = ticked("InspectorAccountRememberPassword");
    edits.password = text("AccountPasswordField");
    edits.loginAutomatically = ticked("InspectorAccountLoginAutomatically");
    // Row 0 is the incoming queue and row 1 the outgoing one, in the order that Localize fills in.
    edits.openIncomingOnLogin = row("AccountLoginFolder") == 0;
    edits.showAllUsers = ticked("InspectorAccountShowFaxesForAllUsers");
    // No selection is -1 and becomes 0, the row for no cover page.
    edits.defaultCoverPage = std::max(row("AccountDefaultCoverPage"), 0);
    edits.pollingInterval = LeadingNumber::Integer(text("AccountPollingIntervalField"));
    edits.showNotifications = ticked("InspectorAccountActivityNotificationLabel");
    edits.allOutgoingActivity = row("AccountOutgoingActivity") == 1;
    edits.allIncomingActivity = row("AccountIncomingActivity") == 1;
    edits.notifyWindow = ticked("InspectorAccountMessageWindow");
    edits.notifyAudible = ticked("InspectorAccountChime");
    auto* chime = Control<FXPopupMenu>("AccountChime");
    // A sound is named only while the chime is ticked; otherwise the name stays empty.
    if (edits.notifyAudible && chime->ListIndex() >= 0)
        edits.chime = chime->RowTag(chime->ListIndex()).toString();
    if (changeable("AccountAliasField"))
        edits.alias = Control<QComboBox>("AccountAliasField")->currentText();
    if (changeable("AccountFaxLine")) {
        auto* lines = Control<FXPopupMenu>("AccountFaxLine");
        // The tag, not the row, is the line's number, because lines that cannot send have no row.
        // No selection counts as 0, the next available line.
        edits.lineUse = lines->ListIndex() >= 0 ? lines->RowTag(lines->ListIndex()).toInt() : 0;
    }
    if (changeable("AccountPhoneCardField"))
        edits.phoneCardInfo = Control<QLineEdit>("AccountPhoneCardField")->text();
    // The box's state decides for both values. The address field is disabled when the box is
    // unticked, yet its text still goes along, so turning forwarding off does not lose the
    // address.
    if (changeable("InspectorAccountEnableForwarding")) {
        edits.emailForwarding = ticked("InspectorAccountEnableForwarding");
        edits.emailForwardingAddress = text("AccountForwardingEmailField");
    }
    if (changeable("AccountEmailAddressField"))
        edits.emailAddress = text("AccountEmailAddressField");
    return edits;
}

// Returns true only when the edits are written in full on return. False means a refusal, or an end
// still to come: after the message about the interval, or after the server's answer. In the latter
// cases AccountApplied reports the end.
bool FXInspectorAccountPane::ApplyAccountChanges() {
    try {
        if (!AcceptAccountEdits())
            return false;
        // After the check, so that refused edits add nothing to the recent aliases. It may refill
        // the alias box, but the text stays in place for the reading that follows.
        SaveRecentAliases();
        AccountEdits edits = ReadAccountEdits();
        bool limited = false;
        const int typed = edits.pollingInterval;
        edits.pollingInterval = RestrictPollingInterval(typed, &limited);
        {
            // The block ends the populating state right after the field shows the trimmed value,
            // which is not an edit of the user's.
            const auto populating = mApply.Populate();
            Control<FXEditField>("AccountPollingIntervalField")
                ->SetText(QString::number(edits.pollingInterval));
        }
        // A copy, because mAccount may point to another account by the time the message is
        // answered or the server replies.
        const std::shared_ptr<FXAccount> account = mAccount;
        if (!limited)
            return WriteAccountEdits(account, edits);
        // The rest follows once the user has read why the interval is shorter.
        FXQuestion message;
        message.message =
            AppServices::LocalizedString(QStringLiteral("LoginChangingPollingInterval"),
                                         {account->Name(), QString::number(edits.pollingInterval)});
        message.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
        // Held while the message is up. The matching Release is the first thing in the answer's
        // function, so it happens for every answer, a closed message included.
        Steps().Hold();
        FXSessionPrompts::AskWithin(message, &Window(), [this, account, edits](FXQuestion::Answer answer) {
            Steps().Release();
            // A message closed without its OK (the window went) applies nothing: the edits stay.
            if (answer != FXQuestion::Answer::Action)
                return;
            FXWindow::Guard([&] {
                try {
                    // True means that nothing is left to wait for, so the end is reported here. On
                    // false the server's answer is still out, and its own function reports.
                    if (WriteAccountEdits(account, edits))
                        AccountApplied(account);
                } catch (...) {
                    ExceptionExtensions::CascadeAs(QStringLiteral("FXInspectorWindow.ApplyAccountChanges"));
                }
            });
        });
        // Nothing is written yet at this point; the caller must not treat the apply as done.
        return false;
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXInspectorWindow.ApplyAccountChanges"));
    }
}

// Writes the edits into the account's objects, then has them stored, by way of the server for an
// administrator online. True means finished; false means that the server's answer will finish it.
bool FXInspectorAccountPane::WriteAccountEdits(const std::shared_ptr<FXAccount>& account,
                                               const AccountEdits& edits) {
    FXServer& server = *account->Server();
    FXUser& user = *account->User();
    // Read before the setters below overwrite them. They go into the former credentials only if
    // none are noted yet: after two unsaved moves, from A to B and from B to C, the password is
    // still looked for under A.
    const QString formerAddress = server.Address();
    const QString formerUser = user.Name();
    account->SetName(edits.name);
    server.SetAddress(edits.address);
    server.SetPort(edits.port);
    // After both address and port are set, so that the URL is made from the new pair.
    server.MakeURL();
    user.SetName(edits.userName);
    // The remembered password moves with the next save; a move not yet saved keeps its origin.
    if ((formerAddress != edits.address || formerUser != edits.userName) &&
        account->FormerCredentialAddress().isEmpty())
        account->SetFormerCredentials(formerAddress, formerUser);
    // Taken before the first of the server's settings changes. It covers just those settings, so a
    // refusal puts them back and leaves the name, address and local options as edited.
    const ServerSettings held = ServerSettings::Of(user);
    if (edits.alias)
        user.SetAlias(*edits.alias);
    account->SetRememberPassword(edits.rememberPassword);
    user.SetPassword(edits.password);
    account->SetLoginAutomatically(edits.loginAutomatically);
    account->SetOpenIncomingOnLogin(edits.openIncomingOnLogin);
    account->SetShowAllUsersSetting(edits.showAllUsers);
    account->SetDefaultCoverPage(edits.defaultCoverPage);
    if (edits.lineUse)
        user.SetLineUse(*edits.lineUse);
    if (edits.phoneCardInfo)
        user.SetPhoneCardInfo(*edits.phoneCardInfo);
    if (edits.emailForwarding)
        user.SetEmailForwarding(*edits.emailForwarding);
    if (edits.emailForwardingAddress)
        user.SetEmailForwardingAddress(*edits.emailForwardingAddress);
    if (edits.emailAddress)
        user.SetEmailAddress(*edits.emailAddress);
    account->SetPollingInterval(edits.pollingInterval);
    account->SetShowNotifications(edits.showNotifications);
    account->SetNotifyOfAllOutgoingActivity(edits.allOutgoingActivity);
    account->SetNotifyOfAllIncomingActivity(edits.allIncomingActivity);
    account->SetNotifyWindow(edits.notifyWindow);
    account->SetNotifyAudible(edits.notifyAudible);
    account->SetChime(edits.chime);
    FXAccountRegistry& registry = mSession.Accounts();
    // Offline, or without administrator rights, there is nothing to send. The optional edits are
    // unset in this case, so only the account's own values have changed, and the registry is told
    // at once.
    if (!(account->Online() && user.Administrator())) {
        registry.AccountChanged(account);
        return true;
    }
    // The server first: the file then holds what the server took.
    Steps().Hold();
    Steps().Run([account] { FXAccountRequests(account).SetSettings(); },
                [this, account, held](std::exception_ptr refusal) {
                    // Ahead of anything that can throw, so that a refusal does not leave the steps
                    // held.
                    Steps().Release();
                    try {
                        // Undone before the registry hears of the change, so that it is not given
                        // settings that the server refused.
                        if (refusal)
                            held.Into(*account->User());
                        // Told on a refusal as well, since the local edits stand either way. The
                        // refusal is raised only afterwards, and then AccountApplied is not
                        // reached.
                        mSession.Accounts().AccountChanged(account);
                        FXWorker::Raise(refusal);
                        AccountApplied(account);
                    } catch (...) {
                        ExceptionExtensions::CascadeAs(
                            QStringLiteral("FXInspectorWindow.ApplyAccountChanges"));
                    }
                });
    // The request is still under way; its function above ends the apply.
    return false;
}

void FXInspectorAccountPane::AccountApplied(const std::shared_ptr<FXAccount>& account) {
    // The pane has turned to another account, or to none, in the meantime: its edits are not the
    // ones that were applied.
    if (mAccount != account)
        return;
    mApply.LateApplyEnded();
}

// Sets the texts again in the current language and keeps the selections. It works without an
// account too, and its first run creates the rows of the privileges list that FillAccount later
// gives values.
void FXInspectorAccountPane::Localize() {
    if (mAccount)
        Control<QLabel>("AccountMinutesLabel")
            ->setText(Text(mAccount->PollingInterval() == 1 ? "InspectorAccountMinute"
                                                            : "InspectorAccountMinutes"));
    // False without an account: each activity popup then has just the row for the user's own
    // activity, and FillAccount adds the second one where the privilege is there.
    const bool allUsers = mAccount && mAccount->User() && mAccount->User()->AllowShowAllUsers();
    QList<QPair<QString, QString>> outgoing{{Text("InspectorAccountMyOutgoingActivity"), {}}};
    QList<QPair<QString, QString>> incoming{{Text("InspectorAccountMyIncomingActivity"), {}}};
    if (allUsers) {
        outgoing.append({Text("InspectorAccountAllOutgoingActivity"), {}});
        incoming.append({Text("InspectorAccountAllIncomingActivity"), {}});
    }
    Refill(Control<FXPopupMenu>("AccountOutgoingActivity"), outgoing);
    Refill(Control<FXPopupMenu>("AccountIncomingActivity"), incoming);
    QList<QPair<QString, QString>> chimes;
    // A sound with an empty key has no text to show and gets no row. The tag is the sound's name,
    // which stays the same in every language.
    for (const auto& chime : kChimes)
        if (*chime[0])
            chimes.append({Text(chime[0]), QLatin1String(chime[1])});
    Refill(Control<FXPopupMenu>("AccountChime"), chimes);
    Refill(Control<FXPopupMenu>("AccountLoginFolder"),
           {{Text("InspectorAccountIncomingQueue"), {}}, {Text("InspectorAccountOutgoingQueue"), {}}});

    auto* cover = Control<FXPopupMenu>("AccountDefaultCoverPage");
    // Only row 0 is text of the client's own; the rows below are names from the server and stay.
    // The selection is read first, as taking out row 0 can shift it, and set again once the row is
    // back.
    const int coverSelected = cover->ListIndex();
    if (cover->RowCount() > 0)
        cover->removeItem(0);
    cover->insertItem(0, Text("InspectorAccountCoverPageNone"));
    if (coverSelected >= 0 && coverSelected < cover->RowCount())
        cover->SetListIndex(coverSelected);

    auto* privileges = Control<QTreeWidget>("AccountPrivilegesList");
    privileges->setHeaderLabels(
        {Text("InspectorAccountPrivilegeColumn"), Text("InspectorAccountPrivilegeValueColumn")});
    // Created once; later runs only rewrite the first column, so the values that FillAccount put
    // into the second one survive a change of language. The 14 is the number of entries in
    // kPrivilegeKeys.
    if (privileges->topLevelItemCount() == 0)
        for (int row = 0; row < 14; ++row)
            privileges->addTopLevelItem(new QTreeWidgetItem(privileges));
    for (int row = 0; row < 14; ++row)
        privileges->topLevelItem(row)->setText(0, Text(kPrivilegeKeys[row]));
}
