// XML-RPC replies as the client reads them off the wire: the reply reader behind
// XMLRPC_Client, which refuses what it cannot read with XMLReaderException.

#include "FuzzSupport.h"

#include "rpc/xmlrpc/XMLRPC_ReplyReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Tolerating([&] { XMLRPC_ReplyReader(fuzz::Bytes(data, size)).Read(); });
    return 0;
}
