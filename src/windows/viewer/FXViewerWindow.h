#pragma once

#include "FXViewerDocument.h"
#include "FXViewerPrinter.h"
#include "FXViewerSaver.h"
#include "actions/FXViewerTarget.h"
#include "ui/base/FXWindow.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class FXMenuItem;
class FXPicturePane;
class FXPicturePaneScrollBar;
class FXPopupButton;
class FXToolbarButton;
class FXSessionContext;
class FXViewerCommandsController;
class FXViewerPagesController;
class FXViewerPrintController;
class FXViewerZoomController;
class QKeyEvent;
class QToolButton;

// The window that shows one fax, or one fax file, page by page: it pages through the cover
// page and the attachments, zooms and turns the page, runs the queue operations on the fax and
// steps through the list it was opened from. Each fax opens in a viewer of its own. The window
// lays out the controls, fetches the content and steps through the list; its pages and zoom,
// its printing and saving and its commands are controllers of their own that it binds.
class FXViewerWindow : public FXWindow, public FXViewerTarget {
    Q_OBJECT

public:
    // The viewer's commands work in the session, which must outlive the window.
    FXViewerWindow(const FXSessionContext& session, std::shared_ptr<FXAttachment> attachment);
    FXViewerWindow(const FXSessionContext& session, std::shared_ptr<FXFax> fax,
                   std::shared_ptr<FXAccount> account);
    // Pages through the faxes among objects, in their order.
    FXViewerWindow(const FXSessionContext& session, const QList<std::shared_ptr<FXObject>>& objects,
                   std::shared_ptr<FXFax> fax, std::shared_ptr<FXAccount> account);
    ~FXViewerWindow() override;

    // FXViewerTarget. Show brings the window to the front and fetches its content on a worker;
    // the first page shows when that ends.
    std::shared_ptr<FXAccount> Account() const override { return mDocument.Account(); }
    std::shared_ptr<FXFax> Fax() const override { return mDocument.Fax(); }
    void Show() override;
    void Populate() override;
    void LoadSelectedPage() override;
    void ViewMessage(const QString& message) override;
    // The print and save dialogs the window asks through; the desktop's unless set (tests
    // answer them).
    void SetFileDialogs(FXViewerPrinter::PrintDialog print, FXViewerSaver::SaveDialog save);
    // The page setup its pages print with, handed in by its opener; the printer's default
    // without one.
    void SetPageSetupSource(FXViewerPrinter::PageSetupSource source);

    std::shared_ptr<FXAttachment> Attachment() const { return mDocument.Attachment(); }
    const QList<std::shared_ptr<FXFax>>& FullFaxList() const { return mDocument.FullFaxList(); }
    int Page() const;
    // While the content is fetched, the page and fax steps do nothing.
    bool Downloading() const { return mDownloading; }

    bool ModelChanged(FXObject* source, const QString& hint) override;
    void EnableControls() override;
    void Localize() override;
    void SetToolbarMode(int mode) override;
    void SetToolbarSmallSize(bool value) override;
    void SetToolbarVisible(bool value) override;

    // The controls.
    FXToolbar* ViewerToolbar() const { return mToolbar; }
    FXPopupButton* ViewerAttachmentsPopup() const { return mAttachmentsPopup; }
    FXPopupButton* ViewerPagesPopup() const { return mPagesPopup; }
    FXPopupButton* ViewerZoomPopup() const { return mZoomPopup; }
    QToolButton* ViewerPreviousPage() const { return mPreviousPage; }
    QToolButton* ViewerNextPage() const { return mNextPage; }
    QToolButton* ViewerZoomIn() const { return mZoomIn; }
    QToolButton* ViewerZoomOut() const { return mZoomOut; }
    QToolButton* ViewerRotateLeft() const { return mRotateLeft; }
    QToolButton* ViewerRotateRight() const { return mRotateRight; }
    QToolButton* ViewerRotate180() const { return mRotate180; }
    QToolButton* ViewerPreviousFax() const { return mPreviousFax; }
    QToolButton* ViewerNextFax() const { return mNextFax; }
    FXPicturePane* ViewPane() const { return mViewPane; }
    FXPicturePaneScrollBar* VerticalScrollBar() const { return mVerticalScrollBar; }
    FXPicturePaneScrollBar* HorizontalScrollBar() const { return mHorizontalScrollBar; }
    QLabel* ProgressText() const { return mProgressText; }
    QProgressBar* ProgressBar1() const { return mProgressBar; }

