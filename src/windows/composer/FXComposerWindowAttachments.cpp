#include "FXAttachmentRenderer.h"
#include "FXComposerWindow.h"

#include "actions/FXViewerLoadThread.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "base/FXFileTypes.h"
#include "base/FolderItemExtensions.h"
#include "base/Utils.h"
#include "model/FXPreferences.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXTiffPicture.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "model/resources/FXCursors.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXQuestion.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXZoomSteps.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pageview/FXToolCursors.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kTemporaryMarker = QStringLiteral("_nvftemp");

QString Text(const char* key, const QStringList& arguments = {}) {
    return AppServices::LocalizedString(QLatin1String(key), arguments);
}

// The attachment's name for a file: its title, a job file's cut once more (a printed
// "report.doc.nvt" is "report"), without the word processor's prefix.
QString TitleOf(const QString& file) {
    QString title = Utils::FileTitle(QFileInfo(file).fileName());
    if (FolderItemExtensions::IsNVT(file))
        title = Utils::FileTitle(title);
    const QString wordPrefix = QStringLiteral("Microsoft Word - ");
    if (title.startsWith(wordPrefix, Qt::CaseInsensitive))
        title = title.mid(wordPrefix.size());
    return title;
}

// What the attachments pop-up shows of a name: the part before a temporary file's marker.
QString ShownName(const QString& name) {
    const qsizetype marker = name.indexOf(kTemporaryMarker, 0, Qt::CaseInsensitive);
    return marker < 0 ? name : name.left(marker);
}

} // namespace

void FXComposerWindow::Attach(const QString& file) {
    try {
        const QFileInfo info(file);
        AppServices::Log(QStringLiteral("FXComposerWindow.Attach Begin, filepath= ") +
                         info.absoluteFilePath());
        if (info.isDir()) {
            AppServices::Log(QStringLiteral("FXComposerAttach: file is directory"));
            return;
        }
        if (!FolderItemExtensions::IsNVT(file) && !FolderItemExtensions::IsNVX(file)) {
            // Rendered oldest first: the document in work is the last of the queue.
            mRenderingQueue.insert(0, file);
            RenderNext();
            return;
        }
        FXTiffPicture tiff;
        if (!tiff.Open(file)) {
            AppServices::Log(QStringLiteral("TIFF error: ") + tiff.LastErrorMessage());
            FXQuestion caution;
            caution.icon = FXQuestion::Icon::Caution;
            caution.message = Text("AttachCantGetAttachmentPageCount", {info.fileName()});
            caution.actionButton = Text("OKButton");
            FXSessionPrompts::AskWithin(caution, this, [](FXQuestion::Answer) {});
            return;
        }
        const int pages = tiff.ImageCount();
        tiff.Close();
        AttachJobFile(file, pages, nullptr);
    } catch (...) {
        AppServices::Log(QStringLiteral("FXComposerAttach: runtime exception"));
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.Attach"));
    }
}

void FXComposerWindow::RenderNext() {
    if (mRenderingQueue.isEmpty() || (mRenderer && mRenderer->Busy()))
        return;
    const QString document = mRenderingQueue.last();
    auto attachment = std::make_shared<FXAttachment>();
    attachment->SetOriginalFile(document);
    attachment->SetName(TitleOf(document));
    attachment->SetType(QStringLiteral("image/tiff"));
    mTentativeAttachments.append(attachment);
    if (!mRenderer)
        mRenderer = new FXAttachmentRenderer(this);
    mRenderer->Render(
        document, attachment->Name(),
        [this, document, attachment](const QString& jobFile, int pages, std::exception_ptr failure) {
            Rendered(document, attachment, jobFile, pages, failure);
        });
}

