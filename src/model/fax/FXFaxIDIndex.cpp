#include "FXFaxIDIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {
constexpr size_t kLeastSlots = 16;
} // namespace

size_t FXFaxIDIndex::Home(double id) const {
    // -0 and 0 are one key; the bits are mixed so that IDs counting up spread over the table.
    uint64_t bits = std::bit_cast<uint64_t>(id == 0 ? 0.0 : id);
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdULL;
    bits ^= bits >> 33;
    return size_t(bits) & (mSlots.size() - 1);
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
