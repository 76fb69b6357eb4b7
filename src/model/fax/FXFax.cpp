/*
 * Keeps one fax's data, announces changes to it and carries its files between folders. A setter
 * compares first, stores, then calls Changed with a hint; a new state or ID also goes to the
 * parent when that is a queue. Recipients and their modes lie in two parallel lists, while
 * attachments and rarer texts sit in a block made on first need and read as empty before that.
 * Restoring a fax goes through CloneFields, and copying or moving its files goes through
 * TransferFilesTo, which leaves the fax naming the new files. Errors pass through
 * ExceptionExtensions::Cascade, after which the value-returning methods have nothing left to
 * return.
 */
#include "FXFax.h"

#include "FXFaxQueue.h"

#include "FXAttachment.h"
#include "FXFileConfinement.h"
#include "FXIncomingQueue.h"
#include "FXLocalIncomingFolder.h"
#include "FXOutgoingQueue.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXChangeHints.h"
#include "model/addressbook/FXContact.h"
#include "platform/FileReplacement.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>

// Each text is both the value kept in mRecipientModes and the key that ModeKey hands to
// LocalizedString, so a changed text must match in both places.
const QString FXFax::ModeTo = QStringLiteral("ComposerEmailAsTo");
const QString FXFax::ModeCC = QStringLiteral("ComposerEmailAsCC");
const QString FXFax::ModeBCC = QStringLiteral("ComposerEmailAsBCC");
const QString FXFax::ModeDont = QStringLiteral("ComposerEmailDont");

namespace {

// CloneFields copies the fields named in these two lists and sets the groups and the kind between
// them. A contact field named in neither list is not carried over by them.
const char* const ClonedContactFieldsBeforeGroups[] = {
    "Address1",    "Address2", "Alternate", "AreaCode", "Category", "City",      "Company",   "Country",
    "CountryCode", "Custom1",  "Custom2",   "Custom3",  "Email",    "FaxNumber", "FirstName", "FullName"};
const char* const ClonedContactFieldsAfterGroups[] = {"LastName",   "PhoneNumber",  "PostalCode",
                                                      "Salutation", "SmartDialing", "State",
                                                      "Title",      "Version",      "UniqueServerID"};

} // namespace

// Tries each key and then its display text, ignoring letter case, and returns the constant itself.
// "composeremailascc" thus gives ModeCC, which the exact comparison in RecipientAddresses
// recognises.
QString FXFax::ModeKey(const QString& mode) {
    // Without this an empty mode would match any key whose display text happened to be empty.
    if (mode.isEmpty())
        return {};
    for (const QString& key : {ModeTo, ModeCC, ModeBCC, ModeDont}) {
        if (mode.compare(key, Qt::CaseInsensitive) == 0 ||
            mode.compare(AppServices::LocalizedString(key), Qt::CaseInsensitive) == 0)
            return key;
    }
    return {};
}

FXFax::~FXFax() {
    // Relaxed order is enough because no other thread may still use a fax that is being destroyed.
    // Deleting a null pointer does nothing, so a fax without the block needs no test.
    delete mExtras.load(std::memory_order_relaxed);
}

// Makes the block without a lock. The release in the exchange pairs with the acquire in the loads,
// so a thread that sees the pointer also sees a fully built block.
FXFax::Extras& FXFax::MadeExtras() const {
    Extras* found = mExtras.load(std::memory_order_acquire);
    if (found)
        return *found;
    // Held by a unique_ptr until the exchange succeeds, so the block of a thread that comes second
    // is freed on return.
    auto made = std::make_unique<Extras>();
    // Two threads asking at once keep the first one made.
    if (mExtras.compare_exchange_strong(found, made.get(), std::memory_order_acq_rel,
                                        std::memory_order_acquire))
        return *made.release();
    // The failed exchange has written the other thread's pointer into found, so both callers get
    // the same block.
    return *found;
}

// Callers loop over their own list, which stays whole even if the fax's list changes while they
// yield.
QList<std::shared_ptr<FXAttachment>> FXFax::Attachments() const {
    const Extras* extras = FoundExtras();
    return extras ? extras->attachments : QList<std::shared_ptr<FXAttachment>>();
}

