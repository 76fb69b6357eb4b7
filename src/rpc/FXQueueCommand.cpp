#include "FXQueueCommand.h"

#include "FXFileChannel.h"
#include "FXQueueListParser.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "platform/RunLock.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

#include <optional>

namespace {
std::optional<QByteArray> ListText(const XMLRPC_Dictionary& reply, const QString& member,
                                   const std::function<QString(const QString&)>& url) {
    if (!reply.HasKey(member))
        return std::nullopt;
    return FXFileChannel::Download(url(reply.Required<XMLRPC_String>(member)->Value()));
}
} // namespace

void FXQueueCommand::Execute() {
    try {
        const auto reply = SendRequest(SessionMessage(MethodName(Account().ShowAllUsers())), FailureKey());
        HandleResponse(*reply);
        RowsDone();
    } catch (...) {
        ExceptionExtensions::Cascade(ClassName() + QStringLiteral(".Execute"));
    }
}

void FXQueueCommand::HandleResponse(const XMLRPC_Dictionary& reply) {
    try {
        const auto url = [this](const QString& uri) {
            return MakeURLFromURI(uri);
        };
        // Both lists are fetched and read whole first: a failed transfer or an error page
        // changes nothing in either queue.
        const std::optional<QByteArray> incomingText = ListText(reply, QStringLiteral("InQueueURI"), url);
        const std::optional<QByteArray> outgoingText = ListText(reply, QStringLiteral("OutQueueURI"), url);
        std::vector<FXIncomingRow> incoming;
        std::vector<FXOutgoingRow> outgoing;
        if (incomingText)
            incoming = FXQueueListParser::IncomingRows(QByteArrayView(*incomingText));
        if (outgoingText)
            outgoing = FXQueueListParser::OutgoingRows(QByteArrayView(*outgoingText));
        for (const FXIncomingRow& row : incoming) {
            IncomingFax(row);
            platform::Yield();
        }
        for (const FXOutgoingRow& row : outgoing) {
            OutgoingFax(row);
            platform::Yield();
        }
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXQueueCommand.HandleResponse"));
    }
}
