/*
 * Builds the tree of places where faxes and contacts are kept: accounts at the top, then local
 * folders, with an account's two queues as child rows while it is online and open. ModelObjects
 * fixes the top-level order, and both the insertion of new accounts and the appending of new user
 * folders depend on it. CellData stores each row's object in the cell tag, and ViewObjectAt reads
 * it back for opening and dropping. Change notices enter through UpdateView, which adds, deletes,
 * refreshes or opens rows. Faxes dropped on a user folder are handed to a worker of the window.
 */
#include "FXFolderListController.h"

#include "actions/FXFileThread.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXWorker.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/FXChangeHints.h"
#include "model/FXMonitored.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingQueue.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "model/resources/FXPictures.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXSessionContext.h"
#include "ui/base/FXWindow.h"
#include "ui/foundation/FXGradients.h"
#include "ui/foundation/FXStyle.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxDelegate.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace {

QIcon Icon(const QImage& picture) {
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

// Null both for a value of another type and for an empty one; Drop takes null as a reason to file
// nothing.
std::shared_ptr<FXObject> DraggedObject(const FXDrag& drag, const QString& key) {
    const QVariant value = drag.Item(key);
    return value.canConvert<std::shared_ptr<FXObject>>() ? value.value<std::shared_ptr<FXObject>>() : nullptr;
}

} // namespace

// The model is the application rather than one folder, since the rows come from several sources
// that ModelObjects gathers.
FXFolderListController::FXFolderListController(const FXSessionContext& session) : mSession(session) {
    SetModel(AppServices::Application());
    Hierarchical = true;
}

// The top-level objects in display order, built afresh at each call so that nothing has to be kept
// in step with the registries. Queues are left out because ExpandRow adds them. Accounts must stay
// first for AccountInsertionRow, and user folders last because UpdateView appends new ones at the
// end.
std::vector<std::shared_ptr<FXObject>> FXFolderListController::ModelObjects() const {
    std::vector<std::shared_ptr<FXObject>> objects;
    for (const std::shared_ptr<FXAccount>& account : mSession.Accounts().Accounts())
        objects.push_back(account);
    const FXUserFolderRegistry& folders = mSession.UserFolders();
    // The three pointers have different types, so each is converted to the common base to share
    // one loop. An absent folder is skipped and leaves no empty row, which moves the later ones up
    // by one index.
    for (std::shared_ptr<FXObject> folder : {std::shared_ptr<FXObject>(folders.PendingFaxesFolder()),
                                             std::shared_ptr<FXObject>(folders.SentFaxesFolder()),
                                             std::shared_ptr<FXObject>(AppServices::AddressBook())}) {
        if (folder)
            objects.push_back(std::move(folder));
    }
    for (const std::shared_ptr<FXLocalIncomingFolder>& folder : folders.UserFolders())
        objects.push_back(folder);
    return objects;
}

QString FXFolderListController::ColumnHeadings() {
    return AppServices::LocalizedString(QStringLiteral("BrowserFolderList"));
}

