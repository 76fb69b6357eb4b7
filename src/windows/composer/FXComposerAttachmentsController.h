#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>

class FXAttachment;
class FXAttachmentRenderer;
class FXComposerWindow;
class FXSessionContext;
class QCursor;
class QPainter;
struct FXComposerWidgets;

// A composer's attachments and the preview of their pages: documents rendered into fax pages
// one at a time by its FXAttachmentRenderer, the attachments and pages popups, paging and zoom
// through the preview's strip, and the marks of the page in view kept with its attachment.
class FXComposerAttachmentsController {
public:
    // attachments: the fax's own, in order; the window and its widgets outlive the controller.
    FXComposerAttachmentsController(FXComposerWindow& window, const FXSessionContext& session,
                                    const FXComposerWidgets& widgets,
                                    QList<std::shared_ptr<FXAttachment>> attachments);
    ~FXComposerAttachmentsController();

    const QList<std::shared_ptr<FXAttachment>>& Attachments() const { return mAttachments; }
    const QList<std::shared_ptr<FXAttachment>>& TentativeAttachments() const { return mTentativeAttachments; }
    const QStringList& RenderingQueue() const { return mRenderingQueue; }
    // A document waits or is being turned into pages: a fax made now would go without it.
    bool Rendering() const { return !mRenderingQueue.isEmpty(); }
    std::shared_ptr<FXAttachment> SelectedAttachment() const { return mSelectedAttachment; }
    int SelectedPage() const { return mSelectedPage; }
    // A file was attached while the window still opened: an edit the form's filling keeps.
    bool AttachedWhileOpening() const { return mAttachedWhileOpening; }

    // The preview's controls run their steps; the stored zoom and the first attachment show.
    void Open();
    // Once the window shows: an attachment the fax was kept without the pages of, its render cut
    // short by the program's end, gets them from its document, which turns into pages again.
    void RenderKeptDocuments();
    // The composer's Attach: a document not yet in fax form is rendered first, oldest first.
    void Attach(const QString& file);
    // Attaches the dropped files once the drop has ended.
    void AEThreadRun(const QStringList& files);
    // The toolbar's buttons: a file chosen in a sheet, the attachment in view taken off.
    void ComposerAddAttachment_Action();
    void ComposerDeleteAttachment_Action();
    // Shows the page selected in the popups, storing the marks of the page it replaces.
    void LoadSelectedPage();
    // The marks of the page in view, an open text with them, go to the page's layer file.
    void SaveAnnotations();
    // The popups and the paging, zoom and rotation buttons as the attachments and the page allow.
    void ViewEnableTools();
    // Shows the text over the preview in place of the page.
    void SetViewMessage(const QString& message);
    // The empty popups' captions and the zoom rows in the current language.
    void Localize();
    // The fax was saved: the files its saved index no longer names go, and its layer files as
    // they are now are the ones a close puts back.
    void Saved();
    // Closing: the rendering under way stops and leaves no file, and the layer files are put back
    // as the window opened or last saved the fax. A stored fax keeps the files of the documents it
    // held then, also those the form dropped; the pages attached since go. A fax never stored
    // takes all its files along.
    void Close(bool storedFax);
    // The program ends and nobody is asked: the rendering stops, and each document still to
    // attach becomes an attachment without pages, which the log names, so that the fax is kept
    // with it and no send takes the fax short. A document in the client's Temp folder, which the
    // end empties, moves into the pending faxes folder first, and the attachment names it there.
    void KeepUnrendered();

    // The progress display: the wheel turning and the document named while one renders,
    // nothing otherwise; the title's mark of a change, a document still to attach included.
    void ShowRendering();

private:
    // An attachment kept without its pages whose document is still there to turn into them.
    static bool WaitsForPages(const FXAttachment& attachment);
    // The fax's attachment that waits for the document's pages; none when no attachment does.
    std::shared_ptr<FXAttachment> WaitingFor(const QString& document) const;
    void RenderNext();
    void Rendered(const QString& document, const std::shared_ptr<FXAttachment>& attachment,
                  const QString& jobFile, int pages, const std::exception_ptr& failure);
    void RenderEnded(bool failed);
    // A job or viewer file of the pages joins the attachments, as the attachment when given.
    void AttachJobFile(const QString& file, int pages, std::shared_ptr<FXAttachment> attachment);
    void LoadSelectedAttachment();
    void LoadContent();
    void ViewSetZoomCaption();
    void ViewZoom();
    void ViewZoomIn();
    void ViewZoomOut();
    void ViewNextPage();
    void ViewPreviousPage();
    void AttachDroppedFiles(const QStringList& files);
    // Keeps what the layer file holds before the window first writes it after an opening or save.
    void KeepStoredLayer(const QString& file);
    void PutBackStoredLayers();
    void ViewPane_Paint(QPainter& painter);
    const QCursor* ViewPane_Cursor(int mode, bool mouseDown) const;

    FXComposerWindow& mWindow;
    const FXSessionContext& mSession;
    const FXComposerWidgets& mWidgets;
    QList<std::shared_ptr<FXAttachment>> mAttachments;
    QList<std::shared_ptr<FXAttachment>> mTentativeAttachments;
    // Attachments taken off the fax whose files the saved index may still name: they go once
    // the fax is saved without them, or with the window when it was never saved.
    QList<std::shared_ptr<FXAttachment>> mRemovedAttachments;
    // The rendered files of the documents as the window opened the fax or last saved it.
    QSet<QString> mStoredFiles;
    // The layer files the window wrote since, as they were then, by file: none for a file that
    // was not there. The page change, Send and Save As write the marks there before any save.
    QMap<QString, std::optional<QByteArray>> mStoredLayers;
    QStringList mRenderingQueue;
    // The documents the fax was kept with in its store, now turned into pages: they go with the
    // save that stores the pages.
    QStringList mKeptDocuments;
    std::shared_ptr<FXAttachment> mSelectedAttachment;
    int mSelectedPage = 0;
    // The marks of the page in view changed since it was shown or its layer file written.
    bool mLayerEdited = false;
    bool mAttachedWhileOpening = false;
    // Made at the first rendering; a child of the window.
    FXAttachmentRenderer* mRenderer = nullptr;
};
