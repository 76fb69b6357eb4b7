#include "YieldsHeld.h"

namespace platform {

thread_local int YieldsHeld::tDepth = 0;

} // namespace platform
