#pragma once

#include <QList>
#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>

class ConItem;
class FXAction;
class FXBrowserTarget;
class FXFax;
class FXPicturePane;
class FXPreviewFiles;
class FXWindow;
class HCMenu;
class SmartSplitter;

// The main window's preview pane: the first page of the one selected fax, or a message that
// says why none is shown; opening and closing the pane with its splitter; the pane's double
// click and contextual menu. Server previews arrive from a worker, so the window stays
// responsive meanwhile, and only the newest selection's page is ever shown.
class FXPreviewPaneController : public QObject {
public:
    // The check mark of the View menu's preview item.
    using CheckPreviewItem = std::function<void(bool checked)>;

    FXPreviewPaneController(FXWindow& window, FXBrowserTarget& browser, FXPicturePane& pane,
                            SmartSplitter& split, FXAction& viewAction, FXPreviewFiles& files,
                            CheckPreviewItem checkPreviewItem);

    // Brings the pane in line with the window's stored selection.
    void RefreshPreview();
    // Closes the pane when it is open (taller than 1 pixel and than its bar's stop), opens and
    // fills it otherwise; the check mark and "BrowserPreviewVisible" follow.
    void TogglePreview();
    void DoubleClick();
    // Appends the pane's items to base; true, so that the menu is shown.
    bool ConstructContextualMenu(HCMenu& base);
    // Carries out the chosen item, known by identity among the last menu's items; true always.
    bool ContextualMenuAction(const ConItem* hit);

private:
    enum class MenuEffect { View, RotateLeft, RotateRight, Rotate180, Copy };
    struct MenuItem {
        std::shared_ptr<ConItem> item;
        MenuEffect effect;
    };

    void ShowFax(const std::shared_ptr<FXFax>& fax);
    void ShowPage(const std::shared_ptr<FXFax>& fax, const QString& file);
    void ShowMessage(const char* key);
    void ShowContextualMenu(const QPoint& at);

    FXWindow& mWindow;
    FXBrowserTarget& mBrowser;
    FXPicturePane& mPane;
    SmartSplitter& mSplit;
    FXAction& mViewAction;
    FXPreviewFiles& mFiles;
    CheckPreviewItem mCheckPreviewItem;
    // Counts the refreshes, so that a fetch that ends after a newer one shows nothing.
    quint64 mRefresh = 0;
    QList<MenuItem> mMenuItems;
};
