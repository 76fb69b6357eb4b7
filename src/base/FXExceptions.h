#pragma once

#include "platform/PlatformExceptions.h"

// The program's own errors.
NV_RUNTIME_KIND(FXException, RuntimeException);
// A page file of a fax that is to be shown does not exist.
NV_RUNTIME_KIND(FXFileNotFoundException, FXException);
// A server command failed: the error number is the server's result code or a transport code,
// the message a localized text.
NV_RUNTIME_KIND(FXCommandException, FXException);
// A plain HTTP file transfer failed: the error number is the HTTP status code.
NV_RUNTIME_KIND(FXHTTPException, FXCommandException);
// The server answered the command with an XML-RPC fault: it refused the request and did nothing
// of it. Number, message and kind stay those of an unusable reply, which is what the user reads.
class FXCommandFaultException : public FXCommandException {
public:
    using FXCommandException::FXCommandException;
};

// What a failure carries when no byte of its request left the machine: the server holds nothing
// of it. Number, message and kind stay those of the failure.
class FXUnsentFailure {
public:
    virtual ~FXUnsentFailure() = default;
};
class FXUnsentCommandException : public FXCommandException, public FXUnsentFailure {
public:
    using FXCommandException::FXCommandException;
};
class FXUnsentHTTPException : public FXHTTPException, public FXUnsentFailure {
public:
    using FXHTTPException::FXHTTPException;
};

// Checks of the report sorter.
NV_RUNTIME_KIND(AssertionException, RuntimeException);
NV_RUNTIME_KIND(PreconditionException, AssertionException);
NV_RUNTIME_KIND(PostconditionException, AssertionException);
