#include "FXFaxIDIndex.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr size_t kLeastSlots = 16;
// IDs in a block of neighbouring slots; a power of two, at most kLeastSlots.
constexpr uint64_t kBlock = 16;
} // namespace

size_t FXFaxIDIndex::Home(FXFaxID id) const {
    // Neighbouring IDs stay together: the IDs of a block of kBlock share neighbouring slots, so
    // that a list in ID order reads the table in order instead of one cold line a row, and only
    // the blocks spread over the table.
    const uint64_t key = id.Value();
    uint64_t block = key / kBlock;
    block ^= block >> 33;
    block *= 0xff51afd7ed558ccdULL;
    block ^= block >> 33;
    return size_t(block * kBlock + key % kBlock) & (mSlots.size() - 1);
}

size_t FXFaxIDIndex::SlotOf(FXFaxID id) const {
    size_t slot = Home(id);
    while (mSlots[slot].fax && mSlots[slot].id != id)
        slot = Next(slot);
    return slot;
}

FXFax* FXFaxIDIndex::Find(FXFaxID id) const {
    if (mCount == 0)
        return nullptr;
    return mSlots[SlotOf(id)].fax;
}

FXFax* FXFaxIDIndex::Insert(FXFaxID id, FXFax* fax) {
    // At most half the slots are taken, which keeps the runs of taken slots short.
    if (size_t(mCount + 1) * 2 > mSlots.size())
        Grow(std::max(kLeastSlots, mSlots.size() * 2));
    Slot& slot = mSlots[SlotOf(id)];
    if (slot.fax)
        return slot.fax;
    slot = Slot{id, fax};
    ++mCount;
    return nullptr;
}

void FXFaxIDIndex::Replace(FXFaxID id, FXFax* fax) {
    if (FXFax* listed = Insert(id, fax); listed)
        mSlots[SlotOf(id)].fax = fax;
}

void FXFaxIDIndex::Remove(FXFaxID id) {
    if (!Find(id))
        return;
    size_t hole = SlotOf(id);
    mSlots[hole] = Slot{};
    --mCount;
    // Later slots of the run move back into the hole when their home lies at or before it,
    // so that every listed ID stays reachable from its home without gaps.
    for (size_t slot = Next(hole); mSlots[slot].fax; slot = Next(slot)) {
        const size_t home = Home(mSlots[slot].id);
        const bool reachable = hole <= slot ? (home > hole && home <= slot) : (home > hole || home <= slot);
        if (reachable)
            continue;
        mSlots[hole] = mSlots[slot];
        mSlots[slot] = Slot{};
        hole = slot;
    }
}

void FXFaxIDIndex::Reserve(qsizetype count) {
    size_t size = std::max(kLeastSlots, mSlots.size());
    while (size_t(count) * 2 > size)
        size *= 2;
    if (size > mSlots.size())
        Grow(size);
}

void FXFaxIDIndex::Grow(size_t size) {
    std::vector<Slot> old(size);
    old.swap(mSlots);
    for (const Slot& slot : old) {
        if (slot.fax)
            mSlots[SlotOf(slot.id)] = slot;
    }
}
