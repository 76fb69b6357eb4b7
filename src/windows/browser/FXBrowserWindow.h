#pragma once

#include "actions/FXBrowserTarget.h"
#include "ui/base/FXWindow.h"
#include "windows/viewer/FXViewerPrinter.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class FXAction;
class FXAddressBookController;
class FXAppIconController;
class FXPictureFlowController;
class FXPreviewFiles;
class FXPreviewPaneController;
class FXFolder;
class FXFolderController;
class FXIncomingQueueController;
class FXListBox;
class FXMenuItem;
class FXOutgoingQueueController;
class FXPendingFaxesFolderController;
class FXQueueRefresher;
class FXPictureFlow;
class FXPicturePane;
class FXPopupMenu;
class FXSearchField;
class FXSegmentedControl;
class FXSessionContext;
class FXSentFaxesFolderController;
class FXStatusBarController;
class FXToolbarButton;
class FXUserFolderController;
class QCheckBox;
class QTimer;
class QKeyEvent;
class SmartSplitter;

// The client's main window: the accounts with their queues and the local folders on the left,
// the selected folder's items on the right with a filter row above them, a preview below the
// folders, and the toolbar that runs the queue operations on the selection. There is one per
// run; closing it only hides it.
class FXBrowserWindow : public FXWindow, public FXBrowserTarget {
    Q_OBJECT

public:
    // The one main window, made on first use for the session.
    static FXBrowserWindow& Instance(const FXSessionContext& session);
    // Ends the main window's work and deletes it, if there is one: at quit, after it closed.
    static void Release();

    // Shows the accounts and folders of the session, which must outlive the window.
    explicit FXBrowserWindow(const FXSessionContext& session);
    ~FXBrowserWindow() override;

    // Shows and raises the window; the first time it also logs in the accounts marked to log in
    // automatically, or offers to make an account when there is none.
    void Show();
    // The application's count of unviewed faxes, shown after the title; empty for none.
    void ShowCountBadge(const QString& badge);
    QString CountBadge() const { return mCountBadge; }
    // Where the count of the selected account's unviewed faxes goes: the application's badge,
    // wired by the application that shows the window. Without one the count is dropped.
    void SetBadgeReceiver(std::function<void(int count)> receiver) { mBadgeReceiver = std::move(receiver); }
    // Asked at the first showing whether the start-up's automatic logins are still this
    // window's to run: another window of the client may have run them. Without one they are.
    void SetAutomaticLoginsClaim(std::function<bool()> claim) { mAutomaticLoginsClaim = std::move(claim); }
    // The page setup its reports are laid out on, wired by the application that shows the
    // window; the printer's default without one.
    void SetPageSetupSource(FXViewerPrinter::PageSetupSource source) { mPageSetup = std::move(source); }

    std::shared_ptr<FXAccount> SelectedAccount() const override { return mSelectedAccount; }
    std::shared_ptr<FXObject> SelectedFolder() const override { return mSelectedFolder; }
    QList<std::shared_ptr<FXObject>> SelectedItems() const override { return mSelectedItems; }
    QList<std::shared_ptr<FXObject>> GetSelectedItems() const override;
    QList<std::shared_ptr<FXObject>> GetAllObjects() const override;
    bool FocusedOnFolders() const override { return mFocusedOnFolders; }
    bool FocusedOnItems() const override { return mFocusedOnItems; }
    std::shared_ptr<FXAccount> ContactAccount() const override;
    void RefreshAllAccounts() override;
    // The selected folder while the folder list has the focus, the selected items while the
    // item list has it; before either had it, the items, else the folder.
    QList<std::shared_ptr<FXObject>> GetFocusedObjects() const;
    // Hands the focused selection to a shown inspector.
    void RefreshProperties();

    void EnableControls() override;
    void Localize() override;
    void SetToolbarMode(int mode) override;
    void SetToolbarSmallSize(bool value) override;
    void SetToolbarVisible(bool value) override;

    // True while the window itself sets its lists and filter row: their handlers then only
    // mirror the controllers' state.
    bool Adjusting() const { return mAdjusting; }

