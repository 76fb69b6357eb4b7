#include "FXComposerAttachmentsController.h"

#include "FXAttachmentRenderer.h"
#include "FXComposerWidgets.h"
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
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXTiffPicture.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "model/resources/FXCursors.h"
#include "model/resources/FXPictures.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXQuestion.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/chrome/FXZoomSteps.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pageview/FXToolCursors.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>

#include <optional>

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

// A fax picture's attachment for the file, named by its title; its pages come later.
std::shared_ptr<FXAttachment> AttachmentOf(const QString& file) {
    auto attachment = std::make_shared<FXAttachment>();
    attachment->SetOriginalFile(file);
    attachment->SetName(TitleOf(file));
    attachment->SetType(QStringLiteral("image/tiff"));
    return attachment;
}

// The renderer could not read the document: a kind it does not understand, a broken or locked
// PDF, a page it cannot draw within bounds.
bool UnreadableFormat(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const UnsupportedFormatException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// A document the program's end would empty out of the client's Temp folder (a printed job, say)
// moves into the fax's store; where it cannot, it stays, and the log says why.
QString KeptOutOfTemp(const QString& document, const QString& temp, const QString& store) {
    if (temp.isEmpty() || store.isEmpty() || !FXAttachment::InFolder(document, temp) ||
        !QFileInfo(document).isFile())
        return document;
    const QString kept = FXAttachment::FreeName(store, QFileInfo(document).fileName());
    QFile file(document);
    if (file.rename(kept))
        return kept;
    AppServices::Log(QStringLiteral("FXComposerAttach: %1 cannot be kept in %2 and goes with the Temp folder")
                         .arg(document, store),
                     file.errorString());
    return document;
}

QSet<QString> RenderedFiles(const QList<std::shared_ptr<FXAttachment>>& attachments) {
    QSet<QString> files;
    for (const std::shared_ptr<FXAttachment>& attachment : attachments)
        files.insert(attachment->RenderedFile());
    return files;
}

} // namespace

FXComposerAttachmentsController::FXComposerAttachmentsController(
    FXComposerWindow& window, const FXSessionContext& session, const FXComposerWidgets& widgets,
    QList<std::shared_ptr<FXAttachment>> attachments)
    : mWindow(window), mSession(session), mWidgets(widgets), mAttachments(std::move(attachments)),
      mStoredFiles(RenderedFiles(mAttachments)) {}

FXComposerAttachmentsController::~FXComposerAttachmentsController() {
    if (mRenderer)
        mRenderer->Cancel();
}

