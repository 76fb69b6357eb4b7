#pragma once

#include <QString>

#include <functional>

class FXPicturePane;
class FXPopupButton;
class FXViewerDocument;
class FXWindow;
class QToolButton;

// The viewer's pages: the attachments and pages popups kept on the page in view, the previous
// and next page, and the page read into the pane with what the pane and the status line show
// while it loads and after a failure. Each page change goes through the window's page loader.
class FXViewerPagesController {
public:
    struct Controls {
        FXPicturePane& pane;
        FXPopupButton& attachments;
        FXPopupButton& pages;
        QToolButton& previous;
        QToolButton& next;
    };

    // busy answers whether the content is being fetched, when the page steps do nothing;
    // enableTools runs after every load, whatever its outcome.
    FXViewerPagesController(FXWindow& window, const FXViewerDocument& document, Controls controls,
                            std::function<bool()> busy, std::function<void()> enableTools);

    int Page() const { return mPage; }
    // Fills both popups afresh and goes back to the first page, which shows once loaded.
    void Populate();
    // Retexts the popups, keeping their selections.
    void Localize();
    void LoadSelectedPage();
    // The text shown in place of the page; a window already closed is left alone.
    void ViewMessage(const QString& message);
    // Always the item's first page, also when the page in view lies in it.
    void ViewAttachment(int item);
    void ViewPage(int page);
    void ViewNextPage();
    void ViewPreviousPage();
    // The popups and page steps follow whether a page is shown.
    void EnableTools(bool shown);

private:
    void UpdateAttachmentsPopup(bool reset);
    void UpdatePagesPopup(bool reset);
    // Both popups select what holds the page; a page that no row holds leaves a caption alone.
    void SelectPageInPopups();
    // Shows the page through the loader, as every page change does.
    void LoadThroughLoader();

    FXWindow& mWindow;
    const FXViewerDocument& mDocument;
    Controls mControls;
    std::function<bool()> mBusy;
    std::function<void()> mEnableTools;
    int mPage = 0;
};
