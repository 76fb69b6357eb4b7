#include "App.h"
#include "FXStartReport.h"

#include "base/FXProgramMain.h"
#include "platform/HeapTuning.h"

#include <cstdio>

int main(int argc, char** argv) {
    platform::HeapTuning::Apply();
    // A later launch hands its command line to the client that runs, and ends.
    const auto handedOver = [](App& app) -> std::optional<int> {
        const std::optional<int> status = app.ListenForRequests();
        if (!status) {
            FXStartReport::InstallIfAsked();
            return std::nullopt;
        }
        // A launch that ends at once says why, or it would seem to have failed silently.
        if (*status == 0)
            std::fputs("norvane-client: handed over to the client of this user that runs already\n", stderr);
        // A launch the running client did not answer shows its alert until the user closes it.
        else
            app.exec();
        return status;
    };
    return FXProgramMain<App>(QStringLiteral("Norvane Client"), argc, argv, handedOver);
}
