#include "FXFaxIDIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {
constexpr size_t kLeastSlots = 16;
// Whole IDs in a block of neighbouring slots; a power of two, at most kLeastSlots.
constexpr uint64_t kBlock = 16;
// Doubles below this are whole numbers exactly when their conversion to an integer gives them back.
constexpr double kLargestWhole = 9.0e15;
} // namespace

size_t FXFaxIDIndex::Home(double id) const {
    // Whole IDs, the usual kind, keep neighbours together: the IDs of a block of kBlock share
    // neighbouring slots, so that a list in ID order reads the table in order instead of one
    // cold line a row, and only the blocks spread over the table. Other IDs spread by their
    // bits. -0 and 0 are one key.
    const bool whole = id > -kLargestWhole && id < kLargestWhole && double(int64_t(id)) == id;
    const uint64_t key = whole ? uint64_t(int64_t(id)) : std::bit_cast<uint64_t>(id);
    uint64_t block = whole ? key / kBlock : key;
    block ^= block >> 33;
    block *= 0xff51afd7ed558ccdULL;
    block ^= block >> 33;
    const uint64_t place = whole ? block * kBlock + key % kBlock : block;
    return size_t(place) & (mSlots.size() - 1);
}

size_t FXFaxIDIndex::SlotOf(double id) const {
    size_t slot = Home(id);
    while (mSlots[slot].fax && mSlots[slot].id != id)
        slot = Next(slot);
    return slot;
}

FXFax* FXFaxIDIndex::Find(double id) const {
    if (mCount == 0 || std::isnan(id))
        return nullptr;
    return mSlots[SlotOf(id)].fax;
}

FXFax* FXFaxIDIndex::Insert(double id, FXFax* fax) {
    // A NaN ID equals no other, not even itself: such a fax is never found, so it is not kept.
    if (std::isnan(id))
        return nullptr;
    // At most half the slots are taken, which keeps the runs of taken slots short.
    if (size_t(mCount + 1) * 2 > mSlots.size())
        Grow();
    Slot& slot = mSlots[SlotOf(id)];
    if (slot.fax)
        return slot.fax;
    slot = Slot{id, fax};
    ++mCount;
    return nullptr;
}

void FXFaxIDIndex::Replace(double id, FXFax* fax) {
    if (FXFax* listed = Insert(id, fax); listed)
        mSlots[SlotOf(id)].fax = fax;
}

void FXFaxIDIndex::Remove(double id) {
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

void FXFaxIDIndex::Grow() {
    std::vector<Slot> old(std::max(kLeastSlots, mSlots.size() * 2));
    old.swap(mSlots);
    for (const Slot& slot : old) {
        if (slot.fax)
            mSlots[SlotOf(slot.id)] = slot;
    }
}
