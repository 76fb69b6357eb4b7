#include "FXQueueCommand.h"

#include "FXQueueListParser.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/RunLock.h"
#include "platform/RunLockReleaser.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

#include <optional>

namespace {
std::optional<QByteArray> ListText(const XMLRPC_Dictionary& reply, const QString& member,
                                   const std::function<QByteArray(const QString&)>& download) {
    if (!reply.HasKey(member))
        return std::nullopt;
    return download(reply.Required<XMLRPC_String>(member)->Value());
}
} // namespace

void FXQueueCommand::Execute() {
    try {
        // Made afresh for each attempt: a member may count from the moment it is posted.
        const auto reply = SendRequest(
            [this] { return SessionMessage(MethodName(Account().ShowAllUsers()), RequestMembers()); },
            FailureKey());
        HandleResponse(*reply);
        RowsDone();
    } catch (...) {
        ExceptionExtensions::CascadeAs(ClassName() + QStringLiteral(".Execute"));
    }
}

void FXQueueCommand::HandleResponse(const XMLRPC_Dictionary& reply) {
    try {
        const auto url = [this](const QString& uri) {
            return Download(MakeURLFromURI(uri));
        };
        // Both lists are fetched whole and their headers checked first: a failed transfer or an
        // error page changes nothing in either queue.
        const std::optional<QByteArray> incomingText = ListText(reply, QStringLiteral("InQueueURI"), url);
        const std::optional<QByteArray> outgoingText = ListText(reply, QStringLiteral("OutQueueURI"), url);
        mIncomingListed = incomingText.has_value();
        mOutgoingListed = outgoingText.has_value();
        const FXIncomingFaxHeaders incomingHeaders =
            incomingText ? FXQueueListParser::IncomingHeaders(*incomingText) : FXIncomingFaxHeaders();
        const FXOutgoingFaxHeaders outgoingHeaders =
            outgoingText ? FXQueueListParser::OutgoingHeaders(*outgoingText) : FXOutgoingFaxHeaders();
        if (incomingText && MakesIncomingItems()) {
            QList<std::shared_ptr<FXFax>> made;
            {
                // The items are new and no one else's until they join the queue: building them
                // is CPU work that lets the program go on.
                const platform::RunLockReleaser released;
                FXQueueListParser::ReadIncomingItems(
                    *incomingText, incomingHeaders, &FXQueueRowWriter::MakeIncoming,
                    [&made](std::shared_ptr<FXIncomingFax>&& fax) { made.append(std::move(fax)); });
            }
            IncomingFaxes(std::move(made));
        } else if (incomingText) {
            FXQueueListParser::ReadIncomingRows(
                *incomingText, incomingHeaders,
                [this](FXIncomingRow&& row) {
                    IncomingFax(std::move(row));
                    platform::Yield();
                },
                IncomingUnchanged());
        }
        if (outgoingText) {
            FXQueueListParser::ReadOutgoingRows(
                *outgoingText, outgoingHeaders,
                [this](FXOutgoingRow&& row) {
                    OutgoingFax(std::move(row));
                    platform::Yield();
                },
                OutgoingUnchanged());
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
