#pragma once

#include <QList>

#include <memory>

class FXAttachment;
class FXOutgoingFax;
class FXProgressMonitor;

// Sends a batch of outgoing faxes one after another on a worker: each fax's annotations are
// burnt into its pages, the fax goes to the server through its account, leaves the pending
// folder (into the sent folder when copies are kept) and its account's queues are refreshed.
// Progress goes to the monitor, questions are sheets on it. A fax goes out at most once: a
// second Run sends nothing.
class FXSendThread {
public:
    // The list is the caller's, in sending order.
    FXSendThread(QList<std::shared_ptr<FXOutgoingFax>> faxes, FXProgressMonitor* monitor);
    FXSendThread(std::shared_ptr<FXOutgoingFax> fax, FXProgressMonitor* monitor);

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
    bool MergeAnnotations(const FXOutgoingFax& fax);
    void Send(const std::shared_ptr<FXOutgoingFax>& fax);

    QList<std::shared_ptr<FXOutgoingFax>> mOutgoingFaxes;
    FXProgressMonitor* mProgressMonitor;
    bool mBusy = false;
    bool mSuccessful = false;
    bool mRan = false;
};
