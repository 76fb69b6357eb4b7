#include "FXInspectorWindow.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/FXUser.h"
#include "model/addressbook/FXContact.h"
#include "model/resources/FXSounds.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXPopupMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QString Text(const char* key) {
    return AppServices::LocalizedString(QLatin1String(key));
}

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

// The help page of each panel's tabs, by panel.
const char* const kHelpKeys[][4] = {
    {"HelpInspectorAccountPath", "HelpInspectorAccountOptionsPath", "HelpInspectorAccountEmailPath",
     "HelpInspectorAccountNotificationPath"},
    {"HelpInspectorOutgoingFaxPath", "HelpInspectorOutgoingFaxOptionsPath", nullptr, nullptr},
    {"HelpInspectorContactPath", "HelpInspectorContactAddressPath", "HelpInspectorContactOtherPath", nullptr},
    {"HelpInspectorGroupPath", nullptr, nullptr, nullptr},
    {"HelpInspectorUserFolderPath", nullptr, nullptr, nullptr},
    {"HelpInspectorIncomingFaxPath", nullptr, nullptr, nullptr},
};

void SetTabCaptions(QTabWidget* tabs, std::initializer_list<const char*> keys) {
    int index = 0;
    for (const char* key : keys)
        tabs->setTabText(index++, Text(key));
}

void RefillCombo(QComboBox* combo, std::initializer_list<const char*> keys) {
    const QString text = combo->currentText();
    combo->clear();
    for (const char* key : keys)
        combo->addItem(Text(key));
    // The user's text stays; only the choices follow the language.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

} // namespace

void FXInspectorWindow::Refill(const QString& popupName, const QList<QPair<QString, QString>>& rows) {
    auto* popup = Control<FXPopupMenu>(popupName);
    const int selected = popup->ListIndex();
    popup->DeleteAllRows();
    for (const auto& [text, tag] : rows)
        popup->AddRow(text, tag.isEmpty() ? QVariant() : QVariant(tag));
    // A row that went with the language's rebuild is not selected in its place.
    if (selected >= 0 && selected < popup->RowCount())
        popup->SetListIndex(selected);
}

