/*
 * Shows the first page of the selected fax, or a message in its place, and runs the pane's
 * splitter, double click and menu. RefreshPreview picks the fax, ShowFax asks FXPreviewFiles for
 * its file and ShowPage decodes it; when the file is still being fetched, a callback brings
 * ShowFax back later. mRefresh ties that callback to the refresh that asked.
 * ConstructContextualMenu fills mMenuItems, which ContextualMenuAction searches for the chosen
 * item, so it has to run first.
 */
#include "FXPreviewPaneController.h"

#include "FXPreviewFiles.h"
#include "actions/FXAction.h"
#include "actions/FXBrowserTarget.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXPreferences.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXTiffPicture.h"
#include "platform/PlatformExceptions.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/HCMenu.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/splitter/SmartSplitter.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <optional>

namespace {
const QString kVisibleSetting = QStringLiteral("BrowserPreviewVisible");
const QString kDistanceSetting = QStringLiteral("BrowserHorizontalSplitPosition");
// The store's own default, for a window that runs without one.
constexpr int kDefaultDistance = 193;
} // namespace

FXPreviewPaneController::FXPreviewPaneController(FXWindow& window, FXBrowserTarget& browser,
                                                 FXPicturePane& pane, SmartSplitter& split,
                                                 FXAction& viewAction, FXPreviewFiles& files,
                                                 CheckPreviewItem checkPreviewItem)
    : mWindow(window), mBrowser(browser), mPane(pane), mSplit(split), mViewAction(viewAction), mFiles(files),
      mCheckPreviewItem(std::move(checkPreviewItem)) {
    // Qt emits customContextMenuRequested only under this policy; without it the second connection
    // below would never fire.
    mPane.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&mPane, &FXPicturePane::DoubleClick, this,
            [this] { FXWindow::Guard([this] { DoubleClick(); }); });
    connect(&mPane, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        FXWindow::Guard([&] { ShowContextualMenu(mPane.mapToGlobal(at)); });
    });
}

