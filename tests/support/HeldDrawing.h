#pragma once

#include "platform/DrawingBudget.h"
#include "platform/FaxRenderer.h"

// Holds every slot of the renderers' shared budget: a PDF's render then waits for its drawing
// program, still under way, until the test lets go, so that what happens while a document turns
// into pages is seen however fast or busy the machine. Taken before the render starts.
class HeldDrawing {
public:
    HeldDrawing() : mShare(platform::FaxRenderer::SharedDrawingBudget()) {
        while (mShare.TryAcquire())
            ++mHeld;
    }
    ~HeldDrawing() { Release(); }
    HeldDrawing(const HeldDrawing&) = delete;
    HeldDrawing& operator=(const HeldDrawing&) = delete;

    int Held() const { return mHeld; }
    void Release() {
        for (; mHeld > 0; --mHeld)
            mShare.Release();
    }

private:
    platform::DrawingBudget::Share mShare;
    int mHeld = 0;
};
