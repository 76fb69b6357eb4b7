#pragma once

#include "rpc/xmlrpc/XMLRPC_Dictionary.h"

#include <QString>

#include <optional>

class FXFax;

// How the item commands name a server queue item: its queue's code ("Queue": 2 incoming,
// 1 outgoing) and its identifier ("QID", the fax's ID), and the files that
// its retrieval writes.
class FXQueueItem {
public:
    static constexpr int kIncoming = 2;
    static constexpr int kOutgoing = 1;

    // By the fax's class; none for a fax of another class.
    static std::optional<int> QueueCodeOf(const FXFax& fax);
    // By the queue that holds the fax; 0 for a fax in neither queue.
    static int QueueCodeOfParent(const FXFax& fax);
    static int QID(const FXFax& fax);
    // True for an outgoing fax while the preference "ViewFaxReceipt" is on.
    static bool WantsReceipt(const FXFax& fax);
    // The members of "cmdRetrieveFax" for the fax: its queue, its QID and, when a receipt is
    // wanted, the receipt flag.
    static std::vector<XMLRPC_Dictionary::Member> RetrieveMembers(const FXFax& fax);
    // ".tif" for an incoming fax, ".nvt" for an outgoing one.
    static QString Extension(const FXFax& fax);
    // The path in the temporary folder for the fax's file with the suffix ("-c", "-1" or
    // none); no folder, or one that is gone, raises IOException.
    static QString LocalFile(const QString& tempFolder, const FXFax& fax, const QString& suffix);
    // Writes bytes to a new file at path; IOException when it exists or cannot be written whole.
    static void WriteNewFile(const QString& path, const QByteArray& bytes);
    // A fax page must be a TIFF: an error page with status 200 is refused.
    static void RequireTiff(const QByteArray& bytes);
};