    FXToolbar* BrowserToolbar() const { return mToolbar; }
    FXListBox* FolderList() const { return mFolderList; }
    FXListBox* ItemList() const { return mItemList; }
    FXPicturePane* PreviewPane() const { return mPreviewPane; }
    QCheckBox* BrowserShowAllUsers() const { return mShowAllUsers; }
    FXPopupMenu* BrowserFilterField() const { return mFilterField; }
    FXPopupMenu* BrowserFilterCondition() const { return mFilterCondition; }
    FXSearchField* BrowserFilterValue() const { return mFilterValue; }
    QLabel* ProgressText() const { return mProgressText; }
    QTimer* QueueRefreshTimer() const { return mQueueRefreshTimer; }
    QTimer* ItemRefreshTimer() const { return mItemRefreshTimer; }
    SmartSplitter* VerticalSplit() const { return mVerticalSplit; }
    SmartSplitter* HorizontalSplit() const { return mHorizontalSplit; }
    FXPictureFlow* PictureFlow() const { return mPictureFlow; }
    FXSegmentedControl* ViewSelectionSC() const { return mViewSelection; }
    // An entry of the application's menu bar; UI thread only (WrongThreadException elsewhere),
    // NilObjectException when the menu bar has no such entry.
    FXMenuItem* MenuItem(const QString& name) const;

    // The folder shown in a row of the folder list; none for -1 or a row past the last.
    std::shared_ptr<FXObject> RowToFolder(int row) const;

    // The handlers of the lists and the filter row.
    void FolderList_Change();
    void FolderList_GotFocus();
    void ItemList_Change();
    void ItemList_DoubleClick();
    bool ItemList_KeyDown(QKeyEvent* event);
    void FolderList_DoubleClick();
    bool FolderList_KeyDown(QKeyEvent* event);
    void ItemList_GotFocus();
    void BrowserShowAllUsers_Action();
    void BrowserFilterField_Change();
    void BrowserFilterCondition_Change();
    void BrowserFilterValue_TextChange();
    void QueueRefreshTimer_Action();
    void ItemRefreshTimer_Action();
    void VerticalSplit_Moved();
    void HorizontalSplit_Moved();
    // The report commands: each opens a new report window on a queue of the selected account.
    bool _MenuIncomingFaxesReport_Action();
    bool _MenuOutgoingFaxesReport_Action();
    // A new column arranger beside the window on each use.
    bool _MenuColumnArranger_Action();

protected:
    bool CanHide() override { return true; }
    void EnableMenuItems() override;
    void Closing() override;
    void Open() override;
    void Resized() override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sets the window's flag while it lives and gives back the value it had, also when the
    // work it guards fails.
    class AdjustingScope {
    public:
        explicit AdjustingScope(bool& flag) : mFlag(flag), mWas(flag) { mFlag = true; }
        ~AdjustingScope() { mFlag = mWas; }
        AdjustingScope(const AdjustingScope&) = delete;
        AdjustingScope& operator=(const AdjustingScope&) = delete;

    private:
        bool& mFlag;
        bool mWas;
    };
    struct ButtonFace;

    void Layout();
    void CreateControls0();
    void CreateControls1();
    void CreateToolbar();
    void OpenToolbar();
    void ApplySmallFont();
    void SetContextualHelp();
    // Makes these items the item list's whole selection (the picture flow's double-click).
    void SelectItems(const QList<std::shared_ptr<FXObject>>& items);
    void AskForNewAccount();
    bool GeometryValid() const;
    void TogglePreview();
    void ViewSelectionSC_Action(int segment);
    // The preview's height with its top at the horizontal bar, which its pane follows only
    // after the bar's move is reported. Below the bar's stop the preview counts as closed.
    int PreviewHeight();
    bool PreviewOpen();
    // The face and state of a button that runs one of two commands (login or logout, hold or
    // release); true when its face changed.
    bool ApplyTwoFaces(FXToolbarButton* button, const QString& menuName, FXAction* first,
                       const ButtonFace& firstFace, FXAction* second, const ButtonFace& secondFace);
    // Shows the button as the action wants it; true when its visibility changed.
    bool ApplyPlain(FXToolbarButton* button, FXAction* action);
    static bool ApplyVisible(QWidget* control, bool visible);
    void ShowFilterFields();
    void BindItemController();
    void SelectFilterField();
    FXFolderController* ItemController() const;
    // One of the window's action properties; none once the window has closed.
    using ActionSlot = std::unique_ptr<FXAction> FXBrowserWindow::*;
    // Runs the first of the actions that is enabled; true when one ran.
    bool RunFirstEnabled(const std::vector<ActionSlot>& actions);
    void BindToolbarButtons();
    struct MenuCommand {
        const char* item;
        const char* errorText;
        std::vector<ActionSlot> actions;
    };
    static const std::vector<MenuCommand>& MenuCommands();
    void AddMenuHandlers();
    void OpenReport(const std::shared_ptr<FXFolder>& queue);