int FXFolderListController::RowCount() {
    try {
        return int(ModelObjects().size());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// The index counts top-level objects, not rows on show. With two accounts and the first one open,
// the second has index 1 but stands at row 3, below the two queue rows. ViewObjectAt is the one to
// use for a row.
std::shared_ptr<FXObject> FXFolderListController::ModelObjectAt(int index) {
    try {
        const std::vector<std::shared_ptr<FXObject>> objects = ModelObjects();
        return index >= 0 && index < int(objects.size()) ? objects[index] : nullptr;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Finds the object through the tag that CellData stored, so it works for queue rows too. Without a
// view the answer is null, but a tag that holds no object raises, so callers need not take a
// broken row for an empty one.
std::shared_ptr<FXObject> FXFolderListController::ViewObjectAt(int row) {
    try {
        if (!View())
            return nullptr;
        const QVariant tag = View()->CellTag(row, 0);
        if (!tag.canConvert<std::shared_ptr<FXObject>>())
            throw IllegalCastException(QStringLiteral("The row's tag is no model object"));
        return tag.value<std::shared_ptr<FXObject>>();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Only accounts have children; ExpandRow raises for a row of another kind.
bool FXFolderListController::IsFolder(FXObject* object) {
    return dynamic_cast<FXAccount*>(object) != nullptr;
}

void FXFolderListController::CellData(FXObject* object, int /*column*/, QString& text, QVariant& tag) {
    try {
        if (const auto* account = dynamic_cast<const FXAccount*>(object))
            text = account->Name();
        else if (dynamic_cast<const FXIncomingQueue*>(object))
            text = AppServices::LocalizedString(QStringLiteral("FolderIncomingFaxes"));
        else if (dynamic_cast<const FXOutgoingQueue*>(object))
            text = AppServices::LocalizedString(QStringLiteral("FolderOutgoingFaxes"));
        else if (dynamic_cast<const FXPendingFaxesFolder*>(object))
            text = AppServices::LocalizedString(QStringLiteral("FolderPendingFaxes"));
        else if (dynamic_cast<const FXSentFaxesFolder*>(object))
            text = AppServices::LocalizedString(QStringLiteral("FolderSentFaxes"));
        else if (const auto* book = dynamic_cast<const FXAddressBook*>(object))
            text = book->ShownName();
        else if (const auto* folder = dynamic_cast<const FXLocalIncomingFolder*>(object))
            text = folder->Name();
        else
            throw IllegalCastException(QStringLiteral("The folder list shows no such object"));
        // The tag must hold the base pointer type exactly, as ViewObjectAt asks the variant for
        // that type. A null object never gets here: it fails every cast above and raises.
        tag = QVariant::fromValue(object->shared_from_this());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Unlike CellData, this raises for no unknown kind: whatever matches none of the tests gets the
// user folder's picture. A new kind of folder therefore needs a branch in both methods.
QIcon FXFolderListController::ObjectIcon(FXObject* object) {
    try {
        if (const auto* account = dynamic_cast<const FXAccount*>(object))
            return Icon(account->Online() ? OnlineAccountIcon() : OfflineAccountIcon());
        if (dynamic_cast<const FXIncomingQueue*>(object))
            return Icon(IncomingQueueIcon());
        if (dynamic_cast<const FXOutgoingQueue*>(object))
            return Icon(OutgoingQueueIcon());
        if (dynamic_cast<const FXPendingFaxesFolder*>(object))
            return Icon(PendingFaxesFolderIcon());
        if (dynamic_cast<const FXSentFaxesFolder*>(object))
            return Icon(SentFaxesFolderIcon());
        if (dynamic_cast<const FXAddressBook*>(object))
            return Icon(AddressBookIcon());
        return Icon(UserFolderIcon());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Does by hand what a row needs: the picture, the text and the tag that ViewObjectAt later reads.
// The caller must have checked that there is a view.
void FXFolderListController::AddQueueRow(const std::shared_ptr<FXObject>& queue) {
    // Straight into the view: it places rows added while a folder opens below that folder.
    FXListBox& view = *View();
    const int row = view.InsertRow(-1, false, queue);
    view.SetRowPicture(row, ObjectIcon(queue.get()));
    QString text;
    QVariant tag;
    CellData(queue.get(), 0, text, tag);
    view.SetCell(row, 0, text);
    view.SetCellTag(row, 0, tag);
}

void FXFolderListController::ExpandRow(int row) {
    try {
        const std::shared_ptr<FXAccount> account = std::dynamic_pointer_cast<FXAccount>(ViewObjectAt(row));
        if (!account)
            throw IllegalCastException(QStringLiteral("Only an account's row opens"));
        // The view dropped the children when the row closed, so every opening builds them anew.
        if (!account->Online() || !View())
            return;
        // The order matters: OnlineChanged counts on the outgoing queue being one row below the
        // account and the incoming queue two.
        AddQueueRow(account->OutgoingQueue());
        AddQueueRow(account->IncomingQueue());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Walks past accounts and indented rows to the first top-level row of another kind. With an open
// account at row 0, its queues at 1 and 2, a closed account at 3 and the pending faxes at 4, the
// new account goes in at 4. With no accounts the result is 0, and with nothing but accounts it is
// the row count. Needs a view, which UpdateView checks.
int FXFolderListController::AccountInsertionRow() const {
    // The accounts lead the list, each followed by the queue rows it shows.
    const FXListBoxModel& rows = *View()->Rows();
    int row = 0;
    while (row < rows.Rows() &&
           (rows.RowIndent(row) > 0 || dynamic_cast<FXAccount*>(rows.RowObject(row).get())))
        ++row;
    return row;
}

// Notices also come for objects without a row, such as a queue whose account is closed; those are
// passed over.
void FXFolderListController::RefreshRow(FXObject* folder) {
    if (RowForObject(folder) >= 0)
        UpdateRow(folder);
}

FXWindow* FXFolderListController::Window() const {
    return View() ? qobject_cast<FXWindow*>(View()->window()) : nullptr;
}

void FXFolderListController::EnableControls() const {
    if (FXWindow* window = Window())
        window->EnableControls();
}

// Brings an account's row into line with its connection: online opens it and selects a queue,
// offline closes it and selects the account itself. The window's controls are updated even when
// the account has no row here.
void FXFolderListController::OnlineChanged(FXAccount& account) {
    RefreshRow(&account);
    EnableControls();
    const int row = RowForObject(&account);
    if (row < 0)
        return;
    FXListBox& view = *View();
    if (account.Online()) {
        // An open row is closed first, because only an opening runs ExpandRow and builds the queue
        // rows anew.
        if (view.Expanded(row))
            view.SetExpanded(row, false);
        view.SetExpanded(row, true);
        // For an account at row 3, the outgoing queue is at 4 and the incoming one at 5. The rows
        // must already be there, so the selection follows the expansion.
        view.SetListIndex(row + (account.OpenIncomingOnLogin() ? 2 : 1));
        return;
    }
    view.SetExpanded(row, false);
    view.SetListIndex(row);
    EnableControls();
}

// Catches up with accounts that were online before the list could hear of it. Rows already open
// are left alone, since OnlineChanged would rebuild them and move the selection. The row is looked
// up afresh for each account because opening an earlier one pushes the later ones down.
void FXFolderListController::ShowOnlineAccounts() {
    try {
        for (const std::shared_ptr<FXAccount>& account : mSession.Accounts().Accounts()) {
            const int row = account ? RowForObject(account.get()) : -1;
            if (row >= 0 && account->Online() && !View()->Expanded(row))
                OnlineChanged(*account);
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXFolderListController::UpdateView(FXObject* source, const QString& hint) {
    try {
        // The check for a view also covers AccountInsertionRow and OnlineChanged, which use the
        // view without testing it.
        if (!dynamic_cast<FXFolder*>(source) || !View())
            return false;
        if (hint == FXChangeHints::AccountAdded) {
            AddRow(source->shared_from_this(), AccountInsertionRow());
        } else if (hint == FXChangeHints::UserFolderAdded) {
            AddRow(source->shared_from_this(), -1);
        } else if (hint == FXChangeHints::AccountRemoved || hint == FXChangeHints::UserFolderRemoved) {
            DeleteRow(source);
        } else if (hint == FXChangeHints::Online) {
            if (auto* account = dynamic_cast<FXAccount*>(source))
                OnlineChanged(*account);
            else
                RefreshRow(source);
        } else {
            RefreshRow(source);
        }
        return false;
    } catch (...) {
        ExceptionExtensions::Cascade({hint});
    }
}

bool FXFolderListController::CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int /*column*/) {
    if (!View() || !View()->Selected(row))
        return false;
    g.drawImage(QPoint(0, 0),
                FXGradients::CreateGradientRound(cell.width(), cell.height(),
                                                 FXStyle::Current().LBHighLightGradientStyle, true, 20, 20));
    return true;
}

bool FXFolderListController::CellTextPaint(QPainter& g, const QRect& cell, int row, int column) {
    FXListBox* view = View();
    if (!view)
        return false;
    // Where the list draws the text: after the indent, the disclosure mark and the picture.
    QStyleOptionViewItem option;
    option.initFrom(view);
    // One indent width is added even at the top level, so a row of indent 0 starts one width in
    // and a row of indent 1 starts two.
    option.rect = cell.adjusted((view->Rows()->RowIndent(row) + 1) * FXListBoxDelegate::IndentWidth, 0, 0, 0);
    option.text = view->Cell(row, column);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.icon = view->Rows()->data(view->Rows()->index(row, column), Qt::DecorationRole).value<QIcon>();
    // The style moves the text rectangle to the right of a picture only when the option declares
    // one; without this the embossed copy would lie beside the real text.
    if (!option.icon.isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(16, 16);
    }
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QStyle* style = view->style();
    // The same margin that Qt's own styles leave around an item's text, so that the two copies
    // line up horizontally.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect text =
        style->subElementRect(QStyle::SE_ItemViewItemText, &option, view).adjusted(margin, 0, -margin, 0);
    // The embossed copy one pixel below; the list then draws the text itself in the row's
    // text colour, with the picture and the disclosure mark.
    g.save();
    g.setFont(view->font());
    g.setPen(FXStyle::Current().TextEmbossColor);
    g.drawText(text.translated(0, 1), int(option.displayAlignment), option.text);
    g.restore();
    return false;
}

// Accounts, queues and the address book refuse a drop. Drop looks the folder up again for itself.
bool FXFolderListController::Droppable(int row) {
    try {
        return dynamic_cast<FXLocalIncomingFolder*>(ViewObjectAt(row).get()) != nullptr;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXFolderListController::Drop(const std::shared_ptr<FXDrag>& drag, int row) {
    try {
        // All of it is converted before anything is filed: a dragged item of another kind
        // (contacts, say) drops nothing at all.
        QList<std::shared_ptr<FXIncomingFax>> faxes;
        // The drag numbers its items from 1: a count of 2 means the keys Item1 and Item2. A
        // missing or unreadable count becomes 0, which leaves the list empty and ends in the
        // return below.
        const int count = drag->Item(QStringLiteral("ItemCount")).toInt();
        for (int item = 1; item <= count; ++item) {
            auto fax = std::dynamic_pointer_cast<FXIncomingFax>(
                DraggedObject(*drag, QStringLiteral("Item%1").arg(item)));
            if (!fax)
                return;
            faxes << fax;
        }
        const auto account =
            std::dynamic_pointer_cast<FXAccount>(DraggedObject(*drag, QStringLiteral("Account")));
        const auto folder = std::dynamic_pointer_cast<FXLocalIncomingFolder>(ViewObjectAt(row));
        FXWindow* window = Window();
        if (faxes.isEmpty() || !account || !folder || !window)
            return;
        // The drag's event returns first; the downloads and copies then run on a worker of the
        // window, which shows their progress and any failure.
        QMetaObject::invokeMethod(
            window,
            [window, account, faxes, folder, &session = mSession] {
                FXWindow::Guard([&] {
                    // The worker's function holds a shared pointer to the job, which keeps it
                    // alive after this call returns.
                    auto thread = std::make_shared<FXFileThread>(account, faxes, folder, window, session);
                    window->StartWorker([thread] { thread->Run(); },
                                        [](std::exception_ptr failure) { FXWorker::Raise(failure); });
                });
            },
            Qt::QueuedConnection);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
