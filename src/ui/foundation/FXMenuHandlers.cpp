#include "FXMenuHandlers.h"

bool FXMenuHandlers::Run(const QString& name) const {
    const auto handler = mHandlers.constFind(name);
    if (handler == mHandlers.constEnd())
        return false;
    // A copy: the handler may rebind its own name while it runs.
    const Handler run = *handler;
    return run();
}
