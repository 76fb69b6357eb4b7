#include "FXAddressBookItem.h"
