#pragma once

#include "base/FXWorker.h"

#include <QList>
#include <QPointer>

#include <functional>

class FXWindow;

// The server steps of the inspector's panes, run on the inspector's workers. Every target
// change has a number: a step's completion acts only while the number it started under is
// current, and a change cancels the transfers of the steps it overtakes. While an apply runs or
// an inspector dialog is open the steps are held: target changes wait, and only the newest runs
// once the hold ends.
class FXInspectorSteps {
public:
    using HoldChanged = std::function<void(bool held)>;

    // holdChanged runs as the first hold begins and as the last one ends.
    FXInspectorSteps(FXWindow& window, HoldChanged holdChanged);

    int Number() const { return mNumber; }
    bool Held() const { return mHolds > 0; }

    // Runs the target change now, under a new number, or keeps it until the hold ends; a kept
    // change replaces the one kept before it.
    void Deliver(std::function<void()> change);
    // Work on a worker whose completion is dropped once a later target change came.
    void Run(std::function<void()> work, FXWorker::Completion completion);
    // An apply or a dialog: changes wait until the matching Release.
    void Hold();
    void Release();

private:
    void Change();

    FXWindow& mWindow;
    HoldChanged mHoldChanged;
    int mNumber = 0;
    int mHolds = 0;
    QList<QPointer<FXWorker>> mRunning;
    std::function<void()> mPending;
};
