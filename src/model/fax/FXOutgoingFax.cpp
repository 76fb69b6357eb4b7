/*
 * Holds what a fax needs for sending: its send mode, its account, its options and its place in the
 * queue. The account is kept as three names and looked up in a list when needed, not held as a
 * pointer. What may be done with the fax follows from the folder that is its parent and from its
 * state. Copies all go through CloneFields, so a new field has to be added there to survive Clone,
 * CreateForward and CreateStationery.
 */
#include "FXOutgoingFax.h"

#include "FXAttachment.h"
#include "FXOutgoingFaxLine.h"
#include "FXOutgoingQueue.h"
#include "FXSentFaxesFolder.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/FXChangeHints.h"
#include "model/addressbook/FXContact.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"

#include <QFileInfo>

FXOutgoingFax::FXOutgoingFax(const QString& composerDefaultMode)
    : mSendMode(SendModeFor(composerDefaultMode)) {}

// The modes are 1 for fax, 2 for email and 3 for both. An empty or unknown name falls back to 1.
int FXOutgoingFax::SendModeFor(const QString& composerDefaultMode) {
    if (composerDefaultMode.compare(QStringLiteral("FaxAndEmail"), Qt::CaseInsensitive) == 0)
        return 3;
    if (composerDefaultMode.compare(QStringLiteral("Email"), Qt::CaseInsensitive) == 0)
        return 2;
    return 1;
}

// Faxing needs something to print, email alone does not: one recipient with no cover page and no
// attachment is complete in mode 2 but not in 1 or 3. An unknown mode is never complete.
bool FXOutgoingFax::Complete(int sendMode, int recipientCount, bool coverPage, int attachmentCount) {
    switch (sendMode) {
    case 1:
    case 3:
        return recipientCount > 0 && (coverPage || attachmentCount > 0);
    case 2:
        return recipientCount > 0;
    default:
        return false;
    }
}

// Answers the first attachment whose rendered file is unnamed or is not a file on disk now; null
// when there is none. Empty slots are passed over.
std::shared_ptr<FXAttachment> FXOutgoingFax::AttachmentWithoutPages() const {
    for (int index = 0; index < AttachmentCount(); ++index) {
        const std::shared_ptr<FXAttachment> attachment = Attachment(index);
        if (attachment &&
            (attachment->RenderedFile().isEmpty() || !QFileInfo(attachment->RenderedFile()).isFile()))
            return attachment;
    }
    return nullptr;
}

FXOutgoingFax::SendCheck FXOutgoingFax::CheckSendable(const QString& userEmailAddress) const {
    // Comes first because it guarantees a recipient: anyWithout answers false for an empty list,
    // which would otherwise pass as sendable.
    if (!Complete(mSendMode, RecipientCount(), mCoverPage > 0, AttachmentCount()))
        return SendCheck::Incomplete;
    const bool byEmail = mSendMode == 2 || mSendMode == 3;
    const bool byFax = mSendMode == 1 || mSendMode == 3;
    const auto anyWithout = [this](const char* field) {
        for (int index = 0; index < RecipientCount(); ++index) {
            const std::shared_ptr<FXContact> recipient = Recipient(index);
            // A null recipient counts as lacking the field, so it blocks sending.
            if (!recipient || recipient->Value(QLatin1String(field)).toString().isEmpty())
                return true;
        }
        return false;
    };
    // The order decides which problem is reported. In mode 3, a recipient with neither address nor
    // number is reported as lacking the email.
    if (byEmail && userEmailAddress.isEmpty())
        return SendCheck::NoUserEmail;
    if (byEmail && anyWithout("Email"))
        return SendCheck::RecipientWithoutEmail;
    if (byFax && anyWithout("FaxNumber"))
        return SendCheck::RecipientWithoutNumber;
    return SendCheck::Sendable;
}

