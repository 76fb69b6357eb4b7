#include "FXBillingField.h"
