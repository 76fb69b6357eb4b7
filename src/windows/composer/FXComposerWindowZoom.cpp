/*
 * Keeps the composer's zoom and page controls in step with the picture shown. The rows selected in
 * the zoom, page and attachment popups are the state that the methods here read. A zoom step picks
 * the next row, selects it and goes through ViewZoom, which captions the popup, scales the pane
 * and then sets the tools. A page step moves the page popup's row and starts the viewer's load.
 * ViewEnableTools works out each control's state afresh, so it can be called after a change of
 * picture, page or zoom.
 */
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
        const int row = mWidgets.ComposerZoomPopup->SelectedRow();
        // Indexed by the popup row itself, so the fit rows must be 0, 1 and 2 in this order: page,
        // width, height.
        static constexpr FXPicture kFitIcons[] = {FXPicture::FitPageIcon, FXPicture::FitWidthIcon,
                                                  FXPicture::FitHeightIcon};
        if (FXZoomSteps::IsFit(row)) {
            // A fit row shows its icon without a caption, a step its text without an icon; each
            // branch clears what the other one set.
            mWidgets.ComposerZoomPopup->SetCaption({});
            mWidgets.ComposerZoomPopup->setIcon(
                QIcon(QPixmap::fromImage(FXPictures::Shared().Get(kFitIcons[row]))));
        } else {
            mWidgets.ComposerZoomPopup->SetCaption(mWidgets.ComposerZoomPopup->RowText(row));
            mWidgets.ComposerZoomPopup->setIcon(QIcon());
        }
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewSetZoomCaption"));
    }
}

void FXComposerWindow::ViewZoom() {
    try {
        ViewSetZoomCaption();
        // A scale of 0 means that the row names no fixed scale, and the pane's own scale is then
        // left alone.
        if (const double scale = FXZoomSteps::Scale(mWidgets.ComposerZoomPopup->SelectedRow()); scale != 0)
            mWidgets.ViewPane->SetScale(scale);
        // Last, because the zoom buttons depend on the scale that the pane has after the change.
        ViewEnableTools();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewZoom"));
    }
}

void FXComposerWindow::ViewZoomIn() {
    try {
        const int row = mWidgets.ComposerZoomPopup->SelectedRow();
        // The separator leads on to the first step.
        const int next = row == FXZoomSteps::kSeparator
                             ? FXZoomSteps::kFirstStep
                             : FXZoomSteps::In(row, mWidgets.ViewPane->ActualScale());
        // A negative row means that there is no further step in this direction: the selection and
        // the picture stay.
        if (next < 0)
            return;
        // ViewZoom reads the row back from the popup, so the row is selected first.
        mWidgets.ComposerZoomPopup->SetSelectedRow(next);
        ViewZoom();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewZoomIn"));
    }
}

void FXComposerWindow::ViewZoomOut() {
    try {
        const int row = mWidgets.ComposerZoomPopup->SelectedRow();
        // Below the smallest step, and from the separator, comes fit height.
        const bool toFitHeight = row == FXZoomSteps::kFirstStep || row == FXZoomSteps::kSeparator;
        const int next =
            toFitHeight ? FXZoomSteps::kFitHeight : FXZoomSteps::Out(row, mWidgets.ViewPane->ActualScale());
        if (next < 0)
            return;
        mWidgets.ComposerZoomPopup->SetSelectedRow(next);
        ViewZoom();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewZoomOut"));
    }
}

void FXComposerWindow::ViewNextPage() {
    try {
        // The row is moved before the load runs, since the loader is handed nothing but the
        // window. The page button that leads here is enabled by ViewEnableTools only while there
        // is a page to go to.
        mWidgets.ComposerPagesPopup->SetSelectedRow(mWidgets.ComposerPagesPopup->SelectedRow() + 1);
        FXViewerLoadThread(this).Run();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewNextPage"));
    }
}

void FXComposerWindow::ViewPreviousPage() {
    try {
        mWidgets.ComposerPagesPopup->SetSelectedRow(mWidgets.ComposerPagesPopup->SelectedRow() - 1);
        FXViewerLoadThread(this).Run();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewPreviousPage"));
    }
}

void FXComposerWindow::ViewEnableTools() {
    const bool image = !mWidgets.ViewPane->Image().isNull();
    const bool hasAttachments = !mAttachments.isEmpty();
    const int row = mWidgets.ComposerAttachmentsPopup->SelectedRow();
    // Null without attachments or with a row out of range; the page controls below then go off
    // without asking for a page count.
    const std::shared_ptr<FXAttachment> attachment =
        hasAttachments && row >= 0 && row < mAttachments.size() ? mAttachments[row] : nullptr;
    const int page = mWidgets.ComposerPagesPopup->SelectedRow();
    const double scale = mWidgets.ViewPane->ActualScale();
    mWidgets.ComposerAttachmentsPopup->setEnabled(hasAttachments);
    if (FXToolbarButton* button = ToolbarButton(QStringLiteral("ComposerDeleteAttachment")))
        button->setEnabled(hasAttachments && !mSending);
    mWidgets.ComposerPagesPopup->setEnabled(bool(attachment));
    mWidgets.ComposerPreviousPage->setEnabled(attachment && page > 0);
    // Page rows count from 0: with three pages, row 1 still leads on (2 < 3), row 2 does not (3 <
    // 3).
    mWidgets.ComposerNextPage->setEnabled(attachment && page + 1 < attachment->PageCount());
    mWidgets.ComposerZoomPopup->setEnabled(image);
    // The buttons stop at the ends of the scale: at 2 only zoom out is left, at 0.25 only zoom in.
    mWidgets.ComposerZoomIn->setEnabled(image && scale < 2);
    mWidgets.ComposerZoomOut->setEnabled(image && scale > 0.25);
    for (QToolButton* rotate :
         {mWidgets.ComposerRotateLeft, mWidgets.ComposerRotateRight, mWidgets.ComposerRotate180})
        rotate->setEnabled(image);
}

void FXComposerWindow::SetViewMessage(const QString& message) {
    try {
        mWidgets.ViewPane->SetMessage(message);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewMessage"));
    }
}
