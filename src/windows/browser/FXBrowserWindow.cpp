/*
 * Builds and runs the main window: a folder list, an item list, a preview pane, a picture flow, a
 * toolbar and the menus over them. The constructor makes controls, actions and preview parts; Show
 * brings the window up, Open connects the lists to their controllers, and Closing takes these
 * parts down in a set order. mOpened and mInitialSizeSet decide whether a move or resize restores
 * stored geometry or overwrites it. Localize rebuilds the texts that the window fills in itself.
 */
#include "FXBrowserWindow.h"

#include "FXAddressBookController.h"
#include "FXAppIconController.h"
#include "FXFolderListController.h"
#include "FXIncomingQueueController.h"
#include "FXOutgoingQueueController.h"
#include "FXPendingFaxesFolderController.h"
#include "FXPictureFlowController.h"
#include "FXPreviewFiles.h"
#include "FXPreviewPaneController.h"
#include "FXQueueRefresher.h"
#include "FXSentFaxesFolderController.h"
#include "FXStatusBarController.h"
#include "FXUserFolderController.h"
#include "actions/FXAssignAction.h"
#include "actions/FXBlockAction.h"
#include "actions/FXDeleteAction.h"
#include "actions/FXDuplicateAction.h"
#include "actions/FXEditAction.h"
#include "actions/FXExportAction.h"
#include "actions/FXFileAction.h"
#include "actions/FXForwardAction.h"
#include "actions/FXHoldAction.h"
#include "actions/FXLoginAction.h"
#include "actions/FXLogoutAction.h"
#include "actions/FXNewAccountAction.h"
#include "actions/FXPutAddressBookAction.h"
#include "actions/FXRefreshAction.h"
#include "actions/FXRejectAction.h"
#include "actions/FXReleaseAction.h"
#include "actions/FXResendAction.h"
#include "actions/FXViewAction.h"
#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingQueue.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "platform/PlatformExceptions.h"
#include "platform/UiThread.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXToolbar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/chrome/HCMenu.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pictureflow/FXPictureFlow.h"
#include "ui/splitter/SmartSplitter.h"
#include "windows/FXAutomaticLogins.h"

#include <QEvent>
#include <QPointer>

namespace {

const QString kBounds = QStringLiteral("BrowserBounds");

// The help page of each kind of selected folder: its menu text key, then its path key.
struct HelpTopic {
    const char* text;
    const char* path;
};

// The casts give null for a null folder too, so no selection ends at the account page, as does an
// account.
HelpTopic HelpTopicOf(const FXObject* folder) {
    if (dynamic_cast<const FXOutgoingQueue*>(folder))
        return {"HelpBrowserOutgoingQueue", "HelpBrowserOutgoingQueuePath"};
    if (dynamic_cast<const FXIncomingQueue*>(folder))
        return {"HelpBrowserIncomingQueue", "HelpBrowserIncomingQueuePath"};
    if (dynamic_cast<const FXPendingFaxesFolder*>(folder))
        return {"HelpBrowserPendingFaxesFolder", "HelpBrowserPendingFaxesFolderPath"};
    if (dynamic_cast<const FXSentFaxesFolder*>(folder))
        return {"HelpBrowserSentFaxesFolder", "HelpBrowserSentFaxesFolderPath"};
    if (dynamic_cast<const FXAddressBook*>(folder))
        return {"HelpBrowserAddressBook", "HelpBrowserAddressBookPath"};
    if (dynamic_cast<const FXLocalIncomingFolder*>(folder))
        return {"HelpBrowserUserFolder", "HelpBrowserUserFolderPath"};
    return {"HelpBrowserAccount", "HelpBrowserAccountPath"};
}

// The first-column key of the folder rows whose text is the program's own.
QString FolderRowKey(const FXObject* folder) {
    if (dynamic_cast<const FXIncomingQueue*>(folder))
        return QStringLiteral("FolderIncomingFaxes");
    if (dynamic_cast<const FXOutgoingQueue*>(folder))
        return QStringLiteral("FolderOutgoingFaxes");
    if (dynamic_cast<const FXSentFaxesFolder*>(folder))
        return QStringLiteral("FolderSentFaxes");
    if (dynamic_cast<const FXPendingFaxesFolder*>(folder))
        return QStringLiteral("FolderPendingFaxes");
    return {};
}

QString Text(const char* key) {
    return AppServices::LocalizedString(QLatin1String(key));
}

// The one main window, made on first use.
QPointer<FXBrowserWindow> gInstance;

} // namespace

