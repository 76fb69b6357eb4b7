#include "FXComposerWindow.h"

#include "FXComposerAttachmentsController.h"
#include "actions/FXAction.h"
#include "actions/FXBrowserTarget.h"
#include "actions/FXDeleteAction.h"
#include "actions/FXEditAction.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXAccountRegistry.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/FXSessionContext.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/base/ProgressWheel.h"
#include "ui/chrome/FXEditArea.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/listkit/FXListBox.h"
#include "ui/pageview/FXPicturePane.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

namespace {

QList<std::shared_ptr<FXAccount>> Accounts(const FXSessionContext& session) {
    return session.Accounts().Accounts();
}

std::shared_ptr<FXAccount> FirstOnline(const QList<std::shared_ptr<FXAccount>>& accounts) {
    for (const auto& account : accounts)
        if (account->Online())
            return account;
    return nullptr;
}

// The account selected in the main window; none while it is not open.
std::shared_ptr<FXAccount> MainWindowAccount() {
    for (FXWindow* window : FXWindow::Windows())
        if (auto* browser = dynamic_cast<FXBrowserTarget*>(window))
            return browser->SelectedAccount();
    return nullptr;
}

int PriorityFor(const QString& setting) {
    if (setting == QStringLiteral("Urgent"))
        return 100;
    if (setting == QStringLiteral("ASAP"))
        return 75;
    if (setting == QStringLiteral("Important"))
        return 50;
    if (setting == QStringLiteral("Normal"))
        return 25;
    return 0;
}

std::shared_ptr<FXOutgoingFax> NewFax(const FXSessionContext& session,
                                      const QList<std::shared_ptr<FXAddressBookItem>>& recipients) {
    const QList<std::shared_ptr<FXAccount>> accounts = Accounts(session);
    std::shared_ptr<FXAccount> account = FirstOnline(accounts);
    if (!account)
        account = MainWindowAccount();
    if (!account && !accounts.isEmpty())
        account = accounts.first();
    FXPreferences* preferences = FXWindow::Preferences();
    auto fax =
        std::make_shared<FXOutgoingFax>(preferences->StringSetting(QStringLiteral("ComposerDefaultMode")));
    fax->SetAccount(account);
    fax->SetFineResolution(preferences->BooleanSetting(QStringLiteral("ComposerFineCoverPageResolution")));
    fax->SetPriority(PriorityFor(preferences->StringSetting(QStringLiteral("ComposerDefaultPriority"))));
    for (const auto& item : recipients) {
        if (auto contact = std::dynamic_pointer_cast<FXContact>(item)) {
            fax->AppendRecipient(contact, {});
        } else if (auto group = std::dynamic_pointer_cast<FXContactGroup>(item)) {
            for (int i = 0; i < group->Count(); ++i)
                fax->AppendRecipient(group->Contact(i), {});
        }
    }
    return fax;
}

// Online with a session: an account without one has nothing to ask the server with.
bool InSession(const FXAccount& account) {
    return account.Online() && !account.SessionID().isEmpty();
}

// What the status line shows of a failed request.
QString FailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const RuntimeException& error) {
        return error.Message();
    } catch (...) {
        return ExceptionExtensions::Describe(failure);
    }
}

void SetSmallText(QWidget* control) {
    QFont font = control->font();
    font.setPixelSize(11);
    control->setFont(font);
}

} // namespace

FXComposerWindow::FXComposerWindow(const FXSessionContext& session,
                                   const QList<std::shared_ptr<FXAddressBookItem>>& recipients,
                                   FXComposerMakers makers)
    : FXComposerWindow(session, NewFax(session, recipients), std::move(makers)) {}