void FXComposerWindow::Rendered(const QString& document, const std::shared_ptr<FXAttachment>& attachment,
                                const QString& jobFile, int pages, const std::exception_ptr& failure) {
    // The document in work is the last of the queue; what came meanwhile waits before it.
    if (!mRenderingQueue.isEmpty() && mRenderingQueue.last() == document)
        mRenderingQueue.removeLast();
    if (!failure) {
        AttachJobFile(jobFile, pages, attachment);
        RenderNext();
        return;
    }
    mTentativeAttachments.removeOne(attachment);
    try {
        std::rethrow_exception(failure);
    } catch (const UnsupportedFormatException& error) {
        AppServices::Log(QStringLiteral("FXComposerAttach: cannot render ") + document, error.Message());
        FXQuestion caution;
        caution.icon = FXQuestion::Icon::Caution;
        caution.message = Text("AttachCantRenderFile", {QFileInfo(document).fileName()});
        caution.actionButton = Text("OKButton");
        FXSessionPrompts::AskWithin(caution, this, [](FXQuestion::Answer) {});
        RenderNext();
    } catch (...) {
        RenderNext();
        throw;
    }
}

void FXComposerWindow::AttachJobFile(const QString& file, int pages,
                                     std::shared_ptr<FXAttachment> attachment) {
    if (!attachment) {
        attachment = std::make_shared<FXAttachment>();
        attachment->SetOriginalFile(file);
        attachment->SetName(TitleOf(file));
        attachment->SetType(QStringLiteral("image/tiff"));
    }
    mTentativeAttachments.removeOne(attachment);
    mAttachments.append(attachment);
    attachment->SetRenderedFile(file);
    // A session without local folders leaves the file where it is.
    if (const auto pending = mSession.UserFolders().PendingFaxesFolder())
        attachment->StoreRenderedFileTo(pending->Folder());
    if (attachment->OriginalFile() == file)
        attachment->SetOriginalFile(attachment->RenderedFile());
    attachment->SetPageCount(pages);
    if (mPopulating)
        mAttachedWhileOpening = true;
    SetDocumentModified(true);
    if (mAttachments.size() == 1)
        mWidgets.ComposerAttachmentsPopup->RemoveAllRows();
    mWidgets.ComposerAttachmentsPopup->AddRow(ShownName(attachment->Name()));
    mWidgets.ComposerAttachmentsPopup->SetSelectedRow(int(mAttachments.size()) - 1);
    LoadSelectedAttachment();
    EnableControls();
}

void FXComposerWindow::CancelRendering() {
    if (mRenderer)
        mRenderer->Cancel();
}

void FXComposerWindow::AttachDroppedFiles() {
    const QStringList files = mDroppedFiles;
    for (const QString& file : files)
        Attach(file);
}

void FXComposerWindow::AEThreadRun() {
    // The drop ends first: its source may hold the files until then. A window closed meanwhile
    // takes none.
    QTimer::singleShot(500, this, [this] {
        Guard([this] {
            if (!Closed())
                AttachDroppedFiles();
        });
    });
}

namespace {

// The local files a drag carries, in its order; web addresses and other items bring none.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

} // namespace

