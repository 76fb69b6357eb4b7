#pragma once

#include <QList>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>

class FXAction;
class FXBrowserTarget;
class FXFax;
class FXObject;
class FXPictureFlow;
class FXPreviewFiles;
class FXWindow;
class SmartSplitter;
class QWidget;

// The main window's picture flow: a strip above the item list with the first page of each
// selected fax (nine at most), captioned with its subject, that opens a picture's fax on a double
// click. The faxes of the pictures are kept beside the strip, so that a fax without a picture
// never shifts which fax a picture opens. Server previews arrive from workers; the strip is
// filled again once those of the newest selection have ended, and reads its pages on a worker.
class FXPictureFlowController : public QObject {
public:
    static constexpr int kMaximumFaxes = 9;
    // Makes these items the item list's whole selection, and the window's stored one.
    using SelectItems = std::function<void(const QList<std::shared_ptr<FXObject>>& items)>;

    FXPictureFlowController(FXWindow& window, FXBrowserTarget& browser, FXPictureFlow& strip,
                            QWidget& itemList, SmartSplitter& verticalSplit, FXAction& viewAction,
                            FXPreviewFiles& files, SelectItems selectItems);

    // Fills the strip from the window's stored selection; in the list view it is only emptied.
    void RefreshPictureFlow();
    // The view switch: 0 the item list alone, 1 the strip above it taking half its height.
    void ViewSelection(int segment);
    // Opens the fax of the current picture alone.
    void DoubleClick();
    // The fax of each picture, in the strip's order.
    QList<std::shared_ptr<FXFax>> PicturedFaxes() const { return mPictured; }

private:
    void Fill();
    void Pictured(const std::shared_ptr<FXFax>& fax);
    // Once the strip has read the files of the newest fill: its first picture and its message.
    void Settle();
    void ShowMessage(const char* key);

    FXWindow& mWindow;
    FXBrowserTarget& mBrowser;
    FXPictureFlow& mStrip;
    QWidget& mItemList;
    SmartSplitter& mVerticalSplit;
    FXAction& mViewAction;
    FXPreviewFiles& mFiles;
    SelectItems mSelectItems;
    bool mShowing = false;
    QList<std::shared_ptr<FXFax>> mPictured;
    // Counts the refreshes, so that fetches that end after a newer one fill nothing.
    quint64 mRefresh = 0;
    // The newest refresh's fetches under way, and its faxes whose fetch failed.
    int mFetching = 0;
    QSet<const FXFax*> mFailed;
    // Why each selected item of the newest fill has no picture (none for a pictured one), and
    // how many of its files the strip still reads.
    QList<const char*> mReasons;
    int mReading = 0;
};