FXComposerWindow::FXComposerWindow(const FXSessionContext& session, std::shared_ptr<FXOutgoingFax> fax,
                                   FXComposerMakers makers)
    : mSession(session), mMakers(std::move(makers)), mOutgoingFax(std::move(fax)) {
    if (!mOutgoingFax)
        throw NilObjectException(QStringLiteral("No fax to compose"));
    mLists = std::make_unique<FXComposerListsController>(*this, mWidgets,
                                                         [this] { return mForm->Form().account; });
    mForm = std::make_unique<FXComposerFormController>(*this, mSession, mWidgets, *mLists);
    const QList<std::shared_ptr<FXAccount>> accounts = Accounts(mSession);
    mForm->Form().account = mOutgoingFax->Account(accounts);
    if (!mForm->Form().account)
        mForm->Form().account = MainWindowAccount();
    if (!mForm->Form().account)
        mForm->Form().account = FirstOnline(accounts);
    // The fax keeps its cover page file until the form is applied, so that a fax left
    // unsaved stays as it was stored.
    QList<std::shared_ptr<FXAttachment>> attachments;
    if (!mOutgoingFax->CoverPageFile().isEmpty()) {
        auto cover = std::make_shared<FXAttachment>();
        cover->SetOriginalFile(mOutgoingFax->CoverPageFile());
        cover->SetRenderedFile(mOutgoingFax->CoverPageFile());
        cover->SetName(AppServices::LocalizedString(QStringLiteral("FilenameCoverPage")));
        cover->SetPageCount(1);
        cover->SetType(QStringLiteral("image/tiff"));
        attachments << cover;
    }
    for (int i = 0; i < mOutgoingFax->AttachmentCount(); ++i) {
        const std::shared_ptr<FXAttachment> attachment = mOutgoingFax->Attachment(i);
        if (attachment->Name().isEmpty())
            attachment->SetName(
                AppServices::LocalizedString(QStringLiteral("FilenameAttachment"), {QString::number(i + 1)}));
        attachments << attachment;
    }
    mAttachments =
        std::make_unique<FXComposerAttachmentsController>(*this, mSession, mWidgets, std::move(attachments));
    if (const auto pending = mSession.UserFolders().PendingFaxesFolder())
        mStoredLine = pending->LineOnDisk(mOutgoingFax.get());
    setAcceptDrops(true);
    Init();
}

FXComposerWindow::~FXComposerWindow() = default;

void FXComposerWindow::Init() {
    SetName(QStringLiteral("FXComposerWindow"));
    setWindowTitle(QStringLiteral("Composer"));
    CreateControls();
    Layout();
    AddMenuHandlers();
    mEditAction = std::make_unique<FXEditAction>(this, mSession);
    mDeleteAction = std::make_unique<FXDeleteAction>(this, mSession);
    if (mMakers.sendAction)
        mSendAction = mMakers.sendAction(*this);
    if (mMakers.duplicateAction)
        mDuplicateAction = mMakers.duplicateAction(*this);
    ConnectCommands();
    for (QWidget* control : std::initializer_list<QWidget*>{
             mWidgets.ComposerTabs, mWidgets.RecipientsList, mWidgets.ContactsList,
             mWidgets.ComposerAttachmentsPopup, mWidgets.ComposerPagesPopup, mWidgets.ComposerZoomPopup,
             mWidgets.ProgressText})
        SetSmallText(control);
    SetStatusBarMessage(mWidgets.ProgressText);
    SetStatusBarWheel(mWidgets.ProgressWheel1);
    SetProgressMessage({});
    SetProgressValue(0);
    if (!Preferences()->BooleanSetting(QStringLiteral("ComposerShowAccountPopup"))) {
        QLabel* accountLabel = Label(QStringLiteral("ComposerAccountLabel"));
        accountLabel->hide();
        mWidgets.AccountPopup->hide();
        const int shift = Controls().Rect(Label(QStringLiteral("ComposerSenderLabel"))).top() -
                          Controls().Rect(accountLabel).top();
        const QList<QWidget*> below{Label(QStringLiteral("ComposerSenderLabel")),
                                    mWidgets.SenderPopup,
                                    Label(QStringLiteral("ComposerSendModeLabel")),
                                    mWidgets.SendModePopup,
                                    Label(QStringLiteral("ComposerCoverPageLabel")),
                                    mWidgets.CoverPage,
                                    mWidgets.ComposerFineResolution,
                                    Label(QStringLiteral("ComposerSubjectLabel")),
                                    mWidgets.SubjectField,
                                    Label(QStringLiteral("ComposerPriorityLabel")),
                                    mWidgets.Priority,
                                    mWidgets.ComposerPrivate,
                                    mWidgets.ComposerCommentsLabel,
                                    mWidgets.CommentsField};
        for (QWidget* control : below)
            Controls().SetRect(control, Controls().Rect(control).translated(0, -shift));
        // The comments end where they did.
        Controls().SetRect(mWidgets.CommentsField,
                           Controls().Rect(mWidgets.CommentsField).adjusted(0, 0, 0, shift));
    }
    mWidgets.ComposerAddRecipient->setEnabled(false);
    mWidgets.ComposerRemoveRecipient->setEnabled(false);
    mForm->Connect();
    mLists->Connect();
    mPopulating = true;
}

