#pragma once

#include "FXInspectorApply.h"
#include "FXInspectorControls.h"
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
class FXInspectorAccountPane;
class FXInspectorContactPane;
class FXInspectorFolderPane;
class FXInspectorGroupPane;
class FXInspectorIncomingFaxPane;
class FXInspectorOutgoingFaxPane;
class FXInspectorPane;
class FXSessionContext;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

// The one floating window that shows the properties of the object selected in the main window
// or a composer, on one of six stacked tab panels, and writes the user's edits back on Apply.
// It is created hidden on first use and only hidden by a close, so that its panels keep their
// tabs for the whole run. The window is a shell: one controller per panel fills it and applies
// its edits, over the Apply and the server steps that they share.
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

    // The one inspector, created hidden and opened on the first call, for the session it
    // edits the accounts and folders of; later calls find it as it was made.
    static FXInspectorWindow* Instance(const FXSessionContext& session);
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
    FXInspectorSteps& Steps() { return mApply.Steps(); }
    // Shows the window with the selection of the front window as its target.
    void Show();
    // Hides the window; with edits pending the user is asked first whether to apply them.
    void Hide();

    // The controls by name, typed as their kind; a name of another kind raises.
    template <class T> T* Control(const QString& name) const { return mControls.Control<T>(name); }
    QLabel* InspectorNoProperties() const { return mNoProperties; }
    QPushButton* InspectorApply() const { return mApply.Button(); }
    QToolButton* SymbolHelpButton() const { return mHelpButton; }
    QTabWidget* Tabs(Panel panel) const { return mControls.Panel(panel); }
    // The panel that shows, or -1 for the "No properties" label.
    int ShownPanel() const { return mControls.ShownPanel(); }

    // The shown object by its kind; at most one is set.
    std::shared_ptr<FXAccount> Account() const;
    std::shared_ptr<FXContact> Contact() const;
    std::shared_ptr<FXAccount> ContactAccount() const;
    std::shared_ptr<FXOutgoingFax> OutgoingFax() const;
    std::shared_ptr<FXIncomingFax> IncomingFax() const;
    std::shared_ptr<FXContactGroup> Group() const;
    std::shared_ptr<FXLocalIncomingFolder> Folder() const;
    bool Populating() const { return mApply.Populating(); }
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
    explicit FXInspectorWindow(const FXSessionContext& session);

    void Layout();
    void AddShortcuts();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void _CreateControls3();
    void _CreateControls4();
    void ConnectEditHandlers();

    // The open step, once: panels stacked, size and place set.
    void OpenOnce();
    void ChangeTarget(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXObject>& target);
    // Held steps leave nothing to edit or apply meanwhile.
    void HoldChanged(bool held);
    void SetTitle(const std::shared_ptr<FXObject>& target);
    void ShowNoProperties();
    // A server contact whose entry is gone: no properties, no target, nothing to apply.
    void ContactGone();
    void AskToApply(bool appQuitting);
    void SetContextualHelp();

    FXInspectorControls mControls{*this};
    FXInspectorApply mApply;
    // The panes, in the order of the panels.
    std::unique_ptr<FXInspectorAccountPane> mAccountPane;
    std::unique_ptr<FXInspectorOutgoingFaxPane> mOutgoingFaxPane;
    std::unique_ptr<FXInspectorContactPane> mContactPane;
    std::unique_ptr<FXInspectorGroupPane> mGroupPane;
    std::unique_ptr<FXInspectorFolderPane> mFolderPane;
    std::unique_ptr<FXInspectorIncomingFaxPane> mIncomingFaxPane;
    QList<FXInspectorPane*> mPanes;

    QLabel* mNoProperties = nullptr;
    QToolButton* mHelpButton = nullptr;
    // Apply's state when the steps were held, given back at their release.
    bool mApplyBeforeHold = false;

    std::shared_ptr<FXObject> mTarget;
    // The object and account last handed, before a grouped contact gives way to its contact.
    std::shared_ptr<FXObject> mHanded;
    std::shared_ptr<FXAccount> mHandedAccount;
    bool mOpened = false;
    // Set while the window places itself, whose moves are not the user's.
    bool mPlacing = false;
    bool mAskingToApply = false;
};
