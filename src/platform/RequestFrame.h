#pragma once

#include "ClientRequest.h"

#include <QByteArray>

#include <optional>

namespace platform {

// The bytes of one request on the request channel, after the frame's length: a version and the
// request's texts, parameters and items in Qt's data stream form. The bytes come from another
// process, so reading trusts no count in them.
class RequestFrame {
public:
    static QByteArray Encode(const ClientRequest& request);
    // None when the bytes are not exactly one request of this version.
    static std::optional<ClientRequest> Decode(const QByteArray& payload);
};

} // namespace platform
