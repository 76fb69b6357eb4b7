// A request on the client's request channel: one frame as another process of the user's sends
// it, after its length, read as the channel reads it. What reads must write back the same.

#include "FuzzSupport.h"

#include "platform/RequestFrame.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<platform::ClientRequest> request =
        platform::RequestFrame::Decode(fuzz::Bytes(data, size));
    if (!request)
        return 0;
    const QByteArray again = platform::RequestFrame::Encode(*request);
    const std::optional<platform::ClientRequest> reread = platform::RequestFrame::Decode(again);
    if (!reread || reread->eventClass != request->eventClass || reread->eventID != request->eventID ||
        reread->parameters != request->parameters || reread->items != request->items ||
        platform::RequestFrame::Encode(*reread) != again) {
        std::fprintf(stderr, "the request changed when written and read again\n");
        std::abort();
    }
    return 0;
}
