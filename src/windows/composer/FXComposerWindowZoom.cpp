#include "FXComposerWindow.h"

#include "actions/FXViewerLoadThread.h"
#include "base/ExceptionExtensions.h"
#include "model/fax/FXAttachment.h"
#include "model/resources/FXPictures.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/chrome/FXZoomSteps.h"
#include "ui/pageview/FXPicturePane.h"

#include <QPixmap>
#include <QToolButton>

void FXComposerWindow::ViewSetZoomCaption() {
    try {
        const int row = mZoomPopup->SelectedRow();
        static constexpr FXPicture kFitIcons[] = {FXPicture::FitPageIcon, FXPicture::FitWidthIcon,
                                                  FXPicture::FitHeightIcon};
        if (FXZoomSteps::IsFit(row)) {
            mZoomPopup->SetCaption({});
            mZoomPopup->setIcon(QIcon(QPixmap::fromImage(FXPictures::Shared().Get(kFitIcons[row]))));
        } else {
            mZoomPopup->SetCaption(mZoomPopup->RowText(row));
            mZoomPopup->setIcon(QIcon());
        }
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewSetZoomCaption"));
    }
}

void FXComposerWindow::ViewZoom() {
    try {
        ViewSetZoomCaption();
        if (const double scale = FXZoomSteps::Scale(mZoomPopup->SelectedRow()); scale != 0)
            mViewPane->SetScale(scale);
        ViewEnableTools();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewZoom"));
    }
}

void FXComposerWindow::ViewZoomIn() {
    try {
        const int row = mZoomPopup->SelectedRow();
        // The separator leads on to the first step.
        const int next = row == FXZoomSteps::kSeparator ? FXZoomSteps::kFirstStep
                                                        : FXZoomSteps::In(row, mViewPane->ActualScale());
        if (next < 0)
            return;
        mZoomPopup->SetSelectedRow(next);
        ViewZoom();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewZoomIn"));
    }
}

void FXComposerWindow::ViewZoomOut() {
    try {
        const int row = mZoomPopup->SelectedRow();
        // Below the smallest step, and from the separator, comes fit height.
        const bool toFitHeight = row == FXZoomSteps::kFirstStep || row == FXZoomSteps::kSeparator;
        const int next =
            toFitHeight ? FXZoomSteps::kFitHeight : FXZoomSteps::Out(row, mViewPane->ActualScale());
        if (next < 0)
            return;
        mZoomPopup->SetSelectedRow(next);
        ViewZoom();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewZoomOut"));
    }
}

void FXComposerWindow::ViewNextPage() {
    try {
        mPagesPopup->SetSelectedRow(mPagesPopup->SelectedRow() + 1);
        FXViewerLoadThread(this).Run();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewNextPage"));
    }
}

void FXComposerWindow::ViewPreviousPage() {
    try {
        mPagesPopup->SetSelectedRow(mPagesPopup->SelectedRow() - 1);
        FXViewerLoadThread(this).Run();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewPreviousPage"));
    }
}

void FXComposerWindow::ViewEnableTools() {
    const bool image = !mViewPane->Image().isNull();
    const bool hasAttachments = !mAttachments.isEmpty();
    const int row = mAttachmentsPopup->SelectedRow();
    const std::shared_ptr<FXAttachment> attachment =
        hasAttachments && row >= 0 && row < mAttachments.size() ? mAttachments[row] : nullptr;
    const int page = mPagesPopup->SelectedRow();
    const double scale = mViewPane->ActualScale();
    mAttachmentsPopup->setEnabled(hasAttachments);
    if (FXToolbarButton* button = ToolbarButton(QStringLiteral("ComposerDeleteAttachment")))
        button->setEnabled(hasAttachments);
    mPagesPopup->setEnabled(bool(attachment));
    mPreviousPage->setEnabled(attachment && page > 0);
    mNextPage->setEnabled(attachment && page + 1 < attachment->PageCount());
    mZoomPopup->setEnabled(image);
    mZoomIn->setEnabled(image && scale < 2);
    mZoomOut->setEnabled(image && scale > 0.25);
    for (QToolButton* rotate : {mRotateLeft, mRotateRight, mRotate180})
        rotate->setEnabled(image);
}

void FXComposerWindow::SetViewMessage(const QString& message) {
    try {
        mViewPane->SetMessage(message);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewMessage"));
    }
}
