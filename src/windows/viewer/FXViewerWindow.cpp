#include "FXViewerWindow.h"

#include "actions/FXAssignAction.h"
#include "actions/FXBlockAction.h"
#include "actions/FXDeleteAction.h"
#include "actions/FXForwardAction.h"
#include "actions/FXHoldAction.h"
#include "actions/FXRejectAction.h"
#include "actions/FXReleaseAction.h"
#include "actions/FXResendAction.h"
#include "actions/FXViewerDownloadThread.h"
#include "base/AppServices.h"
#include "model/FXPreferences.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXZoomSteps.h"
#include "ui/pageview/FXPicturePane.h"

namespace {

const QString kBounds = QStringLiteral("ViewerBounds");

} // namespace

FXViewerWindow::FXViewerWindow(std::shared_ptr<FXAttachment> attachment)
    : mAttachment(std::move(attachment)) {
    Init();
}

FXViewerWindow::FXViewerWindow(std::shared_ptr<FXFax> fax, std::shared_ptr<FXAccount> account)
    : mAccount(std::move(account)), mFax(std::move(fax)) {
    Init();
}

FXViewerWindow::FXViewerWindow(const QList<std::shared_ptr<FXObject>>& objects, std::shared_ptr<FXFax> fax,
                               std::shared_ptr<FXAccount> account)
    : mAccount(std::move(account)), mFax(std::move(fax)) {
    for (const std::shared_ptr<FXObject>& object : objects)
        if (auto listed = std::dynamic_pointer_cast<FXFax>(object))
            mFullFaxList << listed;
    Init();
}

FXViewerWindow::~FXViewerWindow() {
    if (mFax && !Closed())
        mFax->RemoveMonitor(this);
}

void FXViewerWindow::Init() {
    SetName(QStringLiteral("FXViewerWindow"));
    setWindowTitle(QStringLiteral("Viewer"));
    CreateControls0();
    Layout();
    AddMenuHandlers();
    mDeleteAction = std::make_unique<FXDeleteAction>(this);
    mAssignAction = std::make_unique<FXAssignAction>(this);
    mRejectAction = std::make_unique<FXRejectAction>(this);
    mBlockAction = std::make_unique<FXBlockAction>(this);
    mHoldAction = std::make_unique<FXHoldAction>(this);
    mReleaseAction = std::make_unique<FXReleaseAction>(this);
    mResendAction = std::make_unique<FXResendAction>(this);
    mForwardAction = std::make_unique<FXForwardAction>(this);
    SetContextualHelpText(AppServices::LocalizedString(QStringLiteral("HelpViewer")));
    SetContextualHelpPath(AppServices::LocalizedString(QStringLiteral("HelpViewerPath")));

    QFont small = font();
    small.setFamily(QStringLiteral("System"));
    small.setPixelSize(11);
    for (QWidget* control : std::initializer_list<QWidget*>{mAttachmentsPopup, mPagesPopup, mZoomPopup})
        control->setFont(small);
    mViewPane->SetHorizontalScrollBar(mHorizontalScrollBar);
    mViewPane->SetVerticalScrollBar(mVerticalScrollBar);

    FXZoomSteps::AddRows(*mZoomPopup);
    const QString zoom =
        Preferences() ? Preferences()->StringSetting(QStringLiteral("ViewerDefaultZoom")) : QString();
    const int row = FXZoomSteps::RowOfDefaultZoom(zoom);
    mZoomPopup->SetSelectedRow(row);
    ViewZoom();
}

void FXViewerWindow::Layout() {
    SetMenuBar(FXMenuBar::Instance());
    SetContentSize(590, 570);
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMinimumSize(506, 300 + bar);
    setMaximumSize(32000, 32000);
}

void FXViewerWindow::Open() {
    SetToolbar(mToolbar);
    SetStatusBarMessage(mProgressText);
    SetStatusBarProgress(mProgressBar);
    QFont small = mProgressText->font();
    small.setFamily(QStringLiteral("System"));
    small.setPixelSize(11);
    mProgressText->setFont(small);
    SetProgressMessage({});
    SetProgressValue(0);
    if (FXMenuItem* item = MenuViewToolbar())
        item->SetChecked(true);
    // The setters write back the stored values, so an unknown mode text stays unknown.
    ApplyToolbarPreferences(QStringLiteral("Viewer"));
    LoadPreferredSize(kBounds);
    if (mFax)
        mFax->AppendMonitor(this);
    mOpened = true;
    EnableControls();
}

void FXViewerWindow::Show() {
    show();
    raise();
    activateWindow();
    // A second Show while the content is fetched waits for that fetch to show its first page.
    if (!mDownloading)
        StartDownload();
}

void FXViewerWindow::StartDownload(std::function<void()> done) {
    auto step = mAttachment ? std::make_shared<FXViewerDownloadThread>(mAccount, mAttachment, this)
                            : std::make_shared<FXViewerDownloadThread>(mAccount, mFax, this);
    mDownloading = true;
    StartWorker([step] { step->Run(); },
                [this, done](const std::exception_ptr& failure) {
                    mDownloading = false;
                    if (done && !Closed())
                        done();
                    FXWorker::Raise(failure);
                });
}

void FXViewerWindow::Populate() {
    if (Closed())
        return;
    UpdateAttachmentsPopup(true);
    UpdatePagesPopup(true);
    UpdateTitle();
    mPage = 0;
    if (auto incoming = std::dynamic_pointer_cast<FXIncomingFax>(mFax))
        if (std::dynamic_pointer_cast<FXIncomingQueue>(incoming->Parent()))
            incoming->SetViewed(true);
    LoadSelectedPage();
}

bool FXViewerWindow::ModelChanged(FXObject* /*source*/, const QString& hint) {
    if (Closed())
        return false;
    if (hint == QStringLiteral("Subject"))
        UpdateTitle();
    else
        EnableControls();
    return false;
}

void FXViewerWindow::Resized() {
    // The sizes the window passes through while it is made are not the user's.
    if (!mOpened)
        return;
    SavePreferredSize(kBounds);
    mViewPane->Resized();
}

void FXViewerWindow::Closing() {
    if (mFax)
        mFax->RemoveMonitor(this);
    for (auto* action : {&mDeleteAction, &mAssignAction, &mRejectAction, &mBlockAction, &mHoldAction,
                         &mReleaseAction, &mResendAction, &mForwardAction})
        action->reset();
}

void FXViewerWindow::UpdateTitle() {
    QString title;
    if (mAttachment) {
        title = mAttachment->Name();
    } else if (mFax) {
        title = mFax->Subject().isEmpty() ? AppServices::LocalizedString(QStringLiteral("NoSubject"))
                                          : mFax->Subject();
        const int position = FaxPosition();
        const int count = int(mFullFaxList.size());
        if (count >= 2 && position >= 0)
            title += QStringLiteral(" (%1/%2)").arg(position + 1).arg(count);
    } else {
        return;
    }
    setWindowTitle(title);
}