void FXComposerWindow::dragEnterEvent(QDragEnterEvent* event) {
    // A fax being sent takes no more documents: the window closes once it went.
    if (!mSending && !LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void FXComposerWindow::dropEvent(QDropEvent* event) {
    // Documents still waiting to render stay in the queue; the dropped ones follow them.
    mDroppedFiles = LocalFiles(event->mimeData());
    if (mDroppedFiles.isEmpty())
        return;
    event->acceptProposedAction();
    AEThreadRun();
}

void FXComposerWindow::ComposerAddAttachment_Action() {
    auto* dialog = new QFileDialog(this, Text("AttachTitle"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setLabelText(QFileDialog::Accept, Text("AttachAttach"));
    dialog->setLabelText(QFileDialog::Reject, Text("CancelButton"));
    dialog->setNameFilter(FXFileTypes::Filters().first());
    // The answer comes back through the signal; a cancel changes nothing.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& file) {
        Guard([&] {
            if (!Closed())
                Attach(file);
        });
    });
    dialog->open();
}

void FXComposerWindow::ComposerDeleteAttachment_Action() {
    const int row = mWidgets.ComposerAttachmentsPopup->SelectedRow();
    if (row < 0 || row >= mAttachments.size())
        return;
    const std::shared_ptr<FXAttachment> attachment = mAttachments.takeAt(row);
    // Its page in view goes with it: no marks are stored for it any more.
    if (mSelectedAttachment == attachment)
        mSelectedAttachment = nullptr;
    // A stored fax keeps the files its saved index names until a save drops them, so that
    // closing without saving leaves it whole; a fax never stored has no other use for them.
    if (mOutgoingFax->Parent())
        mRemovedAttachments << attachment;
    else
        attachment->DeleteFiles();
    mWidgets.ComposerAttachmentsPopup->RemoveAllRows();
    for (const auto& kept : std::as_const(mAttachments))
        mWidgets.ComposerAttachmentsPopup->AddRow(ShownName(kept->Name()));
    // The row now holds the attachment that followed; after the last one, the new last.
    mWidgets.ComposerAttachmentsPopup->SetSelectedRow(
        mAttachments.isEmpty() ? -1 : std::min(row, int(mAttachments.size()) - 1));
    SetDocumentModified(true);
    LoadSelectedAttachment();
    EnableControls();
}

namespace {

// A desktop that keeps window positions to itself places the palette on its own.
bool PositionsKnown() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void FXComposerWindow::ComposerAnnotate_Action() {
    if (mAnnotationPalette && mAnnotationPalette->isVisible()) {
        // The chosen tool stays in force on the pane.
        mAnnotationPalette->hide();
        return;
    }
    if (!mAnnotationPalette) {
        if (!mMakers.palette) {
            AppServices::Log(QStringLiteral("No annotation tools to show"));
            return;
        }
        mAnnotationPalette = mMakers.palette(*this);
        const QPoint window = geometry().topLeft();
        const QPoint pane = mWidgets.ViewPane->mapTo(this, QPoint(0, 0));
        if (PositionsKnown())
            mAnnotationPalette->move(window + pane + QPoint(4, 50));
        mLastLeft = window.x();
        mLastTop = window.y();
    }
    mAnnotationPalette->show();
}

void FXComposerWindow::MovePaletteWithWindow() {
    const QPoint window = geometry().topLeft();
    const QPoint moved = window - QPoint(mLastLeft, mLastTop);
    mLastLeft = window.x();
    mLastTop = window.y();
    if (mAnnotationPalette && PositionsKnown() && !moved.isNull())
        mAnnotationPalette->move(mAnnotationPalette->pos() + moved);
}

void FXComposerWindow::ViewPane_Paint(QPainter& painter) {
    painter.setPen(QColor(0x99, 0x99, 0x99));
    painter.drawLine(0, mWidgets.ViewPane->height() - 1, 0, 0);
    painter.drawLine(0, 0, mWidgets.ViewPane->width() - 1, 0);
}

const QCursor* FXComposerWindow::ViewPane_Cursor(int mode, bool mouseDown) const {
    // A stamp number no palette button has keeps the pane's own cursor.
    const int stamp = mWidgets.ViewPane->PasteNum();
    if (mode == FXPicturePane::CustomStamp && (stamp < 1 || stamp > FXAnnotationPalette::kCustomToolLimit))
        return nullptr;
    return FXToolCursors::ForPane(*mWidgets.ViewPane, FXCursors::Shared(), true)(mode, mouseDown);
}

void FXComposerWindow::LoadSelectedAttachment() {
    try {
        mWidgets.ComposerPagesPopup->RemoveAllRows();
        const int row = mWidgets.ComposerAttachmentsPopup->SelectedRow();
        if (row >= 0 && row < mAttachments.size()) {
            const int pages = mAttachments[row]->PageCount();
            for (int page = 1; page <= pages; ++page)
                mWidgets.ComposerPagesPopup->AddRow(Text("ViewerPage", {QString::number(page)}));
            if (pages > 0)
                mWidgets.ComposerPagesPopup->SetSelectedRow(0);
        }
        mWidgets.ComposerPagesPopup->SetCaptionToSelection(Text("ComposerNoPages"));
        FXViewerLoadThread(this).Run();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.LoadSelectedAttachment"));
    }
}

void FXComposerWindow::LoadSelectedPage() {
    try {
        SetProgressAnimated(true);
        SetProgressMessage(Text("ViewerLoadingMessage"));
        mWidgets.ProgressText->repaint();
        SaveAnnotations();
        mWidgets.ComposerAttachmentsPopup->SetCaptionToSelection(Text("ComposerNoAttachments"));
        mWidgets.ComposerPagesPopup->SetCaptionToSelection(Text("ComposerNoPages"));
        const int row = mWidgets.ComposerAttachmentsPopup->SelectedRow();
        mSelectedAttachment = row >= 0 && row < mAttachments.size() ? mAttachments[row] : nullptr;
        mSelectedPage = mWidgets.ComposerPagesPopup->SelectedRow();
        const auto done = [this] {
            ViewEnableTools();
            SetProgressAnimated(false);
            SetProgressMessage({});
        };
        QString failure;
        try {
            if (mAttachments.isEmpty())
                SetViewMessage({});
            else
                LoadContent();
        } catch (const FXFileNotFoundException&) {
            failure = Text("ViewerFileNotFoundMessage");
        } catch (const UnsupportedFormatException&) {
            // The file is no TIFF or the page does not decode: damaged, or too little memory.
            failure = Text("ViewerNotEnoughMemoryMessage");
        } catch (...) {
            done();
            throw;
        }
        done();
        if (!failure.isEmpty())
            SetViewMessage(failure);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.LoadSelectedPage"));
    }
}

void FXComposerWindow::LoadContent() {
    try {
        const QString rendered = mSelectedAttachment ? mSelectedAttachment->RenderedFile() : QString();
        if (rendered.isEmpty())
            throw FXFileNotFoundException(QStringLiteral("The attachment has no fax pages"));
        const QString path = QFileInfo(rendered).absoluteFilePath();
        AppServices::Log(QStringLiteral("LoadContent: loading ") + path);
        FXTiffPicture tiff;
        AppServices::Log(QStringLiteral("LoadContent: 2"));
        if (!tiff.Open(rendered)) {
            AppServices::Log(QStringLiteral("LoadContent:  tiff.Open error: ") + tiff.LastErrorMessage());
            throw UnsupportedFormatException(tiff.LastErrorMessage());
        }
        AppServices::Log(QStringLiteral("LoadContent: tiff.Open OK"));
        const int pages = tiff.ImageCount();
        AppServices::Log(
            QStringLiteral("LoadContent: numPages = %1, SelectedPage = %2").arg(pages).arg(mSelectedPage));
        if (mSelectedPage < 0 || mSelectedPage >= pages)
            mSelectedPage = 0;
        if (!tiff.SetImageIndex(mSelectedPage, true)) {
            AppServices::Log(QStringLiteral("LoadContent: tiff.SetImageIndex failed"));
            const QString reason = tiff.LastErrorMessage();
            tiff.Close();
            throw UnsupportedFormatException(reason);
        }
        AppServices::Log(QStringLiteral("LoadContent: tiff.SetImageIndex OK"));
        const QImage page = tiff.ReadAsPicture(false);
        tiff.Close();
        AppServices::Log(QStringLiteral("LoadContent: 3"));
        QImage layer;
        if (const QString file = mSelectedAttachment->AnnotationFile(mSelectedPage); !file.isEmpty()) {
            const QImage stored(file);
            layer = QImage(stored.size(), QImage::Format_ARGB32_Premultiplied);
            layer.fill(Qt::transparent);
            QPainter painter(&layer);
            painter.drawImage(0, 0, stored);
        }
        AppServices::Log(QStringLiteral("LoadContent: 4"));
        mWidgets.ViewPane->SetContent(page, layer);
        AppServices::Log(QStringLiteral("LoadContent: 5"));
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.LoadContent"));
    }
}

void FXComposerWindow::SaveAnnotations() {
    try {
        if (!mSelectedAttachment || mSelectedPage < 0)
            return;
        const QImage layer = mWidgets.ViewPane->AnnotationLayer();
        if (!layer.isNull())
            mSelectedAttachment->SaveAnnotations(layer, mSelectedPage);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.SaveAnnotations"));
    }
}

void FXComposerWindow::OpenPreview() {
    setAcceptDrops(true);
    ConnectPreviewControls();
    FXZoomSteps::AddRows(*mWidgets.ComposerZoomPopup);
    const QString zoom =
        Preferences() ? Preferences()->StringSetting(QStringLiteral("ViewerDefaultZoom")) : QString();
    const int row = FXZoomSteps::RowOfDefaultZoom(zoom);
    mWidgets.ComposerZoomPopup->SetSelectedRow(row);
    mWidgets.ViewPane->SetScale(FXZoomSteps::Scale(row));
    ViewSetZoomCaption();
    ViewEnableTools();
    for (const auto& attachment : std::as_const(mAttachments))
        mWidgets.ComposerAttachmentsPopup->AddRow(ShownName(attachment->Name()));
    if (!mAttachments.isEmpty())
        mWidgets.ComposerAttachmentsPopup->SetSelectedRow(0);
    LoadSelectedAttachment();
}

void FXComposerWindow::ConnectPreviewControls() {
    ConnectEntry(mWidgets.ComposerZoomPopup, &FXPopupButton::Action, &FXComposerWindow::ViewZoom);
    ConnectEntry(mWidgets.ComposerZoomIn, &QToolButton::clicked, &FXComposerWindow::ViewZoomIn);
    ConnectEntry(mWidgets.ComposerZoomOut, &QToolButton::clicked, &FXComposerWindow::ViewZoomOut);
    ConnectEntry(mWidgets.ComposerNextPage, &QToolButton::clicked, &FXComposerWindow::ViewNextPage);
    ConnectEntry(mWidgets.ComposerPreviousPage, &QToolButton::clicked, &FXComposerWindow::ViewPreviousPage);
    ConnectEntry(mWidgets.ComposerAttachmentsPopup, &FXPopupButton::Action,
                 &FXComposerWindow::LoadSelectedAttachment);
    connect(mWidgets.ComposerPagesPopup, &FXPopupButton::Action, this,
            [this] { Guard([this] { FXViewerLoadThread(this).Run(); }); });
    // Rotation turns the page in the pane alone.
    connect(mWidgets.ComposerRotateLeft, &QToolButton::clicked, this,
            [this] { Guard([this] { mWidgets.ViewPane->RotateLeft(); }); });
    connect(mWidgets.ComposerRotateRight, &QToolButton::clicked, this,
            [this] { Guard([this] { mWidgets.ViewPane->RotateRight(); }); });
    connect(mWidgets.ComposerRotate180, &QToolButton::clicked, this,
            [this] { Guard([this] { mWidgets.ViewPane->Rotate180(); }); });
    ConnectEntry(mWidgets.ViewPane, &FXPicturePane::Paint, &FXComposerWindow::ViewPane_Paint);
    mWidgets.ViewPane->SetCursorHandler(
        [this](int mode, bool mouseDown) { return ViewPane_Cursor(mode, mouseDown); });
}

void FXComposerWindow::SetMode(int mode) {
    mWidgets.ViewPane->SetMode(mode);
}

void FXComposerWindow::SetPasteNum(int number) {
    mWidgets.ViewPane->SetPasteNum(number);
}

void FXComposerWindow::SetPasteTool(const std::shared_ptr<FXAnnotationTool>& tool) {
    mWidgets.ViewPane->SetPasteTool(tool ? tool->mPicture : QImage());
}

void FXComposerWindow::AnnotationPaletteClosed() {
    mAnnotationPalette = nullptr;
}
