#include "FXCoverPage.h"
