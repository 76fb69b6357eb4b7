#include "FXRetrieveFaxPreviewCmd.h"

#include "base/ExceptionExtensions.h"
#include "model/fax/FXFax.h"
#include "rpc/FXQueueItem.h"
#include "rpc/FXSessionContext.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

FXRetrieveFaxPreviewCmd::FXRetrieveFaxPreviewCmd(std::shared_ptr<FXAccount> account,
                                                 std::shared_ptr<FXFax> fax)
    : FXCommand(std::move(account)), mFax(std::move(fax)) {}

void FXRetrieveFaxPreviewCmd::Execute() {
    try {
        if (!mFax)
            throw NilObjectException(QStringLiteral("No fax to preview"));
        const bool receipt = FXQueueItem::WantsReceipt(*mFax);
        const auto reply =
            SendRequest(SessionMessage(QStringLiteral("cmdRetrieveFax"), FXQueueItem::RetrieveMembers(*mFax)),
                        QStringLiteral("CmdRetrieveFaxPreviewFailedMessage"));
        const QString member = receipt && reply->HasKey(QStringLiteral("ReceiptURI"))
                                   ? QStringLiteral("ReceiptURI")
                                   : QStringLiteral("PreviewURI");
        const QString url = MakeURLFromURI(reply->Required<XMLRPC_String>(member)->Value());
        const QString path = FXQueueItem::LocalFile(Context().TempFolder(), *mFax, QString());
        const QByteArray body = Download(url);
        FXQueueItem::RequireTiff(body);
        FXQueueItem::WriteNewFile(path, body);
        mFax->SetPreviewFile(path);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