// The session is used just when a window is made; while one is open, a call returns it whatever
// session is passed.
FXBrowserWindow& FXBrowserWindow::Instance(const FXSessionContext& session) {
    // A quit that another window stopped may have closed it for good.
    if (gInstance && gInstance->Closed()) {
        gInstance->EndWork();
        gInstance->deleteLater();
        // deleteLater waits for the event loop, so the guarded pointer would still hold the closed
        // window here; clearing it lets the next test make a new one.
        gInstance = nullptr;
    }
    if (!gInstance)
        gInstance = new FXBrowserWindow(session);
    return *gInstance;
}

void FXBrowserWindow::Release() {
    FXWindow::Delete(gInstance);
}

FXBrowserWindow::FXBrowserWindow(const FXSessionContext& session)
    : mSession(session), mLoginAction(std::make_unique<FXLoginAction>(this, session)),
      mLogoutAction(std::make_unique<FXLogoutAction>(this)),
      mViewAction(std::make_unique<FXViewAction>(this)),
      mAssignAction(std::make_unique<FXAssignAction>(this)),
      mEditAction(std::make_unique<FXEditAction>(this, session)),
      mFileAction(std::make_unique<FXFileAction>(this, session)),
      mHoldAction(std::make_unique<FXHoldAction>(this)),
      mReleaseAction(std::make_unique<FXReleaseAction>(this)),
      mRefreshAction(std::make_unique<FXRefreshAction>(this)),
      mForwardAction(std::make_unique<FXForwardAction>(this, session)),
      mResendAction(std::make_unique<FXResendAction>(this)),
      mRejectAction(std::make_unique<FXRejectAction>(this)),
      mBlockAction(std::make_unique<FXBlockAction>(this)),
      mDeleteAction(std::make_unique<FXDeleteAction>(this, session)),
      mNewAccountAction(std::make_unique<FXNewAccountAction>(session)),
      mExportAction(std::make_unique<FXExportAction>(this)),
      mPublishAddressBookAction(std::make_unique<FXPutAddressBookAction>(this, session)),
      mDuplicateAction(std::make_unique<FXDuplicateAction>(this)) {
    SetName(QStringLiteral("FXBrowserWindow"));
    setWindowTitle(QStringLiteral("Browser"));
    CreateControls0();
    CreateControls1();
    // The refresher and the preview parts below take controls by reference, so the controls have
    // to exist by now.
    mRefresher = std::make_unique<FXQueueRefresher>(*this, *mQueueRefreshTimer, mSession);
    Layout();
    AddMenuHandlers();
    mPreviewFiles = std::make_unique<FXPreviewFiles>(*this, mSession);
    mPreviewController = std::make_unique<FXPreviewPaneController>(
        *this, *this, *mPreviewPane, *mHorizontalSplit, *mViewAction, *mPreviewFiles,
        [this](bool checked) { MenuItem(QStringLiteral("MenuViewPreview"))->SetChecked(checked); });
    mPictureFlowController = std::make_unique<FXPictureFlowController>(
        *this, *this, *mPictureFlow, *mItemList, *mVerticalSplit, *mViewAction, *mPreviewFiles,
        [this](const QList<std::shared_ptr<FXObject>>& items) { SelectItems(items); });
}

// Defaulted here, where the headers of the action and controller classes are included, because a
// unique_ptr needs the complete type to delete its object.
FXBrowserWindow::~FXBrowserWindow() = default;

void FXBrowserWindow::Layout() {
    SetMenuBar(FXMenuBar::Instance());
    SetContentSize(736, 500);
    // The menu bar takes its height from the window, so its hint is added to the 500 of the
    // content: a hint of 22 gives a minimum of 522. SetMenuBar has to come first for there to be a
    // menu widget.
    setMinimumSize(700, 500 + (menuWidget() ? menuWidget()->sizeHint().height() : 0));
    setMaximumSize(32000, 32000);
}