int FXFax::AttachmentCount() const {
    const Extras* extras = FoundExtras();
    return extras ? int(extras->attachments.size()) : 0;
}

// The pointer to member picks the text, so one body serves the cover page, the preview and the
// status message.
QString FXFax::ExtraText(QString Extras::*text) const {
    const Extras* extras = FoundExtras();
    return extras ? extras->*text : QString();
}

// Once the block exists an empty value is stored as well; otherwise an earlier text could never be
// cleared.
void FXFax::SetExtraText(QString Extras::*text, const QString& value) {
    // An empty text makes no block: a queue item's are all empty.
    if (FoundExtras() || !value.isEmpty())
        MadeExtras().*text = value;
}

QString FXFax::CoverPageFile() const {
    return ExtraText(&Extras::coverPageFile);
}

void FXFax::SetCoverPageFile(const QString& file) {
    SetExtraText(&Extras::coverPageFile, file);
}

QString FXFax::PreviewFile() const {
    return ExtraText(&Extras::previewFile);
}

void FXFax::SetPreviewFile(const QString& file) {
    SetExtraText(&Extras::previewFile, file);
}

QString FXFax::StatusMessage() const {
    return ExtraText(&Extras::statusMessage);
}

void FXFax::SetStatusMessage(const QString& message) {
    SetExtraText(&Extras::statusMessage, message);
}

// The rule depends on the container: a fax in none cannot be deleted, and one outside the two
// queues always can.
bool FXFax::Deletable() const {
    const std::shared_ptr<FXObject> parent = Parent();
    if (!parent)
        return false;
    // The incoming queue compares the whole state, while the outgoing queue tests single bits.
    // State 9 is therefore refused here but accepted below, since 9 contains the bit 8.
    if (dynamic_cast<FXIncomingQueue*>(parent.get()))
        return mState == 0 || mState == 1;
    if (dynamic_cast<FXOutgoingQueue*>(parent.get()))
        return (mState & 8) || (mState & 4) || (mState & 16);
    return true;
}

