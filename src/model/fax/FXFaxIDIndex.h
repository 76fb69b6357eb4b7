#pragma once

#include "FXFaxID.h"

#include <QtGlobal>

#include <vector>

class FXFax;

// A queue's faxes by ID. The queue commands look up every row of every list here, when the
// table is cold: a flat table of open addressing reads one cache line a lookup, where QHash
// reads three (its span's offsets, the span, the entry).
class FXFaxIDIndex {
public:
    FXFax* Find(FXFaxID id) const;
    // Lists fax under id unless a fax is listed there already; returns that fax, or nullptr
    // when fax was listed.
    FXFax* Insert(FXFaxID id, FXFax* fax);
    // Lists fax under id in place of any fax listed there.
    void Replace(FXFaxID id, FXFax* fax);
    void Remove(FXFaxID id);
    // Asks for the place of id in the table ahead of a lookup or an insertion.
    void Prefetch(FXFaxID id) const {
        if (!mSlots.empty())
            __builtin_prefetch(&mSlots[Home(id)]);
    }
    // Room for count IDs without growing on the way.
    void Reserve(qsizetype count);
    qsizetype Count() const { return mCount; }

private:
    struct Slot {
        FXFaxID id;
        FXFax* fax = nullptr; // none: the slot is free
    };
    size_t Home(FXFaxID id) const;
    size_t Next(size_t slot) const { return (slot + 1) & (mSlots.size() - 1); }
    // The slot that lists id, or the free slot where it would go.
    size_t SlotOf(FXFaxID id) const;
    // To size slots, a power of two that holds every listed ID.
    void Grow(size_t size);

    std::vector<Slot> mSlots;
    qsizetype mCount = 0;
};