    // An entry of the window's menu bar by name, looked up anew each time; none when the
    // menu bar has no such entry.
    FXMenuItem* MenuEntry(const QString& name) const;
    FXMenuItem* EditClear() const { return MenuEntry(QStringLiteral("EditClear")); }
    FXMenuItem* MenuAssign() const { return MenuEntry(QStringLiteral("MenuAssign")); }
    FXMenuItem* MenuBlock() const { return MenuEntry(QStringLiteral("MenuBlock")); }
    FXMenuItem* MenuForward() const { return MenuEntry(QStringLiteral("MenuForward")); }
    FXMenuItem* MenuHold() const { return MenuEntry(QStringLiteral("MenuHold")); }
    FXMenuItem* MenuReject() const { return MenuEntry(QStringLiteral("MenuReject")); }
    FXMenuItem* MenuResend() const { return MenuEntry(QStringLiteral("MenuResend")); }
    FXMenuItem* MenuViewToolbar() const { return MenuEntry(QStringLiteral("MenuViewToolbar")); }

    // The handlers of the controls above the page. The toolbar's buttons run the commands
    // controller's commands; print and resend can also be run from here.
    void ViewerAttachmentsPopup_Action(int item);
    void ViewerPagesPopup_Action(int item);
    void ViewerPreviousPage_Action();
    void ViewerNextPage_Action();
    void ViewerZoomPopup_Action();
    void ViewerZoomIn_Action();
    void ViewerZoomOut_Action();
    void ViewerRotateLeft_Action();
    void ViewerRotateRight_Action();
    void ViewerRotate180_Action();
    void ViewerPreviousFax_Action();
    void ViewerNextFax_Action();
    void ViewerPrint_Action();
    void ViewerResend_Action();
    // Answers whether the key was taken: Ctrl with the left or right arrow steps faxes.
    bool Event_KeyDown(QKeyEvent* event);

protected:
    void Open() override;
    void Closing() override;
    void Resized() override;
    void EnableMenuItems() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Init();
    void Layout();
    void CreateControls0();
    void CreateToolbar();
    QToolButton* AddIconButton(const QString& name, const QRect& rect, QImage (*icon)(),
                               void (FXViewerWindow::*entry)());
    FXPopupButton* AddPopupButton(const QString& name, const QRect& rect, const QString& caption);
    // The download step for the content in view, on a worker; afterwards, when given, done.
    void StartDownload(std::function<void()> done = {});
    void UpdateTitle();
    // The page, zoom, rotation and fax-step tools follow whether a page is shown.
    void ViewEnableTools();
    // Moves to the fax offset places away in the list, if there is one, and fetches it.
    void StepToFax(int offset);

    const FXSessionContext& mSession;
    FXViewerDocument mDocument;
    bool mOpened = false;
    bool mDownloading = false;

    FXToolbar* mToolbar = nullptr;
    FXPopupButton* mAttachmentsPopup = nullptr;
    FXPopupButton* mPagesPopup = nullptr;
    FXPopupButton* mZoomPopup = nullptr;
    QToolButton* mPreviousPage = nullptr;
    QToolButton* mNextPage = nullptr;
    QToolButton* mZoomIn = nullptr;
    QToolButton* mZoomOut = nullptr;
    QToolButton* mRotateLeft = nullptr;
    QToolButton* mRotateRight = nullptr;
    QToolButton* mRotate180 = nullptr;
    QToolButton* mPreviousFax = nullptr;
    QToolButton* mNextFax = nullptr;
    FXPicturePane* mViewPane = nullptr;
    FXPicturePaneScrollBar* mVerticalScrollBar = nullptr;
    FXPicturePaneScrollBar* mHorizontalScrollBar = nullptr;
    QLabel* mProgressText = nullptr;
    QProgressBar* mProgressBar = nullptr;

    std::unique_ptr<FXViewerPagesController> mPages;
    std::unique_ptr<FXViewerZoomController> mZoom;
    std::unique_ptr<FXViewerPrintController> mFiles;
    std::unique_ptr<FXViewerCommandsController> mCommands;
};