void FXFax::AppendAttachment(const std::shared_ptr<FXAttachment>& attachment) {
    try {
        if (!attachment)
            throw NilObjectException(QStringLiteral("No attachment to append"));
        MadeExtras().attachments.append(attachment);
        // Announced after the append, so that a listener reading the list finds the new entry.
        Changed(nullptr, FXChangeHints::Attachments);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Resolves the mode before storing it: an empty one gives ModeTo, a known key or display text
// gives its key, and any other text gives ModeDont. The contact is kept in that last case, but
// RecipientAddresses leaves it out.
void FXFax::AppendRecipient(const std::shared_ptr<FXContact>& contact, const QString& mode) {
    try {
        if (!contact)
            throw NilObjectException(QStringLiteral("No recipient to append"));
        const QString key = mode.isEmpty() ? ModeTo : ModeKey(mode);
        AddRecipient(contact, key.isEmpty() ? ModeDont : key);
        Changed(nullptr, FXChangeHints::Recipients);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Stores the key as given and sends no notice, so the caller resolves display texts first and
// announces the change itself. Both lists must grow together, because entry i of one belongs to
// entry i of the other.
void FXFax::AddRecipient(const std::shared_ptr<FXContact>& contact, const QString& modeKey) {
    // Most faxes have one recipient in To: they share one list of modes until one changes. One
    // list per thread: the queue lists' readers fill new faxes on many threads at once, and a
    // count of shares that they all changed would pass between their caches at every fax.
    thread_local const QStringList onlyTo{ModeTo};
    // Room for the one recipient, without the growth that an append to an empty list makes.
    if (mRecipients.isEmpty())
        mRecipients.reserve(1);
    mRecipients.append(contact);
    // Only a first recipient in To takes the shared list. A second one appends to it, which gives
    // this fax its own two-entry list and leaves the shared one untouched.
    if (mRecipientModes.isEmpty() && modeKey == ModeTo)
        mRecipientModes = onlyTo;
    else
        mRecipientModes.append(modeKey);
}

std::shared_ptr<FXAttachment> FXFax::Attachment(int index) const {
    try {
        // Also guards the pointer used below: without a block the count is 0, so every index is
        // refused before FoundExtras is followed. Unlike Recipient, a bad index raises an error
        // here.
        if (index < 0 || index >= AttachmentCount())
            throw OutOfBoundsException(QStringLiteral("No attachment %1").arg(index));
        return FoundExtras()->attachments[index];
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Empties the list but keeps the block, since its texts and the cache name are still in use.
void FXFax::ClearAttachments() {
    if (Extras* extras = mExtras.load(std::memory_order_acquire))
        extras->attachments.clear();
}

void FXFax::ClearRecipients() {
    mRecipients.clear();
    // Assigned, not cleared: clearing the shared list of modes would allocate a new one.
    mRecipientModes = QStringList();
}

// Removes the entries from the record only. DeleteFiles finds the files through these entries, so
// a caller that wants the files gone runs it first.
void FXFax::DeleteAllAttachments() {
    try {
        ClearAttachments();
        Changed(nullptr, FXChangeHints::Attachments);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXFax::DeleteAllRecipients() {
    try {
        ClearRecipients();
        Changed(nullptr, FXChangeHints::Recipients);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// CloneFields appends to the target's lists, so they are emptied first; two stored recipients over
// two old ones would otherwise make four. For the same reason stored must be another fax, or its
// lists would be empty before they are read.
void FXFax::RestoreFields(const FXFax& stored) {
    try {
        // The copy fills the lists without a word: announced empty, they would stay so in every
        // list that shows the fax.
        ClearAttachments();
        ClearRecipients();
        stored.CloneFields(*this);
        Changed(nullptr, FXChangeHints::Attachments);
        Changed(nullptr, FXChangeHints::Recipients);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXFax::HasNamedAttachments() const {
    const QList<std::shared_ptr<FXAttachment>> attachments = Attachments();
    for (const std::shared_ptr<FXAttachment>& attachment : attachments) {
        if (attachment && !attachment->Name().isEmpty())
            return true;
        platform::Yield();
    }
    return false;
}

std::shared_ptr<FXContact> FXFax::Recipient(int index) const {
    return index >= 0 && index < mRecipients.size() ? mRecipients[index] : nullptr;
}

QString FXFax::RecipientMode(int index) const {
    return index >= 0 && index < mRecipientModes.size() ? mRecipientModes[index] : QString();
}

// Sorts the addresses by mode and keeps the order of the recipients within each list. Addresses a
// and c in To with b in CC give "a,c", "b" and an empty third text.
void FXFax::RecipientAddresses(QString& to, QString& cc, QString& bcc) const {
    try {
        QStringList lists[3];
        const QString keys[3] = {ModeTo, ModeCC, ModeBCC};
        for (int i = 0; i < mRecipientModes.size(); ++i) {
            const std::shared_ptr<FXContact> recipient = Recipient(i);
            const QString mode = RecipientMode(i);
            // A null contact ends this loop before its first pass and is skipped without an error.
            for (int k = 0; recipient && k < 3; ++k) {
                // An exact comparison, which works because modes are stored as keys. ModeDont and
                // an empty mode match none of the three.
                if (mode != keys[k])
                    continue;
                // An empty address would reach the server as an empty item of the list.
                const QString email = recipient->Value(QStringLiteral("Email")).toString();
                if (!email.isEmpty())
                    lists[k].append(email);
                break;
            }
            platform::Yield();
        }
        // Assigned only after the whole loop, so an error on the way leaves the caller's texts as
        // they were.
        to = lists[0].join(QLatin1Char(','));
        cc = lists[1].join(QLatin1Char(','));
        bcc = lists[2].join(QLatin1Char(','));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXFax::RecipientNames() const {
    try {
        QString names;
        // A copy of the list, so that a change made during a yield cannot disturb the loop.
        const QList<std::shared_ptr<FXContact>> recipients = mRecipients;
        for (const std::shared_ptr<FXContact>& recipient : recipients) {
            if (!recipient)
                throw NilObjectException(QStringLiteral("A recipient slot holds no contact"));
            if (!names.isEmpty())
                names += QStringLiteral(", ");
            names += recipient->Value(QStringLiteral("FullName")).toString();
            platform::Yield();
        }
        return names;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Compares only as many characters as prefix has. A status shorter than prefix does not match, and
// an empty prefix matches every status.
bool FXFax::StatusIs(const QString& prefix) const {
    return mStatus.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

void FXFax::SetDateTime(const QDateTime& dateTime) {
    try {
        // Two invalid times count as equal, so setting an invalid one again sends no notice, while
        // an invalid time over a valid one is stored and announced.
        const bool changed = mDateTime.isValid() ? mDateTime != dateTime : dateTime.isValid();
        if (!changed)
            return;
        mDateTime = dateTime;
        Changed(nullptr, FXChangeHints::DateTime);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXFax::SetFlags(int flags) {
    try {
        if (flags == mFlags)
            return;
        mFlags = flags;
        Changed(nullptr, FXChangeHints::Flags);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXFax::SetState(int state) {
    try {
        if (state == mState)
            return;
        // Kept because StateChanged needs the state that the queue knew the fax by.
        const int old = mState;
        mState = state;
        // The queue hears of the change before the general notice, when mState already holds the
        // new value. A fax without a parent, or in a plain folder, skips this step.
        if (auto* queue = dynamic_cast<FXFaxQueue*>(Parent().get()))
            queue->StateChanged(*this, old);
        Changed(nullptr, FXChangeHints::State);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

namespace {

// The text setters store and announce a text that differs other than in letter case.
bool Differs(const QString& stored, const QString& text) {
    // Equal texts, the usual case of a queue update, spare the slower comparison of letters.
    return stored != text && stored.compare(text, Qt::CaseInsensitive) != 0;
}

} // namespace

void FXFax::SetSender(const QString& sender) {
    try {
        // With "Bob" stored, "BOB" changes nothing and sends no notice, while "Rob" does both.
        if (!Differs(mSender, sender))
            return;
        mSender = sender;
        Changed(nullptr, FXChangeHints::Sender);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXFax::SetStatus(const QString& status) {
    try {
        if (!Differs(mStatus, status))
            return;
        mStatus = status;
        Changed(nullptr, FXChangeHints::Status);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXFax::SetSubject(const QString& subject) {
    try {
        if (!Differs(mSubject, subject))
            return;
        mSubject = subject;
        Changed(nullptr, FXChangeHints::Subject);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Makes new attachment and contact objects, so later edits to the copy do not reach this fax. The
// file paths are copied as they are: both faxes name the same files until CopyFilesTo runs on one
// of them. Values set through setters are announced by target when they differ.
void FXFax::CloneFields(FXFax& target) const {
    try {
        for (const std::shared_ptr<FXAttachment>& source : Attachments()) {
            auto copy = std::make_shared<FXAttachment>();
            copy->SetDeleteAfterSending(source->DeleteAfterSending());
            copy->SetName(source->Name());
            copy->SetOriginalFile(source->OriginalFile());
            copy->SetOriginalFilepath(source->OriginalFilepath());
            copy->SetPageCount(source->PageCount());
            copy->SetRenderedFile(source->RenderedFile());
            copy->SetRenderedFilepath(source->RenderedFilepath());
            copy->SetType(source->Type());
            target.MadeExtras().attachments.append(copy);
            platform::Yield();
        }
        // Asking for the name makes one if this fax has none yet, so the original and the copy end
        // up sharing it.
        target.MadeExtras().cacheFilename = CacheFilename();
        target.SetCoverPageFile(CoverPageFile());
        // An invalid time is not passed on, so target keeps the time it had.
        if (mDateTime.isValid())
            target.SetDateTime(mDateTime);
        target.SetFlags(mFlags);
        // Written straight to the member, so no IDChanged goes to a parent of target, as SetID
        // would send.
        target.mID = mID;
        target.mPageCount = mPageCount;
        target.SetPreviewFile(PreviewFile());
        for (int i = 0; i < mRecipients.size(); ++i) {
            const std::shared_ptr<FXContact> source = mRecipients[i];
            auto copy = std::make_shared<FXContact>();
            // A null contact becomes an empty one instead of being left out, so the recipients
            // keep their positions and modes.
            if (source) {
                for (const char* field : ClonedContactFieldsBeforeGroups)
                    copy->SetValue(QLatin1String(field), source->Value(QLatin1String(field)));
                copy->SetGroups(source->Groups());
                copy->SetKind(source->Kind());
                for (const char* field : ClonedContactFieldsAfterGroups)
                    copy->SetValue(QLatin1String(field), source->Value(QLatin1String(field)));
            }
            // The mode is already a key and needs no ModeKey. No notice goes out for the list,
            // which is why RestoreFields announces it afterwards.
            target.AddRecipient(copy, RecipientMode(i));
            platform::Yield();
        }
        target.mRemote = mRemote;
        target.SetSender(mSender);
        target.mSize = mSize;
        target.SetState(mState);
        target.SetStatus(mStatus);
        target.SetStatusMessage(StatusMessage());
        target.SetSubject(mSubject);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Judges by the names in the record and does not look at the disk.
bool FXFax::Cached() const {
    const Extras* extras = FoundExtras();
    return extras && (!extras->coverPageFile.isEmpty() || !extras->attachments.isEmpty());
}

// The name is made at the first call and kept in the block, so later calls return the same one.
QString FXFax::CacheFilename() const {
    try {
        QString& name = MadeExtras().cacheFilename;
        if (name.isEmpty()) {
            // Seconds since 1904 and the microseconds since start-up, as the stored names have them.
            constexpr qint64 SecondsFrom1904To1970 = 2082844800;
            const qint64 seconds = QDateTime::currentSecsSinceEpoch() + SecondsFrom1904To1970;
            const qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count();
            // The two numbers are joined as text, not added: 10 seconds after the start of 1970,
            // with the clock at 5000000 microseconds, gives "20828448105000000".
            name = QString::number(seconds) + QString::number(micros);
        }
        return name;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXFax::CopyFilesTo(const QString& folder, QStringList* made) {
    try {
        TransferFilesTo(folder, false, made);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXFax::MoveFilesTo(const QString& folder) {
    try {
        TransferFilesTo(folder, true, nullptr);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Shared by copying and moving. Either way the fax names the new cover page afterwards, which is
// why CopyTo runs this on a clone and not on the original.
void FXFax::TransferFilesTo(const QString& folder, bool move, QStringList* made) {
    if (!QFileInfo(folder).isDir())
        throw IOException(QStringLiteral("No folder at ") + folder);
    // A cover page whose file is missing from the disk is skipped and its name kept, so the
    // attachments are still transferred.
    const QString coverPage = CoverPageFile();
    // A cover page moved into the folder it is in stays: a copy under a new name would leave the
    // index on disk naming the removed original until the next save.
    if (!coverPage.isEmpty() && QFileInfo::exists(coverPage) &&
        !(move && FXAttachment::InFolder(coverPage, folder))) {
        // QFile::copy refuses to overwrite a file, so the copy needs a name that is still free in
        // the folder.
        const QString copy = FXAttachment::FreeName(folder, QFileInfo(coverPage).fileName());
        if (QFile::copy(coverPage, copy)) {
            // Noted as soon as the file exists, so that a later failure still lets the caller
            // remove it.
            if (made)
                made->append(copy);
            // The source goes only once its copy exists, and only when FXFileConfinement::Contains
            // accepts its path; any other source stays where it is.
            if (move && FXFileConfinement::Contains(coverPage))
                QFile::remove(coverPage);
            SetCoverPageFile(copy);
        } else {
            FXAttachment::FailedCopy(coverPage, copy);
        }
    }
    // The attachment takes its annotation files along, renamed after its rendered file.
    const QList<std::shared_ptr<FXAttachment>> attachments = Attachments();
    for (const std::shared_ptr<FXAttachment>& attachment : attachments) {
        if (move)
            attachment->MoveFilesTo(folder);
        else
            attachment->CopyFilesTo(folder, made);
        platform::Yield();
    }
}

// Removes files but leaves the record unchanged: the attachments and the cover page's name stay,
// so Cached still answers as before.
void FXFax::DeleteFiles() {
    try {
        const QString coverPage = CoverPageFile();
        if (!coverPage.isEmpty())
            FXFileConfinement::RemoveFile(coverPage);
        const QList<std::shared_ptr<FXAttachment>> attachments = Attachments();
        for (const std::shared_ptr<FXAttachment>& attachment : attachments) {
            // Annotation files left behind would be taken for the pages of a later file of that name.
            attachment->DeleteAnnotations();
            if (!attachment->RenderedFile().isEmpty())
                FXFileConfinement::RemoveFile(attachment->RenderedFile());
            platform::Yield();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QStringList FXFax::StoredFiles() const {
    QStringList files;
    for (const std::shared_ptr<FXAttachment>& attachment : Attachments())
        files += attachment->StoredFiles();
    return files;
}

void FXFax::CopyTo(const std::shared_ptr<FXLocalIncomingFolder>& folder) {
    try {
        if (!folder)
            throw NilObjectException(QStringLiteral("No folder to copy the fax to"));
        // The copy becomes a local fax with the ID 0, while this fax keeps its own ID and files.
        const std::shared_ptr<FXFax> copy = Clone();
        copy->mRemote = false;
        copy->mID = FXFaxID();
        QStringList made;
        try {
            // Files come before the append, so that the folder receives a fax whose paths already
            // lead into it.
            copy->CopyFilesTo(folder->Folder(), &made);
            folder->Append(copy);
        } catch (...) {
            // Files that no index line names would lie in the user's folder for good; they are
            // this copy's own, wherever the folder is.
            if (folder->IndexOf(copy.get()) < 0) {
                for (const QString& file : std::as_const(made))
                    QFile::remove(file);
            }
            throw;
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// The meaning of target depends on the count of files: a single file is written to target itself,
// while several make target a folder with one file for each.
void FXFax::SaveFilesAs(const QString& target) {
    try {
        QStringList files;
        const QString coverPage = CoverPageFile();
        if (!coverPage.isEmpty())
            files.append(coverPage);
        for (const std::shared_ptr<FXAttachment>& attachment : Attachments())
            files.append(attachment->RenderedFile());
        // With nothing to export the call ends without an error and leaves target untouched.
        if (files.isEmpty())
            return;
        // Failures are gathered so that one bad file does not stop the others, and all of them are
        // named in one error at the end.
        QStringList failed;
        if (files.size() == 1) {
            if (!platform::FileReplacement::Copy(files.first(), target))
                failed.append(target);
        } else {
            // mkpath also succeeds when the folder is already there, so a repeated export passes.
            if (!QDir().mkpath(target))
                throw IOException(QStringLiteral("Cannot create the folder ") + target);
            const QDir folder(target);
            QStringList names;
            if (!coverPage.isEmpty())
                names.append(AppServices::LocalizedString(QStringLiteral("FilenameCoverPage")));
            // Fills names up to the length of files, in the same order. A cover page and two
            // attachments give the cover page's name, then attachments 1 and 2; without a cover
            // page the numbers still start at 1.
            for (int i = 0; names.size() < files.size(); ++i)
                names.append(AppServices::LocalizedString(QStringLiteral("FilenameAttachment"),
                                                          {QString::number(i + 1)}));
            for (int index = 0; index < files.size(); ++index) {
                const QString exported = folder.filePath(names[index] + QStringLiteral(".nvx"));
                // An export over an earlier one (the user confirmed it) replaces its files.
                if (!platform::FileReplacement::Copy(files[index], exported))
                    failed.append(exported);
                platform::Yield();
            }
        }
        // An export that wrote nothing where the user asked must not look like a success.
        if (!failed.isEmpty())
            throw IOException(QStringLiteral("Cannot export the fax's files to ") +
                              failed.join(QStringLiteral(", ")));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Sends no Changed notice. The queue gets the old ID as well, because mID already holds the new
// one by then.
void FXFax::SetID(FXFaxID id) {
    if (id == mID)
        return;
    const FXFaxID old = mID;
    mID = id;
    if (auto* queue = dynamic_cast<FXFaxQueue*>(Parent().get()))
        queue->IDChanged(this, old);
}

// Compares addresses, so two faxes with equal fields or the same ID are told apart. CopyTo relies
// on this to find its own copy.
int FXFax::IndexIn(const QList<std::shared_ptr<FXFax>>& faxes, const FXObject* item) {
    for (int i = 0; i < faxes.size(); ++i) {
        if (faxes[i].get() == item)
            return i;
    }
    return -1;
}
