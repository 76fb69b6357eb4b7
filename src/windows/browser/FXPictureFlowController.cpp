#include "FXPictureFlowController.h"

#include "FXPreviewFiles.h"
#include "actions/FXAction.h"
#include "actions/FXBrowserTarget.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingFax.h"
#include "ui/base/FXWindow.h"
#include "ui/pictureflow/FXPictureFlow.h"
#include "ui/splitter/SmartSplitter.h"

FXPictureFlowController::FXPictureFlowController(FXWindow& window, FXBrowserTarget& browser,
                                                 FXPictureFlow& strip, QWidget& itemList,
                                                 SmartSplitter& verticalSplit, FXAction& viewAction,
                                                 FXPreviewFiles& files, SelectItems selectItems)
    : mWindow(window), mBrowser(browser), mStrip(strip), mItemList(itemList), mVerticalSplit(verticalSplit),
      mViewAction(viewAction), mFiles(files), mSelectItems(std::move(selectItems)) {
    // A dropped picture would belong to no fax.
    mStrip.SetAllowDrop(false);
    connect(&mStrip, &FXPictureFlow::DoubleClick, this,
            [this] { FXWindow::Guard([this] { DoubleClick(); }); });
}

void FXPictureFlowController::RefreshPictureFlow() {
    try {
        ++mRefresh;
        mFetching = 0;
        mFailed.clear();
        Fill();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXPictureFlowController::Fill() {
    mStrip.RemoveAll();
    mPictured.clear();
    if (!mStrip.isVisibleTo(&mWindow))
        return;
    const QList<std::shared_ptr<FXObject>> items = mBrowser.SelectedItems();
    if (items.size() > kMaximumFaxes)
        return ShowMessage("ViewerSelectionLimitReached");
    if (items.isEmpty() || !std::dynamic_pointer_cast<FXFax>(items.first()))
        return ShowMessage("ViewerNoSelectionMessage");
    const quint64 refresh = mRefresh;
    mReasons.clear();
    mReading = 0;
    for (const auto& item : items) {
        const auto fax = std::dynamic_pointer_cast<FXFax>(item);
        const auto* outgoing = dynamic_cast<const FXOutgoingFax*>(item.get());
        const qsizetype position = mReasons.size();
        mReasons.append(nullptr);
        if (!fax || fax->mMarkedForDeletion) {
            mReasons[position] = "ViewerNoSelectionMessage";
            continue;
        }
        if (outgoing && outgoing->Remote() && outgoing->Confidential()) {
            mReasons[position] = "ViewerPrivateFaxMessage";
            continue;
        }
        if (mFailed.contains(fax.get())) {
            mReasons[position] = "ViewerNoPreviewMessage";
            continue;
        }
        const FXPreviewFiles::Page page =
            mFiles.Find(mBrowser.SelectedAccount(), fax, this, [this, refresh, fax](bool fetched) {
                if (refresh != mRefresh)
                    return;
                if (!fetched)
                    mFailed.insert(fax.get());
                // Filled once, when the last of the selection's fetches has ended.
                if (--mFetching == 0)
                    Fill();
            });
        if (page.state == FXPreviewFiles::State::Fetching) {
            ++mFetching;
            continue;
        }
        if (page.state != FXPreviewFiles::State::Ready) {
            mReasons[position] = "ViewerNoPreviewMessage";
            continue;
        }
        // The strip reads its files in turn: the pictured faxes keep its order.
        ++mReading;
        mStrip.AppendFile(page.file, fax->Subject(), [this, fax, position](bool added) {
            --mReading;
            if (added)
                Pictured(fax);
            else
                mReasons[position] = "ViewerNoPreviewMessage";
            if (mReading == 0)
                Settle();
        });
    }
    if (mReading == 0)
        Settle();
    else
        ShowMessage("ViewerLoadingMessage");
}

void FXPictureFlowController::Pictured(const std::shared_ptr<FXFax>& fax) {
    mPictured.append(fax);
    const auto incoming = std::dynamic_pointer_cast<FXIncomingFax>(fax);
    if (incoming && std::dynamic_pointer_cast<FXIncomingQueue>(fax->Parent()))
        incoming->SetViewed(true);
}

void FXPictureFlowController::Settle() {
    // The last fax without a picture leaves its reason; with none the strip shows no message.
    const char* message = nullptr;
    for (const char* reason : std::as_const(mReasons)) {
        if (reason)
            message = reason;
    }
    if (mFetching > 0)
        message = "ViewerLoadingMessage";
    mStrip.SetValue(0);
    mStrip.SetMessage(message ? AppServices::LocalizedString(QLatin1String(message)) : QString());
    mStrip.update();
}

void FXPictureFlowController::ShowMessage(const char* key) {
    mStrip.SetMessage(AppServices::LocalizedString(QLatin1String(key)));
    mStrip.update();
}

void FXPictureFlowController::ViewSelection(int segment) {
    FXControlLayout& controls = mWindow.Controls();
    const QRect split = controls.Rect(&mVerticalSplit);
    if (segment == 0) {
        mShowing = false;
        mStrip.hide();
        // The bar that the strip view attached it to would show it again at its next move.
        if (mVerticalSplit.AttachmentOf(&mStrip))
            mVerticalSplit.setAttachedControlNormallyVisible(&mStrip, false);
        QRect list = controls.Rect(&mItemList);
        list.setTop(split.top());
        list.setHeight(split.height());
        controls.SetRect(&mItemList, list);
        return;
    }
    if (segment != 1 || mShowing)
        return;
    mShowing = true;
    QRect list = controls.Rect(&mItemList);
    // The strip takes the upper half, the list keeps its bottom edge and the odd pixel.
    const int half = list.height() / 2;
    controls.SetRect(&mStrip, QRect(list.left(), split.top(), list.width(), half));
    list.setTop(list.top() + half);
    controls.SetRect(&mItemList, list);
    mStrip.setEnabled(true);
    mStrip.show();
    // Dragging the bar then resizes the strip as well.
    mVerticalSplit.attachNearbyControls();
    mVerticalSplit.setAttachedControlNormallyVisible(&mStrip, true);
    RefreshPictureFlow();
}

void FXPictureFlowController::DoubleClick() {
    if (!mViewAction.Enabled())
        return;
    const int current = mStrip.Value();
    if (current < 0 || current >= mPictured.size())
        return;
    if (mSelectItems)
        mSelectItems({mPictured[current]});
    if (mViewAction.Enabled())
        mViewAction.Run();
}