void FXBrowserWindow::Open() {
    SetContextualHelp();
    OpenToolbar();
    // mOpened is still false, so the moves and resizes that this causes are not written back to
    // the preferences.
    LoadPreferredBounds(kBounds);
    const QString noSelection = Text("ViewerNoSelectionMessage");
    mPreviewPane->SetMessage(noSelection);
    mPictureFlow->SetMessage(noSelection);
    MenuItem(QStringLiteral("MenuViewPreview"))->SetChecked(true);
    SetStatusBarMessage(mProgressText);
    SetStatusBarWheel(mProgressWheel);
    SetProgressMessage({});
    SetProgressValue(0);
    ApplySmallFont();

    mIncomingQueueController = std::make_shared<FXIncomingQueueController>(mSession);
    mOutgoingQueueController = std::make_shared<FXOutgoingQueueController>(mSession);
    mSentFaxesFolderController = std::make_shared<FXSentFaxesFolderController>(mSession);
    mPendingFaxesFolderController = std::make_shared<FXPendingFaxesFolderController>(mSession);
    mAddressBookController = std::make_shared<FXAddressBookController>(mSelectedAccount, mSession);
    mUserFolderController = std::make_shared<FXUserFolderController>(mSession);
    mStatusBarController = std::make_unique<FXStatusBarController>(*this, this);
    // The receiver is looked up at each count, so one that is set after the opening gets the
    // counts that follow.
    mAppIconController = std::make_unique<FXAppIconController>([this](int count) {
        if (mBadgeReceiver)
            mBadgeReceiver(count);
    });

    mItemList->SetController(nullptr);
    mFolderList->SetController(std::make_shared<FXFolderListController>(mSession));
    mFolderList->setFocus();
    EnableControls();
    // The bars have opened with the window: the first real frame places them.
    mOpened = true;
    // Called by hand after mOpened is set: the earlier resizes returned before the stored split
    // positions were applied.
    Resized();
}

void FXBrowserWindow::OpenToolbar() {
    SetToolbar(mToolbar);
    MenuItem(QStringLiteral("MenuViewToolbar"))->SetChecked(true);
    // The setters write back the stored values, so an unknown mode text stays unknown.
    ApplyToolbarPreferences(QStringLiteral("Browser"));
}

void FXBrowserWindow::Closing() {
    mFolderList->SetController(nullptr);
    mItemList->SetController(nullptr);
    // The item timer's handler uses the preview controllers without a test, so both timers stop
    // before those are destroyed.
    mQueueRefreshTimer->stop();
    mItemRefreshTimer->stop();
    mAppIconController.reset();
    // The preview parts work with the view action: they go before it.
    mPictureFlowController.reset();
    mPreviewController.reset();
    // A braced list takes one element type, so every pointer in it must be declared alike; an
    // action held by another type of pointer needs its own reset.
    for (auto* action : {&mLoginAction, &mLogoutAction, &mViewAction, &mAssignAction, &mEditAction,
                         &mFileAction, &mHoldAction, &mReleaseAction, &mRefreshAction, &mForwardAction,
                         &mResendAction, &mRejectAction, &mBlockAction, &mDeleteAction, &mDuplicateAction})
        action->reset();
    mExportAction.reset();
    mPublishAddressBookAction.reset();
}

bool FXBrowserWindow::GeometryValid() const {
    // Windows moves a minimized window to -32000, and such a place or an empty size must not be
    // used to place the splits.
    const int minimized = -32000;
    return !isMinimized() && x() != minimized && y() != minimized && width() != 0 && height() != 0;
}

void FXBrowserWindow::moveEvent(QMoveEvent* event) {
    FXWindow::moveEvent(event);
    // The place a window has before it opened is not the user's: it would replace the stored
    // bounds that the opening is about to apply.
    if (mOpened)
        SavePreferredBounds(kBounds);
}

void FXBrowserWindow::Resized() {
    mVerticalSplit->behave();
    mHorizontalSplit->behave();
    // Before the window has opened, its bars have no limits to place them in, and its size is
    // not the user's.
    if (!mOpened)
        return;
    SavePreferredBounds(kBounds);
    if (!GeometryValid())
        return;
    FXPreferences* preferences = Preferences();
    // The first valid resize after the opening restores the stored split positions, and later ones
    // store the vertical one. Storing at the first would overwrite the user's value with the
    // layout's.
    if (mInitialSizeSet) {
        if (preferences)
            preferences->SetSetting(QStringLiteral("BrowserVerticalSplitPosition"),
                                    mVerticalSplit->position());
        return;
    }
    // Set before the positions are applied, so a resize that comes out of that does not restore
    // them again.
    mInitialSizeSet = true;
    if (!preferences)
        return;
    mVerticalSplit->setPosition(preferences->IntegerSetting(QStringLiteral("BrowserVerticalSplitPosition")));
    // The stored value is the distance from the bottom of the content, as HorizontalSplit_Moved
    // writes it: 180 in a content 500 high puts the bar at 320, and in one 700 high at 520. So the
    // preview keeps its height when the window's differs.
    if (preferences->BooleanSetting(QStringLiteral("BrowserPreviewVisible")))
        mHorizontalSplit->setPosition(Content()->height() - preferences->IntegerSetting(QStringLiteral(
                                                                "BrowserHorizontalSplitPosition")));
    else
        TogglePreview();
}

