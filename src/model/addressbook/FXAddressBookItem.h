#pragma once

#include "model/FXObject.h"

// The common type of everything an address book holds: contacts and contact groups.
class FXAddressBookItem : public FXObject {
protected:
    FXAddressBookItem() = default;
};
