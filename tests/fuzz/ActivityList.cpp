// The notifier's activity lists as "cmdGetQueueActivity" reads them: the incoming list, a NUL
// byte and the outgoing list (without a NUL the input is both lists). Both headers are checked
// before either queue changes; every row is then appended to queues the poll emptied, as two
// polls in a row would append them, and the queues are emptied again for the next poll.

#include "FuzzSupport.h"

#include "model/FXAccount.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingQueue.h"
#include "rpc/FXQueueListParser.h"
#include "rpc/FXQueueRowWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::Bytes(data, size);
    const qsizetype split = input.indexOf('\0');
    const QByteArray incomingList = split < 0 ? input : input.first(split);
    const QByteArray outgoingList = split < 0 ? input : input.sliced(split + 1);
    const std::shared_ptr<FXAccount> account = FXAccount::New();
    FXIncomingQueue& incoming = *account->IncomingQueue();
    FXOutgoingQueue& outgoing = *account->OutgoingQueue();
    fuzz::Tolerating([&] {
        const FXIncomingFaxHeaders incomingHeaders = FXQueueListParser::IncomingHeaders(incomingList);
        const FXOutgoingFaxHeaders outgoingHeaders = FXQueueListParser::OutgoingHeaders(outgoingList);
        for (int poll = 0; poll < 2; ++poll) {
            FXQueueRowWriter writer;
            FXQueueListParser::ReadIncomingRows(incomingList, incomingHeaders, [&](FXIncomingRow&& row) {
                writer.AppendIncoming(incoming, std::move(row));
            });
            FXQueueListParser::ReadOutgoingRows(outgoingList, outgoingHeaders, [&](FXOutgoingRow&& row) {
                writer.AppendOutgoing(outgoing, std::move(row));
            });
        }
    });
    incoming.DeleteAllFaxes();
    outgoing.DeleteAllFaxes();
    account->Dispose();
    return 0;
}