void FXInspectorWindow::Localize() {
    FXWindow::Localize();
    const QScopedValueRollback populating(mPopulating, true);
    SetTitle(mTarget);
    SetTabCaptions(mPanels[kAccountPanel], {"InspectorAccountTab", "InspectorAccountOptionsTab",
                                            "InspectorAccountEmailTab", "InspectorAccountNotificationTab"});
    if (mAccount)
        Control<QLabel>(QStringLiteral("AccountMinutesLabel"))
            ->setText(Text(mAccount->PollingInterval() == 1 ? "InspectorAccountMinute"
                                                            : "InspectorAccountMinutes"));
    const bool allUsers = mAccount && mAccount->User() && mAccount->User()->AllowShowAllUsers();
    QList<QPair<QString, QString>> outgoing{{Text("InspectorAccountMyOutgoingActivity"), {}}};
    QList<QPair<QString, QString>> incoming{{Text("InspectorAccountMyIncomingActivity"), {}}};
    if (allUsers) {
        outgoing.append({Text("InspectorAccountAllOutgoingActivity"), {}});
        incoming.append({Text("InspectorAccountAllIncomingActivity"), {}});
    }
    Refill(QStringLiteral("AccountOutgoingActivity"), outgoing);
    Refill(QStringLiteral("AccountIncomingActivity"), incoming);
    QList<QPair<QString, QString>> chimes;
    for (const auto& chime : kChimes)
        if (*chime[0])
            chimes.append({Text(chime[0]), QLatin1String(chime[1])});
    Refill(QStringLiteral("AccountChime"), chimes);
    Refill(QStringLiteral("AccountLoginFolder"),
           {{Text("InspectorAccountIncomingQueue"), {}}, {Text("InspectorAccountOutgoingQueue"), {}}});

    auto* cover = Control<FXPopupMenu>(QStringLiteral("AccountDefaultCoverPage"));
    const int coverSelected = cover->ListIndex();
    if (cover->RowCount() > 0)
        cover->removeItem(0);
    cover->insertItem(0, Text("InspectorAccountCoverPageNone"));
    if (coverSelected >= 0 && coverSelected < cover->RowCount())
        cover->SetListIndex(coverSelected);

    auto* privileges = Control<QTreeWidget>(QStringLiteral("AccountPrivilegesList"));
    privileges->setHeaderLabels(
        {Text("InspectorAccountPrivilegeColumn"), Text("InspectorAccountPrivilegeValueColumn")});
    if (privileges->topLevelItemCount() == 0)
        for (int row = 0; row < 14; ++row)
            privileges->addTopLevelItem(new QTreeWidgetItem(privileges));
    for (int row = 0; row < 14; ++row)
        privileges->topLevelItem(row)->setText(0, Text(kPrivilegeKeys[row]));

    SetTabCaptions(mPanels[kOutgoingFaxPanel], {"InspectorOutgoingFaxTab", "InspectorOutgoingFaxOptionsTab"});
    SetTabCaptions(mPanels[kIncomingFaxPanel], {"InspectorIncomingFaxTab"});
    SetTabCaptions(mPanels[kContactPanel],
                   {"InspectorContactTab", "InspectorContactAddressTab", "InspectorContactOtherTab"});
    if (mContact && mContact->Kind() == 1) {
        QStringList required{QStringLiteral("ContactFullNameField"), QStringLiteral("ContactFirstNameField"),
                             QStringLiteral("ContactLastNameField"), QStringLiteral("ContactFaxNumberField")};
        if (Control<QCheckBox>(QStringLiteral("InspectorContactSmartDialing"))->isChecked())
            required << QStringLiteral("ContactCountryCodeField");
        for (const QString& name : required)
            Control<FXEditField>(name)->SetDescription(Text("Required"));
    }
    RefillCombo(Control<QComboBox>(QStringLiteral("ContactSalutationField")),
                {"SalutationMister", "SalutationMisses", "SalutationMiss", "SalutationDoctor",
                 "SalutationDean", "SalutationProfessor"});
    Control<QToolButton>(QStringLiteral("ContactCountryButton"))->setText(QStringLiteral("..."));
    Control<QLabel>(QStringLiteral("ContactAreaCodeOpenParen"))->setText(QStringLiteral("("));
    Control<QLabel>(QStringLiteral("ContactAreaCodeCloseParen"))->setText(QStringLiteral(")"));
    RefillCombo(Control<QComboBox>(QStringLiteral("ContactCategoryField")),
                {"CategoryVendor", "CategorySupplier", "CategoryCustomer", "CategoryProspect",
                 "CategoryDistributor", "CategoryWholesaler"});
    SetTabCaptions(mPanels[kGroupPanel], {"InspectorGroupTab"});
    SetTabCaptions(mPanels[kFolderPanel], {"InspectorFolderTab"});
}

void FXInspectorWindow::SetContextualHelp() {
    int panel = -1;
    if (mAccount)
        panel = kAccountPanel;
    else if (mContact)
        panel = kContactPanel;
    else if (mGroup)
        panel = kGroupPanel;
    else if (mOutgoingFax)
        panel = kOutgoingFaxPanel;
    else if (mIncomingFax)
        panel = kIncomingFaxPanel;
    else if (mFolder)
        panel = kFolderPanel;
    QString path;
    if (panel >= 0) {
        const int tab = mPanels[panel]->currentIndex();
        if (tab >= 0 && tab < 4 && kHelpKeys[panel][tab])
            path = Text(kHelpKeys[panel][tab]);
    }
    SetContextualHelpPath(path);
    mHelpButton->setEnabled(!path.isEmpty());
}

void FXInspectorWindow::SymbolHelpButton_Action() {
    ShowContextualHelp();
}
