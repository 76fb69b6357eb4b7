#pragma once

#include "FXInspectorSteps.h"
#include "platform/PlatformExceptions.h"
#include "ui/base/FXWindow.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class FXAccount;
class FXContact;
class FXContactGroup;
class FXIncomingFax;
class FXLocalIncomingFolder;
class FXObject;
class FXOutgoingFax;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

// The one floating window that shows the properties of the object selected in the main window
// or a composer, on one of six stacked tab panels, and writes the user's edits back on Apply.
// It is created hidden on first use and only hidden by a close, so that its panels keep their
// tabs for the whole run.
class FXInspectorWindow : public FXWindow {
    Q_OBJECT

public:
    // The panels, in the order they are created.
    enum Panel {
        kAccountPanel,
        kOutgoingFaxPanel,
        kContactPanel,
        kGroupPanel,
        kFolderPanel,
        kIncomingFaxPanel
    };

    // The one inspector, created hidden and opened on the first call.
    static FXInspectorWindow* Instance();
    // The inspector if it was made; asking for it never makes it.
    static FXInspectorWindow* Existing();
    // The quit's end: an inspector with edits pending drops them, saying so in the log.
    static void DropPendingEdits();

    ~FXInspectorWindow() override;

    // Shows the object; the account goes with a contact of its server's address book. A new
    // target drops the edits not applied. While the steps are held it waits, and only the
    // newest change is made when they are released.
    void SetTarget(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXObject>& target);
    std::shared_ptr<FXObject> Target() const { return mTarget; }
    // The panes' server steps, numbered by the target changes.
    FXInspectorSteps& Steps() { return *mSteps; }
    // Shows the window with the selection of the front window as its target.
    void Show();
    // Hides the window; with edits pending the user is asked first whether to apply them.
    void Hide();

    // The controls by name, typed as their kind; a name of another kind raises.
    template <class T> T* Control(const QString& name) const {
        auto* control = qobject_cast<T*>(FindControl(name));
        if (!control)
            throw NilObjectException(
                QStringLiteral("The inspector has no control %1 of that kind").arg(name));
        return control;
    }
    QLabel* InspectorNoProperties() const { return mNoProperties; }
    QPushButton* InspectorApply() const { return mApply; }
    QToolButton* SymbolHelpButton() const { return mHelpButton; }
    QTabWidget* Tabs(Panel panel) const { return mPanels.at(panel); }
    // The panel that shows, or -1 for the "No properties" label.
    int ShownPanel() const;

    // The shown object by its kind; at most one is set.
    std::shared_ptr<FXAccount> Account() const { return mAccount; }
    std::shared_ptr<FXContact> Contact() const { return mContact; }
    std::shared_ptr<FXAccount> ContactAccount() const { return mContactAccount; }
    std::shared_ptr<FXOutgoingFax> OutgoingFax() const { return mOutgoingFax; }
    std::shared_ptr<FXIncomingFax> IncomingFax() const { return mIncomingFax; }
    std::shared_ptr<FXContactGroup> Group() const { return mGroup; }
    std::shared_ptr<FXLocalIncomingFolder> Folder() const { return mFolder; }
    bool Populating() const { return mPopulating; }
    QString HelpPath() const { return ContextualHelpPath(); }

    void Localize() override;

    void InspectorApply_Action();
    void SymbolHelpButton_Action();
    void AccountTabs_Change();
    void OutgoingFaxTabs_Change();
    void ContactTabs_Change();
    void GroupTabs_Change();
    void FolderTabs_Change();
    void IncomingFaxTabs_Change();

protected:
    bool CancelClose(bool appQuitting) override;
    bool CanHide() override { return true; }
    void Open() override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FXInspectorWindow();

    void Layout();
    void AddShortcuts();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void _CreateControls3();
    void _CreateControls4();
    // Creates the controls of the table's rows from first up to last, in order.
    void CreateRows(int first, int last);
    QWidget* FindControl(const QString& name) const;
    void ConnectEditHandlers();

    // The open step, once: panels stacked, size and place set.
    void OpenOnce();
    void ChangeTarget(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXObject>& target);
    // Held steps leave nothing to edit or apply meanwhile.
    void HoldChanged(bool held);
    void SetTitle(const std::shared_ptr<FXObject>& target);
    void ShowPanel(int panel);

    void ShowNoProperties();
    // A server contact whose entry is gone: no properties, no target, nothing to apply.
    void ContactGone();

    // Hands the edits to the shown panel's apply; true when they were applied. A pane that
    // waits for the server or the user answers false and calls LateApplyEnded once its edits
    // stand; afterLateApply then runs (a close that waited for the apply goes on).
    bool ApplyChanges(std::function<void()> afterLateApply = {});
    void LateApplyEnded();
    void EnableApplyButton();
    void Edited();
    void AskToApply(bool appQuitting);

    void SetContextualHelp();
    // Rebuilds a popup's rows and selects its row again where that row still exists.
    void Refill(const QString& popupName, const QList<QPair<QString, QString>>& rows);

    QLabel* mNoProperties = nullptr;
    QPushButton* mApply = nullptr;
    QToolButton* mHelpButton = nullptr;
    QList<QTabWidget*> mPanels;
    QList<QWidget*> mCreated;
    std::unique_ptr<FXInspectorSteps> mSteps;
    // Apply's state when the steps were held, given back at their release.
    bool mApplyBeforeHold = false;

