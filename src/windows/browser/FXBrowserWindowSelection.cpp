/*
 * Follows the selection and focus in the folder and item lists and passes them on to the rest of
 * the window. A folder change settles the account, binds the matching list controller, restores
 * its filter and then refreshes controls, preview and properties. An item change updates
 * mSelectedItems and leaves further work to a timer. Keys and double clicks run the window's
 * actions through RunFirstEnabled, and the focus flags decide which objects commands and the
 * inspector work on.
 */
#include "FXBrowserWindow.h"

#include "FXAddressBookController.h"
#include "FXAppIconController.h"
#include "FXIncomingQueueController.h"
#include "FXOutgoingQueueController.h"
#include "FXPendingFaxesFolderController.h"
#include "FXPictureFlowController.h"
#include "FXPreviewPaneController.h"
#include "FXQueueRefresher.h"
#include "FXSentFaxesFolderController.h"
#include "FXStatusBarController.h"
#include "FXUserFolderController.h"
#include "actions/FXAction.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingQueue.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxModel.h"
#include "windows/inspector/FXInspectorWindow.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QTimer>

namespace {

QList<std::shared_ptr<FXObject>> ToList(const std::vector<std::shared_ptr<FXObject>>& objects) {
    return QList<std::shared_ptr<FXObject>>(objects.begin(), objects.end());
}

} // namespace

// A row outside 0 to RowCount() - 1, such as a negative list index, gives null, which
// FolderList_Change treats as no folder.
std::shared_ptr<FXObject> FXBrowserWindow::RowToFolder(int row) const {
    // The folder list's controller lays the rows out and keeps each row's folder with it.
    if (row < 0 || row >= mFolderList->RowCount())
        return nullptr;
    return mFolderList->Rows()->RowObject(row);
}

// The whole change runs as an adjustment, so the filter handlers read the controller's stored
// filter instead of overwriting it. Choosing the folder already selected returns early and leaves
// the selected items alone.
void FXBrowserWindow::FolderList_Change() {
    AdjustingScope adjusting(mAdjusting);
    const std::shared_ptr<FXObject> folder = RowToFolder(mFolderList->ListIndex());
    if (folder == mSelectedFolder)
        return;
    mSelectedFolder = folder;
    // An account stands for itself and a folder for its direct parent: the incoming queue under
    // account A selects A. A parent that is not an account gives none.
    if (auto account = std::dynamic_pointer_cast<FXAccount>(folder))
        mSelectedAccount = account;
    else
        mSelectedAccount = folder ? std::dynamic_pointer_cast<FXAccount>(folder->Parent()) : nullptr;
    // Without an account the address book controller is not told, so ContactAccount() can still
    // answer with an earlier one.
    if (mSelectedAccount)
        mAddressBookController->SetAccount(mSelectedAccount);
    SetContextualHelp();
    // The order matters: the fields depend on the new folder, and SelectFilterField reads the
    // filter of the controller that BindItemController has just attached.
    ShowFilterFields();
    BindItemController();
    if (mItemList->Controller())
        SelectFilterField();
    const std::shared_ptr<FXObject> followed =
        mSelectedAccount ? std::static_pointer_cast<FXObject>(mSelectedAccount) : mSelectedFolder;
    mStatusBarController->SetModel(followed);
    mAppIconController->SetModel(followed.get());
    // The old items belong to the previous folder and must be gone before the controls and
    // properties are worked out again.
    mSelectedItems.clear();
    EnableControls();
    mPreviewController->RefreshPreview();
    mPictureFlowController->RefreshPictureFlow();
    RefreshProperties();
}

// Moving from one account's incoming queue to another's uses the same controller twice: it first
// lets go of the old queue, then takes the new one.
void FXBrowserWindow::BindItemController() {
    // The controllers that follow one folder at a time let go of the folder they showed.
    const std::shared_ptr<FXListBoxController> previous = mItemList->Controller();
    if (previous == mIncomingQueueController || previous == mOutgoingQueueController ||
        previous == mUserFolderController)
        previous->SetModel(std::shared_ptr<FXObject>());
    // For an account or no folder none of the casts succeeds, and the item list is left without a
    // controller.
    FXObject* folder = mSelectedFolder.get();
    std::shared_ptr<FXListBoxController> controller;
    if (dynamic_cast<FXIncomingQueue*>(folder)) {
        mIncomingQueueController->SetModel(mSelectedFolder);
        controller = mIncomingQueueController;
    } else if (dynamic_cast<FXOutgoingQueue*>(folder)) {
        mOutgoingQueueController->SetModel(mSelectedFolder);
        controller = mOutgoingQueueController;
    } else if (dynamic_cast<FXSentFaxesFolder*>(folder)) {
        controller = mSentFaxesFolderController;
    } else if (dynamic_cast<FXPendingFaxesFolder*>(folder)) {
        controller = mPendingFaxesFolderController;
    } else if (dynamic_cast<FXAddressBook*>(folder)) {
        // Needs no model here, as FolderList_Change has already given this controller its account.
        controller = mAddressBookController;
    } else if (dynamic_cast<FXLocalIncomingFolder*>(folder)) {
        mUserFolderController->SetModel(mSelectedFolder);
        controller = mUserFolderController;
    }
    mItemList->SetController(controller);
}

