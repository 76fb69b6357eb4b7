#pragma once

namespace platform {

// How the process's heap gives memory back to the system.
class HeapTuning {
public:
    // Freed memory at the top of the heap stays with the process up to a bound instead of going
    // back at once: a queue that is emptied and loaded again (an account going offline and
    // online) reuses the memory of its last load rather than faulting it all in anew. The bound
    // is about what a queue of a hundred thousand items takes, so the process keeps no more
    // than it has used. Blocks up to 32 MB (requests with a fax's pages, large replies) come from
    // the heap as well, so that the next one reuses their memory instead of mapping and
    // faulting in fresh pages for each.
    static void Apply();
};

} // namespace platform
