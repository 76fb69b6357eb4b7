#pragma once

#include <functional>

// A run of change notices that one caller sends in a row on its thread (a queue emptying
// itself): a monitor whose answer to each notice would redo work over a whole list (a list box
// closing the gaps its removed rows leave) defers that work to the end of the run, where it
// runs once. Batches nest; the end of the outermost one runs the deferred work, in the order it
// was deferred. Deferred work must not raise: it runs as the batch goes, an exception's unwinding
// included.
class FXChangeBatch {
public:
    FXChangeBatch();
    ~FXChangeBatch();
    FXChangeBatch(const FXChangeBatch&) = delete;
    FXChangeBatch& operator=(const FXChangeBatch&) = delete;

    // Whether a batch is open on the calling thread.
    static bool Open();
    // Runs work at the end of the outermost batch open on the calling thread, or at once when
    // none is open; owner names the work for Cancel.
    static void AtEnd(const void* owner, std::function<void()> work);
    // Drops the work that owner deferred: it is going away.
    static void Cancel(const void* owner);
};