int FXBrowserWindow::PreviewHeight() {
    return Controls().Rect(mPreviewPane).bottom() - Controls().Rect(mHorizontalSplit).bottom();
}

bool FXBrowserWindow::PreviewOpen() {
    // A remnant up to the split's limit still counts as closed: with a MaxLimitOffset of 20 a
    // height of 20 is closed and 21 open; with 0 the border is 1.
    return PreviewHeight() > std::max(1, mHorizontalSplit->MaxLimitOffset);
}

void FXBrowserWindow::TogglePreview() {
    mPreviewController->TogglePreview();
}

void FXBrowserWindow::QueueRefreshTimer_Action() {
    mRefresher->StartTimedPass();
}

void FXBrowserWindow::RefreshAllAccounts() {
    mRefresher->RefreshAll();
}

void FXBrowserWindow::ItemRefreshTimer_Action() {
    mPreviewController->RefreshPreview();
    mPictureFlowController->RefreshPictureFlow();
    RefreshProperties();
}

void FXBrowserWindow::ViewSelectionSC_Action(int segment) {
    mPictureFlowController->ViewSelection(segment);
}

void FXBrowserWindow::SelectItems(const QList<std::shared_ptr<FXObject>>& items) {
    mItemList->clearSelection();
    for (const std::shared_ptr<FXObject>& item : items)
        mItemList->SetSelected(mItemList->Rows()->RowOf(item.get()), true);
    // Read back from the list rather than copied from items, so the member holds what the list
    // really has selected.
    mSelectedItems = GetSelectedItems();
}

void FXBrowserWindow::VerticalSplit_Moved() {
    mPreviewPane->Resized();
    if (Preferences())
        Preferences()->SetSetting(QStringLiteral("BrowserVerticalSplitPosition"), mVerticalSplit->position());
}

void FXBrowserWindow::HorizontalSplit_Moved() {
    FXPreferences* preferences = Preferences();
    FXMenuItem* item = MenuItem(QStringLiteral("MenuViewPreview"));
    // The check mark still holds the state before this move; it has to be read before SetChecked
    // below replaces it.
    const bool wasOpen = item->Checked();
    const bool open = PreviewOpen();
    // A closed preview's position is not stored, so the last open height is there for the next
    // opening.
    if (open && preferences)
        preferences->SetSetting(QStringLiteral("BrowserHorizontalSplitPosition"),
                                Content()->height() - mHorizontalSplit->position());
    item->SetChecked(open);
    if (preferences)
        preferences->SetSetting(QStringLiteral("BrowserPreviewVisible"), open);
    mPreviewPane->Resized();
    // Tested on the change from closed to open: each further step of a drag would otherwise fetch
    // the page again.
    if (open && !wasOpen) {
        // A dragged bar reports its move before its neighbours follow: the pane, hidden while
        // closed, shows now so that its page is fetched.
        mPreviewPane->show();
        mPreviewController->RefreshPreview();
    }
}

bool FXBrowserWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == mFolderList)
            Guard([this] { FolderList_GotFocus(); });
        else if (watched == mItemList)
            Guard([this] { ItemList_GotFocus(); });
    }
    return FXWindow::eventFilter(watched, event);
}

void FXBrowserWindow::Show() {
    // A position given before the window exists on the screen is taken for its frame's; given
    // at the opening, it would place the content and the window would creep by its title bar.
    if (!testAttribute(Qt::WA_WState_Created))
        LoadPreferredBounds(kBounds);
    show();
    raise();
    activateWindow();
    mQueueRefreshTimer->start();
    if (!mFirstShowing)
        return;
    // Cleared before the steps below, so a Show that happens while they run does not start them a
    // second time.
    mFirstShowing = false;
    // Open gives the folder list its controller, so this has to follow the showing; with no such
    // controller the step is passed over.
    if (const auto folders = std::dynamic_pointer_cast<FXFolderListController>(mFolderList->Controller()))
        folders->ShowOnlineAccounts();
    // The claim is asked for just when there are accounts. With no claim function set the logins
    // start; with one they start if it returns true.
    if (mSession.Accounts().Accounts().isEmpty())
        AskForNewAccount();
    else if (!mAutomaticLoginsClaim || mAutomaticLoginsClaim())
        StartAutomaticLogins(*this, mSession);
}

