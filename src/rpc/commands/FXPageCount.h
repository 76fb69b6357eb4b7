#pragma once

#include "rpc/xmlrpc/XMLRPC_Dictionary.h"

// A reply's "PageCount": the server's claim, held to what a fax can have before the client
// counts or loops by it.
class FXPageCount {
public:
    // No fax comes near it: at about a page a minute, a fax line would send for a week.
    static constexpr int kMaximum = 10'000;

    // The member "PageCount" of reply. A missing member or one of another type raises as
    // XMLRPC_Dictionary::Required does; a count below 0 or above kMaximum raises
    // OutOfBoundsException naming it.
    static int Read(const XMLRPC_Dictionary& reply);
};
