// The update feed as the update check reads it from the maker's web site.

#include "FuzzSupport.h"

#include "rpc/workers/FXCheckForUpdateThread.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QString problem;
    if (const auto version = FXCheckForUpdateThread::ReadFeed(fuzz::Bytes(data, size), &problem))
        version->Str();
    return 0;
}