void FXComposerWindow::MarkEdited(const QObject* control) {
    mForm->MarkEdited(control);
}

void FXComposerWindow::Show() {
    show();
    raise();
    activateWindow();
}

void FXComposerWindow::Open() {
    mAttachments->Open();
    OpenChrome();
    // The form opens at once from the cached account values.
    FillForm();
    mWidgets.ContactsList->setFocus();
    EnableControls();
    mAttachments->RenderKeptDocuments();
    // The server's share comes later: the form's rules read the privileges it refreshes, and
    // the fax's recipients are matched against the address book it loads.
    QList<std::shared_ptr<FXAccount>> online;
    for (const auto& account : Accounts(mSession))
        if (InSession(*account))
            online << account;
    const std::shared_ptr<FXAccount> book =
        mForm->Form().account && InSession(*mForm->Form().account) ? mForm->Form().account : nullptr;
    if (online.isEmpty() && !book)
        return;
    auto failure = std::make_shared<std::exception_ptr>();
    mAwaitingServer = true;
    const QString waiting = AppServices::LocalizedString(QStringLiteral("ComposerWaitingForServer"));
    SetProgressMessage(waiting);
    SetProgressAnimated(true);
    StartWorker(
        [online, book, failure] {
            // A failed request leaves the cached values, which the form already shows.
            const auto attempt = [&](const std::function<void()>& request) {
                try {
                    request();
                } catch (const CancelledException&) {
                    throw;
                } catch (...) {
                    if (!*failure)
                        *failure = std::current_exception();
                }
            };
            for (const auto& account : online)
                attempt([&] { FXAccountRequests(account).GetPrivileges(); });
            if (book)
                attempt([&] { FXAccountRequests(book).GetAddressBook(); });
        },
        [this, failure, waiting](const std::exception_ptr&) {
            if (*failure) {
                AppServices::Log(QStringLiteral("The composer keeps the cached account data"),
                                 ExceptionExtensions::ForLog(*failure));
                SetProgressMessage(FailureText(*failure));
            } else if (ProgressMessage() == waiting) {
                SetProgressMessage({});
            }
            // A fax on its way went as the form showed it.
            if (mSending)
                return;
            FillForm();
            EnableControls();
        },
        [this](FXWorker::Outcome) {
            mAwaitingServer = false;
            SetProgressAnimated(false);
        });
}

void FXComposerWindow::FillForm() {
    mPopulating = true;
    const auto populated = qScopeGuard([this] { mPopulating = false; });
    mForm->Fill(*mOutgoingFax);
    // A second filling, with the server's answers, keeps the edits made meanwhile.
    SetDocumentModified(DocumentModified() || mAttachments->AttachedWhileOpening());
}

void FXComposerWindow::Closing() {
    for (auto* action : {&mEditAction, &mDeleteAction, &mSendAction, &mDuplicateAction})
        action->reset();
    if (mAnnotationPalette)
        mAnnotationPalette->close();
    mAnnotationPalette = nullptr;
    mAttachments->Close(mOutgoingFax->Parent() != nullptr);
    // Every close but a save's, asked or not: the fax as last saved, on disk too.
    PutBackUnsavedForm();
}