std::shared_ptr<FXAccount> FXOutgoingFax::Account(const QList<std::shared_ptr<FXAccount>>& accounts) const {
    try {
        const auto same = [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) == 0;
        };
        for (const std::shared_ptr<FXAccount>& account : accounts) {
            const std::shared_ptr<FXServer> server = account ? account->Server() : nullptr;
            // All three names must match, ignoring case, and the first such account wins. An
            // account renamed since SetAccount is therefore no longer found, and the answer is
            // null.
            if (server && same(account->Name(), mAccountName) && same(server->Address(), mServerAddress) &&
                same(server->Name(), mServerName))
                return account;
            platform::Yield();
        }
        return nullptr;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXOutgoingFax::SetAccount(const std::shared_ptr<FXAccount>& account) {
    // A null account clears all three names; an account without a server keeps its own name and
    // clears the server's two.
    const std::shared_ptr<FXServer> server = account ? account->Server() : nullptr;
    mAccountName = account ? account->Name() : QString();
    mServerAddress = server ? server->Address() : QString();
    mServerName = server ? server->Name() : QString();
}

void FXOutgoingFax::CreateForward(const FXFax& fax, const QString& folder) {
    try {
        fax.CloneFields(*this);
        // Done after the clone, so the forward starts without recipients whatever the source held.
        DeleteAllRecipients();
        CopyFilesTo(folder);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXOutgoingFax::CreateStationery(const FXOutgoingFax& fax, const QString& folder, QStringList* made) {
    try {
        fax.CloneFields(*this);
        // Unlike a forward, stationery keeps its recipients. An empty folder skips the copying of
        // files.
        if (!folder.isEmpty())
            CopyFilesTo(folder, made);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXOutgoingFax::InOutgoingQueue() const {
    // A fax without a parent is in no queue, as the cast of a null pointer gives null.
    return dynamic_cast<FXOutgoingQueue*>(Parent().get()) != nullptr;
}

bool FXOutgoingFax::Holdable() const {
    // Compares the whole state, as Releaseable does, whereas the next two test single bits.
    return InOutgoingQueue() && State() == 0;
}

bool FXOutgoingFax::Releaseable() const {
    return InOutgoingQueue() && State() == 2;
}

bool FXOutgoingFax::Resendable() const {
    // The mask is 28, so state 12 gives 12 and can be resent, while state 2 gives 0 and can be
    // rejected. Within the queue exactly one of Resendable and Rejectable holds; outside it
    // neither does.
    return InOutgoingQueue() && (State() & (4 | 8 | 16)) != 0;
}

bool FXOutgoingFax::Rejectable() const {
    return InOutgoingQueue() && (State() & (4 | 8 | 16)) == 0;
}

bool FXOutgoingFax::Viewable() const {
    const std::shared_ptr<FXObject> parent = Parent();
    // The confidential mark counts in the queue but not in the sent folder, where having an
    // attachment decides. In any other place the fax is not viewable.
    if (dynamic_cast<FXSentFaxesFolder*>(parent.get()))
        return AttachmentCount() > 0;
    return dynamic_cast<FXOutgoingQueue*>(parent.get()) && !mConfidential;
}

void FXOutgoingFax::SetPosition(int position) {
    try {
        // An unchanged position raises no change report.
        if (position == mPosition)
            return;
        mPosition = position;
        Changed(nullptr, FXChangeHints::Position);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::shared_ptr<FXFax> FXOutgoingFax::Clone() const {
    try {
        auto copy = std::make_shared<FXOutgoingFax>();
        CloneFields(*copy);
        return copy;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXOutgoingFax::CloneFields(FXFax& target) const {
    try {
        // A target of another kind skips this block and gets just the common fields from FXFax.
        if (auto* outgoing = dynamic_cast<FXOutgoingFax*>(&target)) {
            outgoing->mAccountName = mAccountName;
            outgoing->mAlias = mAlias;
            outgoing->mBilling = mBilling;
            outgoing->mComment = mComment;
            outgoing->mConfidential = mConfidential;
            outgoing->mCover = mCover;
            outgoing->mCoverPage = mCoverPage;
            outgoing->mFineResolution = mFineResolution;
            outgoing->mLineUse = mLineUse;
            outgoing->mPhoneCardInfo = mPhoneCardInfo;
            // Goes through the setter, so a target whose position differs reports the change; the
            // other fields are copied silently.
            outgoing->SetPosition(mPosition);
            outgoing->mPriority = mPriority;
            outgoing->mSendMode = mSendMode;
            outgoing->mServerAddress = mServerAddress;
            outgoing->mServerName = mServerName;
            outgoing->mStandard = mStandard;
        }
        FXFax::CloneFields(target);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXOutgoingFax::Format() {
    return FXOutgoingFaxLine::Format(*this);
}

bool FXOutgoingFax::Parse(const QString& line, const QString& copyFilesTo) {
    // On false, FXLocalOutgoingFolder drops the fax being filled and treats the line as unread.
    return FXOutgoingFaxLine::Parse(*this, line, copyFilesTo);
}
