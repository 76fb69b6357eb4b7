#pragma once

#include "rpc/FXQuestion.h"

#include <QList>
#include <QSet>

#include <memory>

class FXAccount;
class FXAttachment;
class FXOutgoingFax;
class FXProgressMonitor;
class FXSessionContext;

// Sends a batch of outgoing faxes one after another on a worker: each fax's annotations are
// burnt into its pages, a pending fax is marked as being sent, the fax goes to the server
// through its account, leaves the pending folder with its mark (into the sent folder when
// copies are kept) and its account's queues are refreshed. A fax is claimed for its turn, and
// one that a composer holds, another batch claims or a delete has taken, one that has left the
// pending folder since the batch was made (deleted, or filed by another batch), or one whose
// stored pages are gone, is skipped (a composer's own send says so of a fax a delete took). A
// pending fax still marked from a send that did not end is sent again only when the user says so.
// Progress goes to the monitor, questions are sheets on it. A fax goes out at most once: a
// second Run sends nothing.
class FXSendThread {
public:
    // The list is the caller's, in sending order. The faxes go out in the session, which must
    // outlive the thread.
    FXSendThread(QList<std::shared_ptr<FXOutgoingFax>> faxes, FXProgressMonitor* monitor,
                 const FXSessionContext& session);
    FXSendThread(std::shared_ptr<FXOutgoingFax> fax, FXProgressMonitor* monitor,
                 const FXSessionContext& session);

    // On a worker. Failures other than a merge that failed and an upload refused as too large
    // (both shown, the batch going on or stopping as the user chose) reach the caller.
    void Run();
    bool Busy() const { return mBusy; }
    // Whether the last Run ended with every fax of the batch sent.
    bool Successful() const { return mSuccessful; }

    // The attachment's rendered file rewritten with its annotation layers drawn on the pages,
    // then its annotations dropped. False, with the reason logged, when the file cannot be read
    // or written: the rendered file and the annotations are then as they were.
    static bool MergeAnnotations(FXAttachment& attachment);

private:
    // False, once the user was shown which attachment failed, when one could not be merged.
    bool MergeAnnotations(const FXOutgoingFax& fax);
    // Whether the fax may go: a fax whose last send was cut short goes only on the user's word.
    bool SendAgainAllowed(const std::shared_ptr<FXOutgoingFax>& fax) const;
    void Send(const std::shared_ptr<FXOutgoingFax>& fax);
    // After the server took the fax: out of the pending folder (into the sent folder when copies
    // are kept), a pause, the queues refreshed. The fax is sent whatever happens here, so a
    // failure is shown and the batch goes on.
    void FileAndRefresh(const std::shared_ptr<FXOutgoingFax>& fax, const std::shared_ptr<FXAccount>& account);
    // Whether the fax was pending when the batch was made and is no more.
    bool LeftPendingFaxes(const FXOutgoingFax& fax) const;
    // On the UI thread: whether a composer other than the monitor holds the fax, open or sending.
    bool OpenElsewhere(const std::shared_ptr<FXOutgoingFax>& fax) const;
    // The question on the monitor; the fax's account is the session it asks for.
    FXQuestion::Answer Ask(FXQuestion question, const FXOutgoingFax& fax) const;
    // The caution of the key (its explanation the key's "Message"), naming the fax, OK only.
    void Tell(const char* key, const FXOutgoingFax& fax) const;
    std::shared_ptr<FXAccount> AccountOf(const FXOutgoingFax& fax) const;
    // Inside a catch handler, once the server holds the fax: the failure is shown and the send
    // counts as done, so that the user does not send the fax a second time.
    void ShowFailureAfterSend(const char* step) const;

    QList<std::shared_ptr<FXOutgoingFax>> mOutgoingFaxes;
    QSet<const FXOutgoingFax*> mPendingAtStart;
    FXProgressMonitor* mProgressMonitor;
    const FXSessionContext& mSession;
    bool mBusy = false;
    bool mSuccessful = false;
    bool mRan = false;
};
