// The file channel's queue lists, read as both an incoming and an outgoing list and brought
// into an account's queues: once as a full list, then once more as updates to what it filled.

#include "FuzzSupport.h"

#include "model/FXAccount.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingQueue.h"
#include "rpc/FXQueueListParser.h"
#include "rpc/FXQueueRowWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray list = fuzz::Bytes(data, size);
    const std::shared_ptr<FXAccount> account = FXAccount::New();
    FXQueueRowWriter writer;
    FXIncomingQueue& incoming = *account->IncomingQueue();
    FXOutgoingQueue& outgoing = *account->OutgoingQueue();
    fuzz::Tolerating([&] {
        const FXIncomingFaxHeaders headers = FXQueueListParser::IncomingHeaders(list);
        FXQueueListParser::ReadIncomingRows(
            list, headers, [&](FXIncomingRow&& row) { writer.ApplyIncoming(incoming, std::move(row)); });
        FXQueueListParser::ReadIncomingRows(
            list, headers, [&](FXIncomingRow&& row) { writer.UpdateIncoming(incoming, std::move(row)); });
        writer.FinishUpdate(incoming);
    });
    fuzz::Tolerating([&] {
        const FXOutgoingFaxHeaders headers = FXQueueListParser::OutgoingHeaders(list);
        FXQueueListParser::ReadOutgoingRows(
            list, headers, [&](FXOutgoingRow&& row) { writer.ApplyOutgoing(outgoing, std::move(row)); });
        FXQueueListParser::ReadOutgoingRows(
            list, headers, [&](FXOutgoingRow&& row) { writer.UpdateOutgoing(outgoing, std::move(row)); });
        writer.FinishUpdate(outgoing);
    });
    account->Dispose();
    return 0;
}
