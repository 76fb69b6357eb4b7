#pragma once

#include "FXComposerAttachmentsController.h"
#include "FXComposerForm.h"
#include "FXComposerFormController.h"
#include "FXComposerListsController.h"
#include "FXComposerMakers.h"
#include "FXComposerWidgets.h"
#include "actions/FXComposerTarget.h"
#include "rpc/FXQuestion.h"
#include "ui/annotate/FXAnnotationPaletteOwner.h"
#include "ui/base/FXWindow.h"
#include "windows/viewer/FXViewerSaver.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class FXAction;
class FXAddressBookItem;
class FXAnnotationPalette;
class FXAttachment;
class FXMenuItem;
class FXObject;
class FXSessionContext;
class FXToolbarButton;
class QLabel;

// The window in which the user composes one outgoing fax: recipients from the address books,
// the cover page and its options, scheduling, and attachments rendered into fax pages with a
// preview to page through, zoom and annotate. It edits its fax in place for its whole life;
// any number may be open, each on its own fax.
class FXComposerWindow : public FXWindow, public FXComposerTarget, public FXAnnotationPaletteOwner {
    Q_OBJECT

public:
    // A new fax, with the items as its first recipients. The window works in the session and
    // gets its actions and annotation palette from the makers.
    explicit FXComposerWindow(const FXSessionContext& session,
                              const QList<std::shared_ptr<FXAddressBookItem>>& recipients = {},
                              FXComposerMakers makers = {});
    // Edits the fax: a pending fax, a forward, a stationery file's fax.
    FXComposerWindow(const FXSessionContext& session, std::shared_ptr<FXOutgoingFax> fax,
                     FXComposerMakers makers = {});
    ~FXComposerWindow() override;

    // FXComposerTarget.
    std::shared_ptr<FXAccount> Account() const override { return mForm->Form().account; }
    void Show() override;
    std::shared_ptr<FXOutgoingFax> OutgoingFax() const override { return mOutgoingFax; }
    QList<std::shared_ptr<FXObject>> SelectedContacts() const override { return mLists->SelectedContacts(); }
    void LoadSelectedPage() override;
    bool Sendable() const override;
    std::shared_ptr<FXOutgoingFax> MakeOutgoingFax() override;
    bool SaveToPendingFaxes() override;
    // The program's end, where nobody is asked: the fax goes to the pending faxes as it stands,
    // a document still turning into pages as an attachment without pages.
    bool KeepInPendingFaxes();
    bool Sending() const override { return mSending; }
    void SetSending(bool sending) override;
    void SendFaxComplete() override {}

    // FXAnnotationPaletteOwner: the palette works the preview pane.
    void SetMode(int mode) override;
    void SetPasteNum(int number) override;
    void SetPasteTool(const std::shared_ptr<FXAnnotationTool>& tool) override;
    void AnnotationPaletteClosed() override;

    // Makes the file an attachment; a document not yet in fax form is rendered first, one
    // at a time and oldest first, while the window goes on taking input.
    void Attach(const QString& file) override;
    void AppendRecipient(const std::shared_ptr<FXAddressBookItem>& item, int position) override;
    int SendMode() const { return mForm->Form().sendMode; }
    // Shows the text over the preview in place of the page.
    void SetViewMessage(const QString& message);

    // Records the user's change of the control: the server's late answers leave it as it is.
    void MarkEdited(const QObject* control);

    void EnableControls() override;
    void Localize() override;
    void SetToolbarMode(int mode) override;
    void SetToolbarSmallSize(bool value) override;
    void SetToolbarVisible(bool value) override;
    // The dialog in which Save As asks for the stationery file; tests answer it themselves.
    void SetSaveDialog(FXViewerSaver::SaveDialog dialog) { mSaveDialog = std::move(dialog); }

    // The controls.
    const FXComposerWidgets& Widgets() const { return mWidgets; }
    // Any labelled control by its name, for the labels the window only localizes.
    QLabel* Label(const QString& name) const;

    // An entry of the window's menu bar by name, looked up anew each time; none when the menu
    // bar has no such entry.
    FXMenuItem* MenuEntry(const QString& name) const;

