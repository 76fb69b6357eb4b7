#include "XMLRPC_ValuePool.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Blocks are aligned to their size, so that a value finds its block from its address alone.
constexpr size_t kBlockSize = 32 * 1024;
// While the pool makes values in a block, the block counts this many in advance, so that a value
// made costs no atomic operation; what was not used is given back when the pool moves on.
constexpr int64_t kAdvance = int64_t(1) << 60;

char* AlignedUp(char* at, size_t alignment) {
    return reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(at) + alignment - 1) & ~(alignment - 1));
}

} // namespace

struct XMLRPC_ValuePool::Block {
    std::atomic<int64_t> live;
};

XMLRPC_ValuePool::~XMLRPC_ValuePool() {
    Retire();
}

void* XMLRPC_ValuePool::Allocate(size_t size, size_t alignment) {
    char* at = AlignedUp(mAt, alignment);
    if (!mBlock || at + size > mEnd) {
        // Values are a few words; nothing larger fits a block.
        if (sizeof(Block) + alignment + size > kBlockSize)
            throw std::bad_alloc();
        Retire();
        void* memory = std::aligned_alloc(kBlockSize, kBlockSize);
        if (!memory)
            throw std::bad_alloc();
        mBlock = new (memory) Block{kAdvance};
        mAt = static_cast<char*>(memory) + sizeof(Block);
        mEnd = static_cast<char*>(memory) + kBlockSize;
        at = AlignedUp(mAt, alignment);
    }
    mAt = at + size;
    ++mMade;
    return at;
}

void XMLRPC_ValuePool::Release(void* value) {
    auto* block = reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(value) & ~(kBlockSize - 1));
    if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        std::free(block);
    }
}

void XMLRPC_ValuePool::Retire() {
    if (!mBlock)
        return;
    if (mBlock->live.fetch_sub(kAdvance - mMade, std::memory_order_acq_rel) == kAdvance - mMade) {
        mBlock->~Block();
        std::free(mBlock);
    }
    mBlock = nullptr;
    mAt = mEnd = nullptr;
    mMade = 0;
}