bool FXComposerWindow::CancelClose(bool appQuitting) {
    // A text still being typed is asked about, saved and sent as any mark.
    mWidgets.ViewPane->CommitEditing();
    if (mSending)
        return true;
    // A document still turning into pages is an edit too, which only the title marks.
    if (!DocumentModified() && !mAttachments->Rendering())
        return false;
    // The close waits for the answer, which closes the window itself; one question at a time.
    if (*mAskingToSave)
        return true;
    FXQuestion question;
    question.message = AppServices::LocalizedString(QStringLiteral("SaveDoYouWantToSave"));
    question.explanation = AppServices::LocalizedString(QStringLiteral("SaveDoYouWantToSaveMessage"));
    question.actionButton = AppServices::LocalizedString(QStringLiteral("SaveSave"));
    question.cancelButton = AppServices::LocalizedString(QStringLiteral("CancelButton"));
    question.alternateButton = AppServices::LocalizedString(QStringLiteral("SaveDontSave"));
    *mAskingToSave = true;
    // A sheet that goes with the window answers while the window is being destroyed: the
    // flag's end tells that the window is past answering.
    FXSessionPrompts::AskWithin(
        question, this,
        [this, asking = std::weak_ptr<bool>(mAskingToSave), appQuitting](FXQuestion::Answer answer) {
            const std::shared_ptr<bool> flag = asking.lock();
            if (!flag)
                return;
            *flag = false;
            // An answer given at once comes inside the close it answers: the close goes on after it.
            QTimer::singleShot(
                0, this, [this, answer, appQuitting] { Guard([&] { CloseAnswered(answer, appQuitting); }); });
        });
    return true;
}

void FXComposerWindow::CloseAnswered(FXQuestion::Answer answer, bool appQuitting) {
    if (answer == FXQuestion::Answer::Cancel || mSending) {
        // An earlier close's Save that waited for the renders goes with this close; a Save the
        // user chose, before or after that close, still waits.
        if (mSaveOnceRendered != AfterSave::Stay)
            mSaveOnceRendered = mSaveChosen ? std::optional(AfterSave::Stay) : std::nullopt;
        mAttachments->ShowRendering();
        return;
    }
    if (answer == FXQuestion::Answer::Action) {
        SaveThen(appQuitting ? AfterSave::Quit : AfterSave::Close);
        return;
    }
    // Don't Save declines a Save that waited, too; the close puts the fax back as last saved.
    mSaveOnceRendered.reset();
    CloseAfterAnswer(appQuitting);
}

void FXComposerWindow::SaveThen(AfterSave then) {
    mSaveOnceRendered.reset();
    if (mAttachments->Rendering()) {
        // Saved now, the fax would lack the documents still turning into pages: the window
        // stays changed, with its wheel, and saves once they are attached.
        mSaveOnceRendered = then;
        mAttachments->ShowRendering();
        return;
    }
    mSaveChosen = false;
    if (!SaveToPendingFaxes() || then == AfterSave::Stay)
        return;
    CloseAfterAnswer(then == AfterSave::Quit);
}

void FXComposerWindow::CloseAfterAnswer(bool appQuitting) {
    SetDocumentModified(false);
    Close();
    // The quit this window held up goes on, asking the windows still open.
    if (appQuitting)
        FXMenuBar::Instance()->Dispatch(FXMenuBar::Instance()->Find(QStringLiteral("MenuQuit")), nullptr);
}

void FXComposerWindow::RenderEnded(bool failed) {
    if (!mSaveOnceRendered || Closed())
        return;
    // A document that could not be attached is the user's to decide on: the window stays with
    // its message.
    if (failed) {
        mSaveOnceRendered.reset();
        mSaveChosen = false;
        mAttachments->ShowRendering();
        return;
    }
    if (!mAttachments->Rendering())
        SaveThen(*mSaveOnceRendered);
}

std::shared_ptr<FXOutgoingFax> FXComposerWindow::MakeOutgoingFax() {
    try {
        ApplyChanges();
        return mOutgoingFax;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