void FXBrowserWindow::AskForNewAccount() {
    FXQuestion question;
    question.icon = FXQuestion::Icon::Note;
    question.message = Text("CreateAccountQuestion");
    question.explanation = Text("CreateAccountMessage");
    question.actionButton = Text("CreateAccountNewAccount");
    question.cancelButton = Text("CreateAccountWorkOffline");
    // A sheet: the window stays live, and the start-up that showed it goes on.
    FXSessionPrompts::AskWithin(question, this, [this](FXQuestion::Answer answer) {
        if (answer == FXQuestion::Answer::Action && mNewAccountAction)
            mNewAccountAction->Run();
    });
}

void FXBrowserWindow::ShowCountBadge(const QString& badge) {
    mCountBadge = badge;
    // The [*] at the end is Qt's place for the mark of a modified window and is not shown
    // otherwise. A Title() of Browser with a badge of 3 gives Browser (3)[*]; an empty badge
    // leaves out the parentheses.
    setWindowTitle(Title() + (badge.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(badge)) +
                   QStringLiteral("[*]"));
}

void FXBrowserWindow::Localize() {
    FXWindow::Localize();
    ShowCountBadge(mCountBadge);
    // The two-command buttons keep the face the enabling gave them, now in the new language.
    for (const auto& [buttonName, menuName] :
         {std::pair{"BrowserLogin", "MenuLogin"}, std::pair{"BrowserHold", "MenuHold"}}) {
        FXToolbarButton* button = ToolbarButton(QLatin1String(buttonName));
        // The property names the command the button now stands for, and its value is the key of
        // the caption; with Help added it is the key of the tool tip.
        const QString face = button->property("FXFace").toString();
        button->Caption = AppServices::LocalizedString(face);
        button->setToolTip(AppServices::LocalizedString(face + QStringLiteral("Help")));
        // The first seven characters are the word Browser, which Menu replaces: BrowserLogin
        // becomes MenuLogin. A face key has to start with it, or the menu text is looked up under
        // a wrong key.
        MenuItem(QLatin1String(menuName))
            ->SetCaption(AppServices::LocalizedString(QStringLiteral("Menu") + face.mid(7)));
    }
    // Before the opening and after the closing the lists have no controller, and there are no rows
    // to translate.
    if (mFolderList->Controller()) {
        mFolderList->Localize();
        for (int row = 0; row < mFolderList->RowCount(); ++row) {
            const std::shared_ptr<FXObject> folder = RowToFolder(row);
            const QString key = FolderRowKey(folder.get());
            if (!key.isEmpty())
                mFolderList->SetCell(row, 0, AppServices::LocalizedString(key));
        }
    }
    if (mItemList->Controller())
        mItemList->Localize();
    // Last, since the new captions can change the widths of the buttons.
    LayoutToolbar();
}

void FXBrowserWindow::SetContextualHelp() {
    const HelpTopic topic = HelpTopicOf(mSelectedFolder.get());
    SetContextualHelpText(Text(topic.text));
    SetContextualHelpPath(Text(topic.path));
}

void FXBrowserWindow::SetToolbarMode(int mode) {
    FXWindow::SetToolbarMode(mode);
    StoreToolbarMode(QStringLiteral("Browser"), mode);
}

void FXBrowserWindow::SetToolbarSmallSize(bool value) {
    FXWindow::SetToolbarSmallSize(value);
    StoreToolbarFlag(QStringLiteral("Browser"), "ToolbarSmallSize", value);
}

void FXBrowserWindow::SetToolbarVisible(bool value) {
    FXWindow::SetToolbarVisible(value);
    // Read back from the window after the base setter, so the menu and the stored flag follow the
    // state it really took and not the one asked for.
    const bool visible = ToolbarVisible();
    MenuItem(QStringLiteral("MenuViewToolbar"))->SetChecked(visible);
    StoreToolbarFlag(QStringLiteral("Browser"), "ToolbarVisible", visible);
}

// Never returns null: a call off the UI thread, an unknown name and the name of a submenu each
// throw, so callers use the result without a test. The names belong to the one shared menu bar,
// and renaming an item there breaks the callers at run time.
FXMenuItem* FXBrowserWindow::MenuItem(const QString& name) const {
    if (!platform::UiThread::IsCurrent())
        throw WrongThreadException(QStringLiteral("The menu item %1 is the UI thread's").arg(name));
    FXMenuItem* item = FXMenuBar::Instance()->Find(name);
    if (!item || item->IsMenu())
        throw NilObjectException(QStringLiteral("The menu bar has no item %1").arg(name));
    return item;
}
