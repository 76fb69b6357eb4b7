#include "FXNotifyApp.h"

#include "base/FXProgramMain.h"

int main(int argc, char** argv) {
    // The user's notifier runs already: it announces, this one has nothing to do.
    const auto runsAlready = [](FXNotifyApp& app) -> std::optional<int> {
        if (!app.LockInstance())
            return 0;
        return std::nullopt;
    };
    return FXProgramMain<FXNotifyApp>(QStringLiteral("Norvane Notify"), argc, argv, runsAlready);
}
