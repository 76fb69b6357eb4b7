#pragma once

#include "FXFaxID.h"
#include "model/FXObject.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class FXAttachment;
class FXContact;
class FXLocalIncomingFolder;

// The base record of every fax the client holds: an item of a server queue, of the pending or
// sent folder or of a user folder. Changes of shown values are announced with a hint.
//
// Recipient modes are kept as the text keys "ComposerEmailAsTo", "ComposerEmailAsCC",
// "ComposerEmailAsBCC" and "ComposerEmailDont", never as display texts, so that a change of
// language keeps every recipient's role; a display text handed in is turned into its key.
class FXFax : public FXObject {
public:
    static const QString ModeTo;
    static const QString ModeCC;
    static const QString ModeBCC;
    static const QString ModeDont;

    ~FXFax() override;

    bool Deletable() const override;

    void AppendAttachment(const std::shared_ptr<FXAttachment>& attachment);
    // An empty mode becomes To; a display text of the current language becomes its key.
    void AppendRecipient(const std::shared_ptr<FXContact>& contact, const QString& mode);
    std::shared_ptr<FXAttachment> Attachment(int index) const;
    int AttachmentCount() const;
    void DeleteAllAttachments();
    void DeleteAllRecipients();
    // Takes the fields of stored, a fax read from this fax's stored line, in place of its own,
    // its attachments and recipients among them, and announces the two lists once both are whole.
    void RestoreFields(const FXFax& stored);
    bool HasNamedAttachments() const;
    // Nothing for an index outside the list.
    std::shared_ptr<FXContact> Recipient(int index) const;
    // The key of recipient index's mode; empty outside the list.
    QString RecipientMode(int index) const;
    int RecipientCount() const { return int(mRecipients.size()); }
    // The e-mail addresses of the To, CC and BCC recipients, each list joined with ",".
    // Recipients without an address are left out.
    void RecipientAddresses(QString& to, QString& cc, QString& bcc) const;
    QString RecipientNames() const;
    bool StatusIs(const QString& prefix) const;
    virtual bool Viewable() const { return false; }

    // The key of a mode given as key or as display text of the current language; empty when
    // it is neither.
    static QString ModeKey(const QString& mode);
    // The position of the very fax item (by identity) in a folder's list; -1 when absent.
    static int IndexIn(const QList<std::shared_ptr<FXFax>>& faxes, const FXObject* item);

    // Files on disk: the cover page, then each attachment's rendered file.
    bool Cached() const;
    QString CacheFilename() const;
    virtual void CopyTo(const std::shared_ptr<FXLocalIncomingFolder>& folder);
    void DeleteFiles();
    // The files a saved record of the fax names or finds by name: its attachments'.
    QStringList StoredFiles() const;
    void MoveFilesTo(const QString& folder);
    void SaveFilesAs(const QString& target);

    QDateTime DateTime() const { return mDateTime; }
    void SetDateTime(const QDateTime& dateTime);
    int Flags() const { return mFlags; }
    void SetFlags(int flags);
    // The texts by reference: a report's sort reads them at every comparison.
    const QString& Sender() const { return mSender; }
    void SetSender(const QString& sender);
    int State() const { return mState; }
    void SetState(int state);
    const QString& Status() const { return mStatus; }
    void SetStatus(const QString& status);
    const QString& Subject() const { return mSubject; }
    void SetSubject(const QString& subject);

    QString CoverPageFile() const;
    void SetCoverPageFile(const QString& file);
    FXFaxID ID() const { return mID; }
    // A queue that holds the fax keeps finding it under the new ID.
    void SetID(FXFaxID id);
    int PageCount() const { return mPageCount; }
    void SetPageCount(int count) { mPageCount = count; }
    QString PreviewFile() const;
    void SetPreviewFile(const QString& file);
    bool Remote() const { return mRemote; }
    void SetRemote(bool remote) { mRemote = remote; }
    int Size() const { return mSize; }
    void SetSize(int size) { mSize = size; }
    QString StatusMessage() const;
    void SetStatusMessage(const QString& message);

    bool mMarkedForDeletion = false;
    bool mRetrievingFax = false;

private:
    // Beside the flags above, in the room the base leaves at its end.
    bool mRemote = false;
    int mState = 0;

public:
    // A new fax of the same kind carrying the same data, in no container.
    virtual std::shared_ptr<FXFax> Clone() const = 0;
    // Copies this fax's data into target; its own lists stay in front of the copied entries.
    virtual void CloneFields(FXFax& target) const;

protected:
    FXFax() = default;

    // made, when given, receives every file made in folder, also when the copy then fails. A
    // file that cannot be copied raises IOException.
    void CopyFilesTo(const QString& folder, QStringList* made = nullptr);
    // For the index readers, which fill a new fax without notices.
    void SetDateTimeDirectly(const QDateTime& dateTime) { mDateTime = dateTime; }
    void SetSenderDirectly(const QString& sender) { mSender = sender; }
    void SetSubjectDirectly(const QString& subject) { mSubject = subject; }
    void AddRecipient(const std::shared_ptr<FXContact>& contact, const QString& modeKey);

    QList<std::shared_ptr<FXContact>> mRecipients;
    QStringList mRecipientModes;

private:
    // Fills a new queue item, which nothing hears yet, without notices.
    friend class FXQueueColumns;
    friend class FXQueueRowWriter;

    // What a queue item seldom has: its files and status message come with a retrieval, a
    // preview or a rejection, and a long queue keeps one pointer per item for them.
    struct Extras {
        QList<std::shared_ptr<FXAttachment>> attachments;
        QString cacheFilename;
        QString coverPageFile;
        QString previewFile;
        QString statusMessage;
    };

    void TransferFilesTo(const QString& folder, bool move, QStringList* made);
    // Empty the lists without a notice.
    void ClearAttachments();
    void ClearRecipients();
    // Null until a part of them is set.
    const Extras* FoundExtras() const { return mExtras.load(std::memory_order_acquire); }
    // Made on first use, also by the const CacheFilename, which any thread may ask.
    Extras& MadeExtras() const;
    QString ExtraText(QString Extras::*text) const;
    void SetExtraText(QString Extras::*text, const QString& value);
    // A copy of the attachments' list; empty while none was ever added.
    QList<std::shared_ptr<FXAttachment>> Attachments() const;

    QString mSender;
    QString mStatus;
    QString mSubject;
    QDateTime mDateTime;
    // Owned; never replaced once made.
    mutable std::atomic<Extras*> mExtras = nullptr;
    int mFlags = 0;
    FXFaxID mID;
    int mPageCount = 0;
    int mSize = 0;
};
