#pragma once

#include "FXFax.h"

#include <QStringList>

class FXAccount;

// A fax the user composes and sends: an item of an account's outgoing queue, of the pending
// folder or of the sent folder. Its one-line text form is Format and Parse.
class FXOutgoingFax : public FXFax {
public:
    // The send mode starts from the composer's default, the preference "ComposerDefaultMode"
    // that the caller passes: "FaxAndEmail" 3, "Email" 2, anything else 1.
    explicit FXOutgoingFax(const QString& composerDefaultMode = {});

    static int SendModeFor(const QString& composerDefaultMode);

    // What keeps a fax from going out; the composer tells the user, the login's offer leaves
    // such a fax pending.
    enum class SendCheck { Sendable, Incomplete, NoUserEmail, RecipientWithoutEmail, RecipientWithoutNumber };
    // The fax has something to deliver: at least one recipient and, when it goes by fax, a
    // cover page or an attachment.
    static bool Complete(int sendMode, int recipientCount, bool coverPage, int attachmentCount);
    // The first attachment whose page file (its rendered file) is not on disk, as after the
    // fax's files were removed; none when every attachment has its pages.
    std::shared_ptr<FXAttachment> AttachmentWithoutPages() const;
    // Complete on the fax's own values, then what its send mode needs: an e-mail address for the
    // user (userEmailAddress) and for every recipient, a fax number for every recipient.
    SendCheck CheckSendable(const QString& userEmailAddress) const;

    // The first of accounts (the application's, in order) whose name and server's address and
    // name are the fax's; nothing when none is.
    virtual std::shared_ptr<FXAccount> Account(const QList<std::shared_ptr<FXAccount>>& accounts) const;
    // The account is remembered by its name and its server's address and name; none clears them.
    virtual void SetAccount(const std::shared_ptr<FXAccount>& account);

    // Makes this fax a forward of fax: its fields without recipients, its files copied into
    // folder (the application's temporary folder).
    virtual void CreateForward(const FXFax& fax, const QString& folder);
    // Makes this fax a stationery copy of fax, recipients kept, its files copied into folder;
    // none copies nothing (a fax without attachments). made, when given, receives every file
    // made in folder, also when the copy then fails.
    virtual void CreateStationery(const FXOutgoingFax& fax, const QString& folder,
                                  QStringList* made = nullptr);

    // The index line of the fax; fills in attachment paths that are still empty.
    virtual QString Format();
    // Reads an index line into this newly constructed fax; false, and nothing read, for a line
    // without a TAB. With a folder, the fax's files are copied there after the attachments.
    virtual bool Parse(const QString& line, const QString& copyFilesTo = {});

    virtual bool Holdable() const;
    virtual bool Rejectable() const;
    virtual bool Releaseable() const;
    virtual bool Resendable() const;
    bool Viewable() const override;

    // A fax being sent: the sender claims it before its first request and frees it at the end,
    // and the windows leave a claimed fax alone meanwhile.
    bool Claimed() const { return mClaimed; }
    void SetClaimed(bool claimed) { mClaimed = claimed; }
    // A fax a delete has taken: once the user confirmed, the delete takes its faxes but those a
    // sender claimed first, and frees them at its end; a sender leaves a taken fax alone.
    bool Deleting() const { return mDeleting; }
    void SetDeleting(bool deleting) { mDeleting = deleting; }
    // A fax its send filed: the server took it and it left the pending faxes. Whatever asks for
    // the fax after that tells the user that it went.
    bool Sent() const { return mSent; }
    void SetSent(bool sent) { mSent = sent; }

    int Position() const { return mPosition; }
    // Announces "Position" on a change.
    virtual void SetPosition(int position);

    std::shared_ptr<FXFax> Clone() const override;
    void CloneFields(FXFax& target) const override;

    QString AccountName() const { return mAccountName; }
    void SetAccountName(const QString& name) { mAccountName = name; }
    QString Alias() const { return mAlias; }
    void SetAlias(const QString& alias) { mAlias = alias; }
    QStringList Billing() const { return mBilling; }
    void SetBilling(const QStringList& billing) { mBilling = billing; }
    QString Comment() const { return mComment; }
    void SetComment(const QString& comment) { mComment = comment; }
    bool Confidential() const { return mConfidential; }
    void SetConfidential(bool confidential) { mConfidential = confidential; }
    QString Cover() const { return mCover; }
    void SetCover(const QString& cover) { mCover = cover; }
    int CoverPage() const { return mCoverPage; }
    void SetCoverPage(int coverPage) { mCoverPage = coverPage; }
    bool FineResolution() const { return mFineResolution; }
    void SetFineResolution(bool fine) { mFineResolution = fine; }
    int LineUse() const { return mLineUse; }
    void SetLineUse(int line) { mLineUse = line; }
    QString PhoneCardInfo() const { return mPhoneCardInfo; }
    void SetPhoneCardInfo(const QString& info) { mPhoneCardInfo = info; }
    int Priority() const { return mPriority; }
    void SetPriority(int priority) { mPriority = priority; }
    int SendMode() const { return mSendMode; }
    void SetSendMode(int mode) { mSendMode = mode; }
    QString ServerAddress() const { return mServerAddress; }
    void SetServerAddress(const QString& address) { mServerAddress = address; }
    QString ServerName() const { return mServerName; }
    void SetServerName(const QString& name) { mServerName = name; }
    bool Standard() const { return mStandard; }
    void SetStandard(bool standard) { mStandard = standard; }

private:
    bool InOutgoingQueue() const;

    friend class FXOutgoingFaxLine;
    friend class FXQueueColumns;
    friend class FXQueueRowWriter;

    QString mAccountName;
    QString mAlias;
    QStringList mBilling;
    QString mComment;
    bool mConfidential = false;
    bool mClaimed = false;
    bool mDeleting = false;
    bool mSent = false;
    QString mCover;
    int mCoverPage = 0;
    bool mFineResolution = false;
    int mLineUse = 0;
    QString mPhoneCardInfo;
    int mPosition = 0;
    int mPriority = 0;
    int mSendMode = 1;
    QString mServerAddress;
    QString mServerName;
    bool mStandard = false;
};
