#include "FXRetrieveFaxPreviewCmd.h"

#include "base/ExceptionExtensions.h"
#include "model/fax/FXFax.h"
#include "rpc/FXFileChannel.h"
#include "rpc/FXQueueItem.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

FXRetrieveFaxPreviewCmd::FXRetrieveFaxPreviewCmd(std::shared_ptr<FXAccount> account,
                                                 std::shared_ptr<FXFax> fax)
    : FXCommand(std::move(account)), mFax(std::move(fax)) {}

void FXRetrieveFaxPreviewCmd::Execute() {
    try {
        if (!mFax)
            throw NilObjectException(QStringLiteral("No fax to preview"));
        std::vector<XMLRPC_Dictionary::Member> members;
        if (const auto code = FXQueueItem::QueueCodeOf(*mFax))
            members.emplace_back(QStringLiteral("Queue"), std::make_shared<XMLRPC_Integer>(*code));
        members.emplace_back(QStringLiteral("QID"),
                             std::make_shared<XMLRPC_Integer>(FXQueueItem::QID(*mFax)));
        const bool receipt = FXQueueItem::WantsReceipt(*mFax);
        if (receipt)
            members.emplace_back(QStringLiteral("Flags"), std::make_shared<XMLRPC_Integer>(1));
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdRetrieveFax"), members),
                                       QStringLiteral("CmdRetrieveFaxPreviewFailedMessage"));
        const QString member = receipt && reply->HasKey(QStringLiteral("ReceiptURI"))
                                   ? QStringLiteral("ReceiptURI")
                                   : QStringLiteral("PreviewURI");
        const QString url = MakeURLFromURI(reply->Required<XMLRPC_String>(member)->Value());
        const QString path = FXQueueItem::LocalFile(*mFax, QString());
        const QByteArray body = FXFileChannel::Download(url);
        FXQueueItem::RequireTiff(body);
        FXQueueItem::WriteNewFile(path, body);
        mFax->SetPreviewFile(path);
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXRetrieveFaxPreviewCmd.Execute"));
    }
}