void FXPreviewPaneController::RefreshPreview() {
    try {
        // Counted before the early returns, so that hiding the pane or clearing the selection also
        // outdates a fetch under way.
        ++mRefresh;
        // Asks about the pane relative to the window, so a window that is not shown yet does not
        // make the pane count as hidden.
        if (!mPane.isVisibleTo(&mWindow)) {
            mPane.SetImage({});
            return;
        }
        const QList<std::shared_ptr<FXObject>> items = mBrowser.SelectedItems();
        if (items.size() > 1)
            return ShowMessage("ViewerMultipleSelectionMessage");
        // A selected item that is not a fax casts to null and is answered like an empty selection.
        const auto fax = items.isEmpty() ? nullptr : std::dynamic_pointer_cast<FXFax>(items.first());
        if (!fax || fax->mMarkedForDeletion)
            return ShowMessage("ViewerNoSelectionMessage");
        const auto* outgoing = dynamic_cast<const FXOutgoingFax*>(fax.get());
        // A confidential fax of a server queue is not even fetched.
        if (outgoing && outgoing->Remote() && outgoing->Confidential())
            return ShowMessage("ViewerPrivateFaxMessage");
        ShowFax(fax);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXPreviewPaneController::ShowFax(const std::shared_ptr<FXFax>& fax) {
    const quint64 refresh = mRefresh;
    // The callback runs ShowFax again after a successful fetch, and this same call then finds the
    // file. mRefresh does not change on that way, so the second round still belongs to the same
    // refresh.
    const FXPreviewFiles::Page page =
        mFiles.Find(mBrowser.SelectedAccount(), fax, this, [this, refresh, fax](bool fetched) {
            // If refresh 4 asked and the selection has changed since, mRefresh is 5 and the answer
            // is dropped before it can replace the newer page or message.
            if (refresh != mRefresh)
                return;
            if (fetched)
                ShowFax(fax);
            else
                ShowMessage("ViewerNoPreviewMessage");
        });
    switch (page.state) {
    case FXPreviewFiles::State::Fetching:
        return ShowMessage("ViewerLoadingMessage");
    case FXPreviewFiles::State::None:
        return ShowMessage("ViewerNoPreviewMessage");
    case FXPreviewFiles::State::Ready:
        return ShowPage(fax, page.file);
    }
}

void FXPreviewPaneController::ShowPage(const std::shared_ptr<FXFax>& fax, const QString& file) {
    FXTiffPicture reader;
    QImage page;
    QString reason;
    if (!reader.Open(file)) {
        reason = reader.LastErrorMessage();
    } else {
        // A file that opens can still hold a page that does not decode: the same failure.
        try {
            page = reader.ReadAsPicture(false);
        } catch (const RuntimeException& error) {
            reason = error.Message();
        }
    }
    // Both failures end here with a null page: a file that did not open and a page that did not
    // decode. The reason goes to the log, while the pane shows one message for either.
    if (page.isNull()) {
        AppServices::Log(QStringLiteral("TIFF error: ") + reason);
        return ShowMessage("ViewerNotEnoughMemoryMessage");
    }
    mPane.SetImage(page);
    // Reached only once the page is in the pane, so a fax whose page failed is not marked as
    // viewed. A received fax whose parent is not an incoming queue keeps its mark as well.
    const auto incoming = std::dynamic_pointer_cast<FXIncomingFax>(fax);
    if (incoming && std::dynamic_pointer_cast<FXIncomingQueue>(fax->Parent()))
        incoming->SetViewed(true);
}

void FXPreviewPaneController::ShowMessage(const char* key) {
    mPane.SetMessage(AppServices::LocalizedString(QLatin1String(key)));
}

void FXPreviewPaneController::TogglePreview() {
    try {
        FXPreferences* preferences = FXWindow::Preferences();
        const QRect pane = mWindow.Controls().Rect(&mPane);
        // A bar that stops short of the bottom leaves a closed pane as high as its stop.
        const bool open = pane.height() <= std::max(1, mSplit.MaxLimitOffset);
        if (open) {
            // The setting is a distance from the bottom of the content, not a bar position: with a
            // content height of 700 and a distance of 193 the bar goes to 507.
            const int distance =
                preferences ? preferences->IntegerSetting(kDistanceSetting) : kDefaultDistance;
            mSplit.setPosition(mWindow.Content()->height() - distance);
        } else {
            // The bar drops to the pane's bottom edge, which collapses the pane.
            mSplit.setPosition(pane.bottom() + 1 - mWindow.Controls().Rect(&mSplit).height());
        }
        if (mCheckPreviewItem)
            mCheckPreviewItem(open);
        if (preferences)
            preferences->SetSetting(kVisibleSetting, open);
        // Comes after the bar has moved, because RefreshPreview checks whether the pane is
        // visible. Closing refreshes nothing.
        if (open)
            RefreshPreview();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXPreviewPaneController::DoubleClick() {
    // The menu's View item comes through here too, so both ways respect the action's enabled
    // state.
    if (mViewAction.Enabled())
        mViewAction.Run();
}

bool FXPreviewPaneController::ConstructContextualMenu(HCMenu& base) {
    const struct {
        const char* key;
        std::optional<MenuEffect> effect;
    } rows[] = {
        {"BrowserPreviewMenuView", MenuEffect::View},
        {"-", std::nullopt},
        {"BrowserPreviewMenuRotateLeft", MenuEffect::RotateLeft},
        {"BrowserPreviewMenuRotateRight", MenuEffect::RotateRight},
        {"BrowserPreviewMenuRotate180", MenuEffect::Rotate180},
        {"-", std::nullopt},
        {"EditCopy", MenuEffect::Copy},
    };
    // Only the newest menu's items can be matched. The list shares their ownership, so the address
    // compared in ContextualMenuAction cannot pass to another item meanwhile.
    mMenuItems.clear();
    for (const auto& row : rows) {
        const QString key = QLatin1String(row.key);
        // A separator keeps its raw "-" as text and has no effect, so it is left out of mMenuItems
        // and choosing it would do nothing.
        auto item = std::make_shared<ConItem>(row.effect ? AppServices::LocalizedString(key) : key);
        base.AddItem(item);
        if (row.effect)
            mMenuItems.append({item, *row.effect});
    }
    return true;
}

bool FXPreviewPaneController::ContextualMenuAction(const ConItem* hit) {
    for (const MenuItem& entry : mMenuItems) {
        if (entry.item.get() != hit)
            continue;
        switch (entry.effect) {
        case MenuEffect::View:
            DoubleClick();
            break;
        case MenuEffect::RotateLeft:
            mPane.RotateLeft();
            break;
        case MenuEffect::RotateRight:
            mPane.RotateRight();
            break;
        case MenuEffect::Rotate180:
            mPane.Rotate180();
            break;
        case MenuEffect::Copy:
            // The page as shown, scaled and turned; with a message shown there is none.
            if (const QImage shown = mPane.TransformedImage(); !shown.isNull())
                QGuiApplication::clipboard()->setImage(shown);
            break;
        }
        break;
    }
    return true;
}

void FXPreviewPaneController::ShowContextualMenu(const QPoint& at) {
    // The menu lives as long as its shown form, which goes with the window.
    auto menu = std::make_shared<HCMenu>();
    ConstructContextualMenu(*menu);
    // The callback's own copy of the pointer keeps the menu alive after this method returns. A
    // choice made in another menu object, or a negative index, is ignored.
    menu->Open(at.x(), at.y(), &mWindow, [this, menu](HCMenu& chosen) {
        if (&chosen == menu.get() && chosen.SelectedItem >= 0)
            FXWindow::Guard([&] { ContextualMenuAction(chosen.Items[chosen.SelectedItem].get()); });
    });
}
