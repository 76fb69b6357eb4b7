#pragma once

#include <functional>
#include <memory>

class FXAction;
class FXAnnotationPalette;
class FXComposerWindow;

// What a composer gets from the areas that define its send and duplicate actions and its
// annotation tools; its opener hands the same to every composer it makes. A maker left empty
// leaves the window without it: its command stays disabled, its button makes nothing.
struct FXComposerMakers {
    std::function<std::unique_ptr<FXAction>(FXComposerWindow&)> sendAction;
    std::function<std::unique_ptr<FXAction>(FXComposerWindow&)> duplicateAction;
    std::function<FXAnnotationPalette*(FXComposerWindow&)> palette;
};