void FXComposerAttachmentsController::Attach(const QString& file) {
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
            FXSessionPrompts::AskWithin(caution, &mWindow, [](FXQuestion::Answer) {});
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

void FXComposerAttachmentsController::RenderNext() {
    if (mRenderingQueue.isEmpty() || (mRenderer && mRenderer->Busy()))
        return;
    const QString document = mRenderingQueue.last();
    std::shared_ptr<FXAttachment> attachment = WaitingFor(document);
    if (!attachment)
        attachment = AttachmentOf(document);
    mTentativeAttachments.append(attachment);
    if (!mRenderer)
        mRenderer = new FXAttachmentRenderer(&mWindow, mSession);
    mRenderer->Render(
        document, attachment->Name(),
        [this, document, attachment](const QString& jobFile, int pages, std::exception_ptr failure) {
            Rendered(document, attachment, jobFile, pages, failure);
        });
    ShowRendering();
    // Send waits for the document.
    mWindow.EnableControls();
}

void FXComposerAttachmentsController::ShowRendering() {
    // A document still turning into pages is an edit from its attach on: the title marks it.
    mWindow.setWindowModified(mWindow.DocumentModified() || Rendering());
    const bool rendering = mRenderer && mRenderer->Busy() && !mRenderingQueue.isEmpty();
    mWindow.SetProgressAnimated(rendering);
    // The text says why Send waits, or that a Save or the close does.
    const std::optional<FXComposerWindow::AfterSave> saving = mWindow.SaveWaiting();
    const char* key = !saving                                        ? "AttachRenderingMessage"
                      : *saving == FXComposerWindow::AfterSave::Stay ? "AttachRenderingBeforeSaveMessage"
                                                                     : "AttachRenderingBeforeCloseMessage";
    mWindow.SetProgressMessage(rendering ? Text(key, {QFileInfo(mRenderingQueue.last()).fileName()})
                                         : QString());
}

void FXComposerAttachmentsController::Rendered(const QString& document,
                                               const std::shared_ptr<FXAttachment>& attachment,
                                               const QString& jobFile, int pages,
                                               const std::exception_ptr& failure) {
    // The document in work is the last of the queue; what came meanwhile waits before it.
    if (!mRenderingQueue.isEmpty() && mRenderingQueue.last() == document)
        mRenderingQueue.removeLast();
    ShowRendering();
    if (!failure) {
        AttachJobFile(jobFile, pages, attachment);
        RenderNext();
        RenderEnded(false);
        return;
    }
    mTentativeAttachments.removeOne(attachment);
    // Whatever ended the render (this window's own cancel drops its answer), the user is told
    // which document was not attached and why, and so is the log.
    AppServices::Log(QStringLiteral("FXComposerAttach: cannot render ") + document,
                     ExceptionExtensions::ForLog(failure));
    FXQuestion caution;
    caution.icon = FXQuestion::Icon::Caution;
    caution.message = Text(UnreadableFormat(failure) ? "AttachCantRenderFile" : "AttachRenderingFailed",
                           {QFileInfo(document).fileName()});
    caution.explanation = ExceptionExtensions::Describe(failure);
    caution.actionButton = Text("OKButton");
    FXSessionPrompts::AskWithin(caution, &mWindow, [](FXQuestion::Answer) {});
    RenderNext();
    RenderEnded(true);
}

void FXComposerAttachmentsController::RenderEnded(bool failed) {
    // Send follows; a close held for the renders goes on, or stays with the failure shown.
    mWindow.EnableControls();
    mWindow.RenderEnded(failed);
}

void FXComposerAttachmentsController::AttachJobFile(const QString& file, int pages,
                                                    std::shared_ptr<FXAttachment> attachment) {
    if (!attachment)
        attachment = AttachmentOf(file);
    mTentativeAttachments.removeOne(attachment);
    // One the fax kept without its pages gets them in its place; the document it was kept with
    // goes once a save holds the pages.
    const qsizetype at = mAttachments.indexOf(attachment);
    if (at < 0)
        mAttachments.append(attachment);
    else
        mKeptDocuments << attachment->OriginalFile();
    attachment->SetRenderedFile(file);
    // A path the index held named pages that are gone; the new one is written from the file.
    attachment->SetRenderedFilepath({});
    // A session without local folders leaves the file where it is.
    if (const auto pending = mSession.UserFolders().PendingFaxesFolder())
        attachment->StoreRenderedFileTo(pending->Folder());
    if (attachment->OriginalFile() == file)
        attachment->SetOriginalFile(attachment->RenderedFile());
    attachment->SetPageCount(pages);
    if (mWindow.Populating())
        mAttachedWhileOpening = true;
    mWindow.SetDocumentModified(true);
    if (at < 0 && mAttachments.size() == 1)
        mWidgets.ComposerAttachmentsPopup->RemoveAllRows();
    if (at < 0)
        mWidgets.ComposerAttachmentsPopup->AddRow(ShownName(attachment->Name()));
    mWidgets.ComposerAttachmentsPopup->SetSelectedRow(at < 0 ? int(mAttachments.size()) - 1 : int(at));
    LoadSelectedAttachment();
    mWindow.EnableControls();
}

void FXComposerAttachmentsController::ComposerAddAttachment_Action() {
    auto* dialog = new QFileDialog(&mWindow, Text("AttachTitle"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setLabelText(QFileDialog::Accept, Text("AttachAttach"));
    dialog->setLabelText(QFileDialog::Reject, Text("CancelButton"));
    dialog->setNameFilter(FXFileTypes::Filters().first());
    // The answer comes back through the signal; a cancel changes nothing.
    QObject::connect(dialog, &QFileDialog::fileSelected, &mWindow, [this](const QString& file) {
        FXWindow::Guard([&] {
            if (!mWindow.Closed())
                Attach(file);
        });
    });
    dialog->open();
}

void FXComposerAttachmentsController::ComposerDeleteAttachment_Action() {
    const int row = mWidgets.ComposerAttachmentsPopup->SelectedRow();
    if (row < 0 || row >= mAttachments.size())
        return;
    const std::shared_ptr<FXAttachment> attachment = mAttachments.takeAt(row);
    // Its page in view goes with it: no marks are stored for it any more.
    if (mSelectedAttachment == attachment)
        mSelectedAttachment = nullptr;
    // A stored fax keeps the files its saved index names until a save drops them, so that
    // closing without saving leaves it whole; a fax never stored has no other use for them.
    if (mWindow.OutgoingFax()->Parent())
        mRemovedAttachments << attachment;
    else
        attachment->DeleteFiles();
    mWidgets.ComposerAttachmentsPopup->RemoveAllRows();
    for (const auto& kept : std::as_const(mAttachments))
        mWidgets.ComposerAttachmentsPopup->AddRow(ShownName(kept->Name()));
    // The row now holds the attachment that followed; after the last one, the new last.
    mWidgets.ComposerAttachmentsPopup->SetSelectedRow(
        mAttachments.isEmpty() ? -1 : std::min(row, int(mAttachments.size()) - 1));
    mWindow.SetDocumentModified(true);
    LoadSelectedAttachment();
    mWindow.EnableControls();
}

void FXComposerAttachmentsController::ViewPane_Paint(QPainter& painter) {
    painter.setPen(QColor(0x99, 0x99, 0x99));
    painter.drawLine(0, mWidgets.ViewPane->height() - 1, 0, 0);
    painter.drawLine(0, 0, mWidgets.ViewPane->width() - 1, 0);
}

const QCursor* FXComposerAttachmentsController::ViewPane_Cursor(int mode, bool mouseDown) const {
    // A stamp number no palette button has keeps the pane's own cursor.
    const int stamp = mWidgets.ViewPane->PasteNum();
    if (mode == FXPicturePane::CustomStamp && (stamp < 1 || stamp > FXAnnotationPalette::kCustomToolLimit))
        return nullptr;
    return FXToolCursors::ForPane(*mWidgets.ViewPane, FXCursors::Shared(), true)(mode, mouseDown);
}

void FXComposerAttachmentsController::LoadSelectedAttachment() {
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
        FXViewerLoadThread(&mWindow).Run();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.LoadSelectedAttachment"));
    }
}

void FXComposerAttachmentsController::LoadSelectedPage() {
    try {
        mWindow.SetProgressAnimated(true);
        mWindow.SetProgressMessage(Text("ViewerLoadingMessage"));
        mWidgets.ProgressText->repaint();
        SaveAnnotations();
        mLayerEdited = false;
        mWidgets.ComposerAttachmentsPopup->SetCaptionToSelection(Text("ComposerNoAttachments"));
        mWidgets.ComposerPagesPopup->SetCaptionToSelection(Text("ComposerNoPages"));
        const int row = mWidgets.ComposerAttachmentsPopup->SelectedRow();
        mSelectedAttachment = row >= 0 && row < mAttachments.size() ? mAttachments[row] : nullptr;
        mSelectedPage = mWidgets.ComposerPagesPopup->SelectedRow();
        const auto done = [this] {
            ViewEnableTools();
            ShowRendering();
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

void FXComposerAttachmentsController::LoadContent() {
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

void FXComposerAttachmentsController::SaveAnnotations() {
    try {
        // A text still being typed is a mark of this page.
        mWidgets.ViewPane->CommitEditing();
        // Marks as the layer file holds them are not written again: only the window's own edits
        // are put back at a close without saving.
        if (!mSelectedAttachment || mSelectedPage < 0 || !mLayerEdited)
            return;
        const QImage layer = mWidgets.ViewPane->AnnotationLayer();
        const QString rendered = mSelectedAttachment->RenderedFile();
        if (layer.isNull() || rendered.isEmpty())
            return;
        KeepStoredLayer(FXAttachment::AnnotationFileName(rendered, mSelectedPage));
        mSelectedAttachment->SaveAnnotations(layer, mSelectedPage);
        mLayerEdited = false;
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.SaveAnnotations"));
    }
}

void FXComposerAttachmentsController::KeepStoredLayer(const QString& file) {
    if (mStoredLayers.contains(file))
        return;
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink()) {
        mStoredLayers.insert(file, std::nullopt);
        return;
    }
    // Anything else in a layer's place is no layer of the fax: the write replaces it or fails.
    if (!info.isFile() || info.isSymLink())
        return;
    QFile stored(file);
    if (!stored.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("Cannot read the annotation ") + file);
    mStoredLayers.insert(file, stored.readAll());
}

void FXComposerAttachmentsController::PutBackStoredLayers() {
    for (auto layer = mStoredLayers.cbegin(); layer != mStoredLayers.cend(); ++layer) {
        if (layer.value())
            FolderItemExtensions::ReplaceWithNewTextFile(layer.key(), *layer.value(),
                                                         QStringLiteral("annotation"));
        else if (QFileInfo::exists(layer.key()))
            FXFileConfinement::RemoveFile(layer.key());
    }
    mStoredLayers.clear();
}

void FXComposerAttachmentsController::Open() {
    // Each control runs its step inside the window's error boundary.
    const auto on = [this](auto* control, auto signal, void (FXComposerAttachmentsController::*step)()) {
        QObject::connect(control, signal, &mWindow,
                         [this, step] { FXWindow::Guard([&] { (this->*step)(); }); });
    };
    on(mWidgets.ComposerZoomPopup, &FXPopupButton::Action, &FXComposerAttachmentsController::ViewZoom);
    on(mWidgets.ComposerZoomIn, &QToolButton::clicked, &FXComposerAttachmentsController::ViewZoomIn);
    on(mWidgets.ComposerZoomOut, &QToolButton::clicked, &FXComposerAttachmentsController::ViewZoomOut);
    on(mWidgets.ComposerAttachmentsPopup, &FXPopupButton::Action,
       &FXComposerAttachmentsController::LoadSelectedAttachment);
    on(mWidgets.ComposerNextPage, &QToolButton::clicked, &FXComposerAttachmentsController::ViewNextPage);
    on(mWidgets.ComposerPreviousPage, &QToolButton::clicked,
       &FXComposerAttachmentsController::ViewPreviousPage);
    QObject::connect(mWidgets.ComposerPagesPopup, &FXPopupButton::Action, &mWindow,
                     [this] { FXWindow::Guard([this] { FXViewerLoadThread(&mWindow).Run(); }); });
    // Rotation turns the page in the pane alone.
    const std::pair<QToolButton*, void (FXPicturePane::*)()> rotations[] = {
        {mWidgets.ComposerRotateLeft, &FXPicturePane::RotateLeft},
        {mWidgets.ComposerRotateRight, &FXPicturePane::RotateRight},
        {mWidgets.ComposerRotate180, &FXPicturePane::Rotate180}};
    for (const auto& [button, rotate] : rotations)
        QObject::connect(button, &QToolButton::clicked, &mWindow, [this, rotate = rotate] {
            FXWindow::Guard([&] { (mWidgets.ViewPane->*rotate)(); });
        });
    QObject::connect(mWidgets.ViewPane, &FXPicturePane::Paint, &mWindow,
                     [this](QPainter& painter) { FXWindow::Guard([&] { ViewPane_Paint(painter); }); });
    // A change of the marks is an edit of the fax: the close asks about it, Save stores the layer.
    QObject::connect(mWidgets.ViewPane, &FXPicturePane::Edited, &mWindow, [this] {
        FXWindow::Guard([&] {
            mLayerEdited = true;
            mWindow.SetDocumentModified(true);
        });
    });
    // So is a text being typed, from its first character: the close asks about it, and Save, Save
    // As, Send and the close draw it first.
    QObject::connect(mWidgets.ViewPane, &FXPicturePane::TextTyped, &mWindow,
                     [this] { FXWindow::Guard([&] { mWindow.SetDocumentModified(true); }); });
    mWidgets.ViewPane->SetCursorHandler(
        [this](int mode, bool mouseDown) { return ViewPane_Cursor(mode, mouseDown); });

    FXZoomSteps::AddRows(*mWidgets.ComposerZoomPopup);
    const QString zoom = FXWindow::Preferences()
                             ? FXWindow::Preferences()->StringSetting(QStringLiteral("ViewerDefaultZoom"))
                             : QString();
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

void FXComposerAttachmentsController::RenderKeptDocuments() {
    // Oldest first, as a user's attach would.
    for (const auto& attachment : std::as_const(mAttachments))
        if (WaitsForPages(*attachment))
            mRenderingQueue.insert(0, attachment->OriginalFile());
    RenderNext();
}

void FXComposerAttachmentsController::ViewSetZoomCaption() {
    try {
        const int row = mWidgets.ComposerZoomPopup->SelectedRow();
        static constexpr FXPicture kFitIcons[] = {FXPicture::FitPageIcon, FXPicture::FitWidthIcon,
                                                  FXPicture::FitHeightIcon};
        if (FXZoomSteps::IsFit(row)) {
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

void FXComposerAttachmentsController::ViewZoom() {
    try {
        ViewSetZoomCaption();
        if (const double scale = FXZoomSteps::Scale(mWidgets.ComposerZoomPopup->SelectedRow()); scale != 0)
            mWidgets.ViewPane->SetScale(scale);
        ViewEnableTools();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewZoom"));
    }
}

void FXComposerAttachmentsController::ViewZoomIn() {
    try {
        const int row = mWidgets.ComposerZoomPopup->SelectedRow();
        // The separator leads on to the first step.
        const int next = row == FXZoomSteps::kSeparator
                             ? FXZoomSteps::kFirstStep
                             : FXZoomSteps::In(row, mWidgets.ViewPane->ActualScale());
        if (next < 0)
            return;
        mWidgets.ComposerZoomPopup->SetSelectedRow(next);
        ViewZoom();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewZoomIn"));
    }
}

void FXComposerAttachmentsController::ViewZoomOut() {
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

void FXComposerAttachmentsController::ViewEnableTools() {
    const bool image = !mWidgets.ViewPane->Image().isNull();
    const bool hasAttachments = !mAttachments.isEmpty();
    const int row = mWidgets.ComposerAttachmentsPopup->SelectedRow();
    const std::shared_ptr<FXAttachment> attachment =
        hasAttachments && row >= 0 && row < mAttachments.size() ? mAttachments[row] : nullptr;
    const int page = mWidgets.ComposerPagesPopup->SelectedRow();
    const double scale = mWidgets.ViewPane->ActualScale();
    mWidgets.ComposerAttachmentsPopup->setEnabled(hasAttachments);
    if (FXToolbarButton* button = mWindow.ToolbarButton(QStringLiteral("ComposerDeleteAttachment")))
        button->setEnabled(hasAttachments && !mWindow.Sending());
    mWidgets.ComposerPagesPopup->setEnabled(bool(attachment));
    mWidgets.ComposerPreviousPage->setEnabled(attachment && page > 0);
    mWidgets.ComposerNextPage->setEnabled(attachment && page + 1 < attachment->PageCount());
    mWidgets.ComposerZoomPopup->setEnabled(image);
    mWidgets.ComposerZoomIn->setEnabled(image && scale < 2);
    mWidgets.ComposerZoomOut->setEnabled(image && scale > 0.25);
    for (QToolButton* rotate :
         {mWidgets.ComposerRotateLeft, mWidgets.ComposerRotateRight, mWidgets.ComposerRotate180})
        rotate->setEnabled(image);
}

void FXComposerAttachmentsController::SetViewMessage(const QString& message) {
    try {
        mWidgets.ViewPane->SetMessage(message);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewMessage"));
    }
}

void FXComposerAttachmentsController::AEThreadRun(const QStringList& files) {
    // The drop ends first: its source may hold the files until then. A window closed meanwhile
    // takes none.
    QTimer::singleShot(500, &mWindow, [this, files] {
        FXWindow::Guard([&] {
            if (!mWindow.Closed())
                AttachDroppedFiles(files);
        });
    });
}

void FXComposerAttachmentsController::AttachDroppedFiles(const QStringList& files) {
    for (const QString& file : files)
        Attach(file);
}

void FXComposerAttachmentsController::ViewNextPage() {
    try {
        mWidgets.ComposerPagesPopup->SetSelectedRow(mWidgets.ComposerPagesPopup->SelectedRow() + 1);
        FXViewerLoadThread(&mWindow).Run();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewNextPage"));
    }
}

void FXComposerAttachmentsController::ViewPreviousPage() {
    try {
        mWidgets.ComposerPagesPopup->SetSelectedRow(mWidgets.ComposerPagesPopup->SelectedRow() - 1);
        FXViewerLoadThread(&mWindow).Run();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXComposerWindow.ViewPreviousPage"));
    }
}

void FXComposerAttachmentsController::Localize() {
    if (mAttachments.isEmpty()) {
        mWidgets.ComposerAttachmentsPopup->RemoveAllRows();
        mWidgets.ComposerAttachmentsPopup->SetCaption(Text("ComposerNoAttachments"));
        mWidgets.ComposerPagesPopup->RemoveAllRows();
        mWidgets.ComposerPagesPopup->SetCaption(Text("ComposerNoPages"));
    }
    FXZoomSteps::LocalizeRows(*mWidgets.ComposerZoomPopup);
    ViewSetZoomCaption();
}

void FXComposerAttachmentsController::Saved() {
    for (const std::shared_ptr<FXAttachment>& removed : std::exchange(mRemovedAttachments, {}))
        removed->DeleteFiles();
    const std::shared_ptr<FXPendingFaxesFolder> pending = mSession.UserFolders().PendingFaxesFolder();
    for (const QString& document : std::exchange(mKeptDocuments, {}))
        if (pending && FXAttachment::InFolder(document, pending->Folder()))
            FXFileConfinement::RemoveFile(document);
    mStoredFiles = RenderedFiles(mAttachments);
    mStoredLayers.clear();
}

void FXComposerAttachmentsController::KeepUnrendered() {
    if (mRenderer)
        mRenderer->Cancel();
    const std::shared_ptr<FXPendingFaxesFolder> pending = mSession.UserFolders().PendingFaxesFolder();
    const QString store = pending ? pending->Folder() : QString();
    // Oldest first, as they would have been attached; one the fax held already keeps its place.
    for (auto document = mRenderingQueue.crbegin(); document != mRenderingQueue.crend(); ++document) {
        std::shared_ptr<FXAttachment> kept = WaitingFor(*document);
        if (!kept) {
            kept = AttachmentOf(*document);
            kept->SetOriginalFile(KeptOutOfTemp(*document, mSession.TempFolder(), store));
            mAttachments.append(kept);
        }
        AppServices::Log(
            QStringLiteral("FXComposerAttach: the fax is kept without the pages of %1 (kept as %2), "
                           "which was still turning into pages; it is not sent until the document "
                           "has turned into pages again, as the fax's next opening does")
                .arg(*document, kept->OriginalFile()));
    }
    if (!mRenderingQueue.isEmpty())
        mWindow.SetDocumentModified(true);
    mRenderingQueue.clear();
    mTentativeAttachments.clear();
}

bool FXComposerAttachmentsController::WaitsForPages(const FXAttachment& attachment) {
    const QString document = attachment.OriginalFile();
    return (attachment.RenderedFile().isEmpty() || !QFileInfo(attachment.RenderedFile()).isFile()) &&
           QFileInfo(document).isFile() && !FolderItemExtensions::IsNVT(document) &&
           !FolderItemExtensions::IsNVX(document);
}

std::shared_ptr<FXAttachment> FXComposerAttachmentsController::WaitingFor(const QString& document) const {
    for (const std::shared_ptr<FXAttachment>& attachment : mAttachments)
        if (attachment->OriginalFile() == document && WaitsForPages(*attachment))
            return attachment;
    return nullptr;
}

void FXComposerAttachmentsController::Close(bool storedFax) {
    if (mRenderer)
        mRenderer->Cancel();
    // Marks not saved are not the fax's: a later send would put them on its pages.
    PutBackStoredLayers();
    // A stored fax's files belong to its folder, also those the form dropped and never saved;
    // pages attached since its last save would lie there with no index naming them.
    for (const auto* attachments : {&mAttachments, &mRemovedAttachments})
        for (const std::shared_ptr<FXAttachment>& attachment : *attachments)
            if (!storedFax || !mStoredFiles.contains(attachment->RenderedFile()))
                attachment->DeleteFiles();
    mRenderingQueue.clear();
    mAttachments.clear();
    mRemovedAttachments.clear();
    mTentativeAttachments.clear();
}