    const FXSessionContext& mSession;
    QTimer* mQueueRefreshTimer = nullptr;
    QTimer* mItemRefreshTimer = nullptr;
    // The preview pane and the picture flow, which share the fetched first pages.
    std::unique_ptr<FXPreviewFiles> mPreviewFiles;
    std::unique_ptr<FXPreviewPaneController> mPreviewController;
    std::unique_ptr<FXPictureFlowController> mPictureFlowController;
    std::unique_ptr<FXQueueRefresher> mRefresher;
    bool mFirstShowing = true;
    std::function<bool()> mAutomaticLoginsClaim;
    bool mOpened = false;
    bool mInitialSizeSet = false;
    bool mAdjusting = false;
    bool mFocusedOnFolders = false;
    bool mFocusedOnItems = false;
    std::shared_ptr<FXObject> mSelectedFolder;
    std::shared_ptr<FXAccount> mSelectedAccount;
    QList<std::shared_ptr<FXObject>> mSelectedItems;

    std::unique_ptr<FXAction> mLoginAction;
    std::unique_ptr<FXAction> mLogoutAction;
    std::unique_ptr<FXAction> mViewAction;
    std::unique_ptr<FXAction> mAssignAction;
    std::unique_ptr<FXAction> mEditAction;
    std::unique_ptr<FXAction> mFileAction;
    std::unique_ptr<FXAction> mHoldAction;
    std::unique_ptr<FXAction> mReleaseAction;
    std::unique_ptr<FXAction> mRefreshAction;
    std::unique_ptr<FXAction> mForwardAction;
    std::unique_ptr<FXAction> mResendAction;
    std::unique_ptr<FXAction> mRejectAction;
    std::unique_ptr<FXAction> mBlockAction;
    std::unique_ptr<FXAction> mDeleteAction;
    std::unique_ptr<FXAction> mNewAccountAction;
    // The address book's export and publication.
    std::unique_ptr<FXAction> mExportAction;
    std::unique_ptr<FXAction> mPublishAddressBookAction;
    // Copies of the selected contacts and groups.
    std::unique_ptr<FXAction> mDuplicateAction;

    std::shared_ptr<FXIncomingQueueController> mIncomingQueueController;
    std::shared_ptr<FXOutgoingQueueController> mOutgoingQueueController;
    std::shared_ptr<FXSentFaxesFolderController> mSentFaxesFolderController;
    std::shared_ptr<FXPendingFaxesFolderController> mPendingFaxesFolderController;
    std::shared_ptr<FXAddressBookController> mAddressBookController;
    std::shared_ptr<FXUserFolderController> mUserFolderController;
    std::unique_ptr<FXStatusBarController> mStatusBarController;
    std::unique_ptr<FXAppIconController> mAppIconController;
    std::function<void(int count)> mBadgeReceiver;
    FXViewerPrinter::PageSetupSource mPageSetup;
    QString mCountBadge;

    FXToolbar* mToolbar = nullptr;
    FXListBox* mFolderList = nullptr;
    FXPicturePane* mPreviewPane = nullptr;
    FXListBox* mItemList = nullptr;
    QCheckBox* mShowAllUsers = nullptr;
    FXPopupMenu* mFilterField = nullptr;
    FXPopupMenu* mFilterCondition = nullptr;
    FXSearchField* mFilterValue = nullptr;
    QLabel* mProgressText = nullptr;
    SmartSplitter* mVerticalSplit = nullptr;
    SmartSplitter* mHorizontalSplit = nullptr;
    QWidget* mDragRectangle = nullptr;
    QWidget* mProgressWheel = nullptr;
    FXPictureFlow* mPictureFlow = nullptr;
    FXSegmentedControl* mViewSelection = nullptr;
};
