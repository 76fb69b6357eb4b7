#pragma once

#include "rpc/xmlrpc/XMLRPC_Dictionary.h"

#include <memory>
#include <vector>

// The structs of an array member of a reply. Readers parse every element into a new list and
// put it in place of the cached one only when the whole reply was read, so that a malformed
// reply never leaves a cached list empty or half filled.
class FXReplyArray {
public:
    // The array's elements, each a struct: NilObjectException for an absent member or an empty
    // element, IllegalCastException for another type.
    static std::vector<std::shared_ptr<XMLRPC_Dictionary>> Structs(const XMLRPC_Dictionary& reply,
                                                                   const QString& name);
};
