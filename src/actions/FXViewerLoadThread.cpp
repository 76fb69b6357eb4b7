/*
 * Finds the window's role by dynamic_cast, viewer first; once the pointer is cleared, another Run
 * matches neither and does nothing.
 */
#include "FXViewerLoadThread.h"

#include "FXComposerTarget.h"
#include "FXViewerTarget.h"
#include "ui/base/FXWindow.h"

void FXViewerLoadThread::Run() {
    if (auto* viewer = dynamic_cast<FXViewerTarget*>(mWindow))
        viewer->LoadSelectedPage();
    else if (auto* composer = dynamic_cast<FXComposerTarget*>(mWindow))
        composer->LoadSelectedPage();
    mWindow = nullptr;
}