    // What the window holds of its fax while it edits it.
    const QList<std::shared_ptr<FXAttachment>>& Attachments() const { return mAttachments->Attachments(); }
    const QList<std::shared_ptr<FXAttachment>>& TentativeAttachments() const {
        return mAttachments->TentativeAttachments();
    }
    const QStringList& RenderingQueue() const { return mAttachments->RenderingQueue(); }
    // What the window does once a Save that waits for the documents still turning into pages
    // has stored the fax: stay open (Save), close (the close's Save), or close and go on with the
    // quit.
    enum class AfterSave { Stay, Close, Quit };
    // The Save waiting for the renders; none when no Save waits.
    std::optional<AfterSave> SaveWaiting() const { return mSaveOnceRendered; }
    // A render came back; failed when its document was not attached.
    void RenderEnded(bool failed);
    std::shared_ptr<FXAttachment> SelectedAttachment() const { return mAttachments->SelectedAttachment(); }
    int SelectedPage() const { return mAttachments->SelectedPage(); }
    bool Populating() const { return mPopulating; }
    // The form is open and the opening's requests to the server have not answered yet.
    bool AwaitingServer() const { return mAwaitingServer; }

    // The palette keeps its place beside the pane: it moves by as much as the window moved
    // since the palette was placed or last followed. The window's move handler calls it.
    void MovePaletteWithWindow();

protected:
    void Open() override;
    void Closing() override;
    bool CancelClose(bool appQuitting) override;
    void Resized() override;
    void EnableMenuItems() override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Files dropped on the window become attachments.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Init();
    // The form from the fax and the account with the change handlers quiet; the controls the
    // user edited keep their values.
    void FillForm();
    // The answer to the close question, once the close it answers is over.
    void CloseAnswered(FXQuestion::Answer answer, bool appQuitting);
    // Save and the close's Save: stores the fax once every document is attached, then goes on
    // as then says. A Save waiting for the renders before it is replaced.
    void SaveThen(AfterSave then);
    // The close the user answered: nothing more to ask, and a quit held up goes on.
    void CloseAfterAnswer(bool appQuitting);
    void OpenChrome();
    // The frame and its controls, in creation order.
    void Layout();
    void CreateControls();
    void CreateToolbar();

    // Menus, localization and the toolbar's settings.
    void AddMenuHandlers();
    void SetContextualHelp();
    bool _MenuDuplicate_Action();
    bool _MenuSave_Action();
    bool _MenuSaveAs_Action();
    // Save As while a document still turns into pages: the window says that it cannot save yet.
    bool RefusedWhileRendering();
    bool _MenuSend_Action();
    bool _MenuUndo_Action();
    bool _MenuViewToolbar_Action();
    void ComposerTabs_Change();
    void HelpButton_Action();
    void VerticalSplit_Moved();

    // The form and the fax.
    void ApplyChanges();
    // The stored fax holds a form applied since its last save (a Send its checks refused, a
    // Save As) that no save of the window wrote.
    bool AppliedSinceSaved() const;
    // A close without a save leaves the stored fax as the user last saved it.
    void PutBackUnsavedForm();

    // The toolbar's annotate button.
    void ComposerAnnotate_Action();

    // The toolbar's address book and send commands, each running the window's action.
    void ConnectCommands();
    void ComposerEdit_Action();
    void ComposerDelete_Action();
    void ComposerSend_Action();

    const FXSessionContext& mSession;
    const FXComposerMakers mMakers;
    QPointer<FXAnnotationPalette> mAnnotationPalette;
    std::unique_ptr<FXAction> mDeleteAction;
    std::unique_ptr<FXAction> mDuplicateAction;
    std::unique_ptr<FXAction> mEditAction;
    bool mInitialSizeSet = false;
    int mLastLeft = 0;
    int mLastTop = 0;
    std::shared_ptr<FXOutgoingFax> mOutgoingFax;
    bool mPopulating = true;
    bool mAwaitingServer = false;
    std::unique_ptr<FXAction> mSendAction;
    bool mSending = false;
    FXViewerSaver::SaveDialog mSaveDialog = FXViewerSaver::ShowSaveDialog;
    // The close prompt is up: a second close waits for its answer. Shared with the answer,
    // which thereby knows whether the window still lives.
    std::shared_ptr<bool> mAskingToSave = std::make_shared<bool>(false);
    // Set while a Save waits for the renders.
    std::optional<AfterSave> mSaveOnceRendered;
    // The user chose Save while documents rendered: it waits whatever closes come and go.
    bool mSaveChosen = false;
    // The fax's line in the pending faxes index as the window opened it or last saved it: what
    // a close without a save puts back, whatever other saves of the folder wrote meanwhile.
    QString mStoredLine;

    FXComposerWidgets mWidgets;
    std::unique_ptr<FXComposerAttachmentsController> mAttachments;
    std::unique_ptr<FXComposerListsController> mLists;
    std::unique_ptr<FXComposerFormController> mForm;
};
