#include "FXPageCount.h"

#include "platform/PlatformExceptions.h"
#include "rpc/xmlrpc/XMLRPC_Integer.h"

int FXPageCount::Read(const XMLRPC_Dictionary& reply) {
    const int count = reply.Required<XMLRPC_Integer>(QStringLiteral("PageCount"))->Value();
    if (count < 0 || count > kMaximum)
        throw OutOfBoundsException(
            QStringLiteral("The server's page count %1 is out of range (0 to %2)").arg(count).arg(kMaximum));
    return count;
}