// The two focus flags are switched together, so they are never both true after a focus change, and
// they are set first because RefreshProperties reads them.
void FXBrowserWindow::FolderList_GotFocus() {
    mFocusedOnFolders = true;
    mFocusedOnItems = false;
    EnableControls();
    RefreshProperties();
}

void FXBrowserWindow::FolderList_DoubleClick() {
    // Accounts and user folders open in the inspector; the other folders have nothing to edit.
    if (std::dynamic_pointer_cast<FXAccount>(mSelectedFolder) ||
        std::dynamic_pointer_cast<FXLocalIncomingFolder>(mSelectedFolder))
        RunFirstEnabled({&FXBrowserWindow::mEditAction});
}

bool FXBrowserWindow::FolderList_KeyDown(QKeyEvent* event) {
    const int row = mFolderList->ListIndex();
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        RunFirstEnabled({&FXBrowserWindow::mDeleteAction});
        return true;
    // Left and Right return true even when there is nothing to fold or unfold.
    case Qt::Key_Left:
        if (mSelectedAccount && row >= 0 && mFolderList->Expanded(row))
            mFolderList->SetExpanded(row, false);
        return true;
    case Qt::Key_Right:
        if (mSelectedAccount && row >= 0 && !mFolderList->Expanded(row))
            mFolderList->SetExpanded(row, true);
        return true;
    default:
        return false;
    }
}

void FXBrowserWindow::ItemList_GotFocus() {
    mFocusedOnFolders = false;
    mFocusedOnItems = true;
    EnableControls();
    RefreshProperties();
}

void FXBrowserWindow::ItemList_Change() {
    mSelectedItems = GetSelectedItems();
    EnableControls();
    // Starting a running QTimer begins its interval again, so quick changes of selection put the
    // timeout off instead of each causing one.
    mItemRefreshTimer->start();
}

void FXBrowserWindow::ItemList_DoubleClick() {
    // Brings the selection and the controls up to date first, so that the actions are judged by
    // the item just clicked.
    ItemList_Change();
    RunFirstEnabled({&FXBrowserWindow::mViewAction, &FXBrowserWindow::mEditAction});
}

bool FXBrowserWindow::ItemList_KeyDown(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RunFirstEnabled({&FXBrowserWindow::mViewAction, &FXBrowserWindow::mEditAction});
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        RunFirstEnabled({&FXBrowserWindow::mDeleteAction});
        return true;
    default:
        return false;
    }
}

// Runs at most one action and returns whether one ran. Given view and edit, with view disabled and
// edit enabled, it runs edit. Slots are read at the time of the call, and an empty one is passed
// over.
bool FXBrowserWindow::RunFirstEnabled(const std::vector<ActionSlot>& actions) {
    for (const ActionSlot slot : actions) {
        FXAction* action = (this->*slot).get();
        if (action && action->Enabled()) {
            action->Run();
            return true;
        }
    }
    return false;
}

void FXBrowserWindow::BrowserShowAllUsers_Action() {
    if (mAdjusting || !mSelectedAccount)
        return;
    // The setting is stored before the account is populated, so the new population can go by it.
    mSelectedAccount->SetShowAllUsers(mShowAllUsers->isChecked());
    mRefresher->Populate(mSelectedAccount);
}

QList<std::shared_ptr<FXObject>> FXBrowserWindow::GetSelectedItems() const {
    return ToList(mItemList->SelectedObjects());
}

QList<std::shared_ptr<FXObject>> FXBrowserWindow::GetAllObjects() const {
    return ToList(mItemList->AllObjects());
}

// Folder focus wins even while items are selected. Item focus gives the selected items, even if
// there are none. With neither focused, selected items come before the folder.
QList<std::shared_ptr<FXObject>> FXBrowserWindow::GetFocusedObjects() const {
    if (mFocusedOnFolders)
        return {mSelectedFolder};
    if (mFocusedOnItems || !mSelectedItems.isEmpty())
        return mSelectedItems;
    if (mSelectedFolder)
        return {mSelectedFolder};
    return {};
}

// A missing controller throws, but the account returned may itself be null, which
// RefreshProperties checks.
std::shared_ptr<FXAccount> FXBrowserWindow::ContactAccount() const {
    if (!mAddressBookController)
        throw NilObjectException(QStringLiteral("The main window has no address book list"));
    return mAddressBookController->Account();
}

void FXBrowserWindow::RefreshProperties() {
    try {
        // An inspector not made yet is not shown either.
        FXInspectorWindow* inspector = FXInspectorWindow::Existing();
        if (!inspector || !inspector->isVisible())
            return;
        std::shared_ptr<FXAccount> account;
        std::shared_ptr<FXObject> target;
        // The target stays null unless a folder has the focus or exactly one item is selected:
        // with two items selected the inspector is given nothing to show.
        if (mFocusedOnFolders && mSelectedFolder) {
            target = mSelectedFolder;
        } else if (mFocusedOnItems && mSelectedItems.size() == 1) {
            target = mSelectedItems.first();
            if (std::dynamic_pointer_cast<FXContact>(target)) {
                // A contact is shown together with the account of its address book; without that
                // account the target is dropped.
                account = ContactAccount();
                if (!account)
                    target.reset();
            }
        }
        inspector->SetTarget(account, target);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