    std::shared_ptr<FXObject> mTarget;
    // The object and account last handed, before a grouped contact gives way to its contact.
    std::shared_ptr<FXObject> mHanded;
    std::shared_ptr<FXAccount> mHandedAccount;
    bool mPopulating = false;
    bool mOpened = false;
    // Set while the window places itself, whose moves are not the user's.
    bool mPlacing = false;
    bool mAskingToApply = false;
    std::function<void()> mAfterLateApply;

    // The panes, one source file each. Set... fills its panel from the object as held; each
    // Apply... answers whether the shown object took the edits (when not, the user has been
    // told); Connect...Handlers, where a pane has handlers of its own, connects them once.

    // Account pane
    void SetAccount(const std::shared_ptr<FXAccount>& account);
    bool ApplyAccountChanges();
    void ConnectAccountHandlers();
    std::shared_ptr<FXAccount> mAccount;
    bool mAliasModified = false;
    // The pane's values as Apply reads them; a setting the user could not change is not read.
    struct AccountEdits;
    // The account's values into the pane, with the enabled state of each control.
    void FillAccount(const FXAccount& account);
    // At least 1 and, for an online account whose server ends idle sessions, below that limit;
    // limited tells whether the limit lowered it.
    int RestrictPollingInterval(int interval, bool* limited = nullptr) const;
    void PopulateRecentAliases();
    void SaveRecentAliases();
    // A caution for what the account cannot take: the name, the server's address or port.
    bool AcceptAccountEdits();
    // A caution with an OK button for edits that cannot be applied; target changes wait until
    // it is read.
    void CautionRefusal(const QString& message);
    AccountEdits ReadAccountEdits() const;
    // Writes the edits into the account, sends the user's settings and saves; true when all is
    // done at once, false when the server's answer ends it.
    bool WriteAccountEdits(const std::shared_ptr<FXAccount>& account, const AccountEdits& edits);
    // The end of an apply that waited: the title again and Apply off, while the account shows.
    void AccountApplied(const std::shared_ptr<FXAccount>& account);
    // The controls of the pane that wait for the server's settings.
    void EnableAccountPages(bool enabled);
    void InspectorAccountRememberPassword_Action();
    void InspectorAccountActivityNotificationLabel_Action();
    void InspectorAccountChime_Action();
    void InspectorAccountEnableForwarding_Action();
    void AccountChime_Change();
    void AccountAliasField_TextChanged();
    void AccountPollingIntervalField_TextChange();
    void LittleArrows1_Up();
    void LittleArrows1_Down();

    // Outgoing fax pane
    void SetOutgoingFax(const std::shared_ptr<FXOutgoingFax>& fax);
    bool ApplyOutgoingFaxChanges();
    std::shared_ptr<FXOutgoingFax> mOutgoingFax;
    // Local faxes are shown read-only; asking, the entry controls wait for the server's details.
    void SetOutgoingFaxEditable(bool remote, bool asking);
    void FillOutgoingFax(const FXOutgoingFax& fax, const std::shared_ptr<FXAccount>& account);
    // The account of a fax of a server's queue; none for any other.
    static std::shared_ptr<FXAccount> QueueAccount(const FXObject& fax);
    // The fax panes' status colour of the server's status word, black for a word they do not know.
    static void ShowStatusColour(QLabel* label, const QString& status);
    static void SetBold(QLabel* label, bool bold);

    // Incoming fax pane
    void SetIncomingFax(const std::shared_ptr<FXIncomingFax>& fax);
    std::shared_ptr<FXIncomingFax> mIncomingFax;

    // Contact pane
    bool SetContact(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXContact>& contact);
    bool ApplyContactChanges();
    void ConnectContactHandlers();
    std::shared_ptr<FXContact> mContact;
    std::shared_ptr<FXAccount> mContactAccount;
    QString mCountry;
    // The pane's own steps: the fill from the contact as held, the editability of its controls,
    // a server contact read again, the end of a server change, and the edits kept in the contact
    // and the address book's file.
    void FillContact(bool editable);
    void SetContactEditable(bool editable);
    void ContactRefetched(const std::shared_ptr<FXContact>& contact, bool editable);
    void ServerContactApplied(const std::shared_ptr<FXAccount>& account,
                              const std::shared_ptr<FXContact>& contact,
                              const std::shared_ptr<FXContact>& copy, bool accepted,
                              std::exception_ptr failure);
    void StoreContact(const std::shared_ptr<FXContact>& contact, const std::shared_ptr<FXContact>& copy);
    void ContactFullNameField_LostFocus();
    void ContactLastNameField_LostFocus();
    void InspectorContactSmartDialing_Action();
    void ContactCountryButton_Action();

    // Group pane
    void SetGroup(const std::shared_ptr<FXContactGroup>& group);
    bool ApplyGroupChanges(bool warnDuplicate);
    std::shared_ptr<FXContactGroup> mGroup;

    // Folder pane
    void SetFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder);
    bool ApplyFolderChanges();
    std::shared_ptr<FXLocalIncomingFolder> mFolder;
};
