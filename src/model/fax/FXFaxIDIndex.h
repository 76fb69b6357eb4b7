#pragma once

#include <QtGlobal>

#include <vector>

class FXFax;

// A queue's faxes by ID. The queue commands look up every row of every list here, when the
// table is cold: a flat table of open addressing reads one cache line a lookup, where QHash
// reads three (its span's offsets, the span, the entry). IDs match as numbers do (0 and -0
// are one ID, NaN is never found).
class FXFaxIDIndex {
public:
    FXFax* Find(double id) const;
    // Lists fax under id unless a fax is listed there already; returns that fax, or nullptr
    // when fax was listed.
    FXFax* Insert(double id, FXFax* fax);
    // Lists fax under id in place of any fax listed there.
    void Replace(double id, FXFax* fax);
    void Remove(double id);
    qsizetype Count() const { return mCount; }

private:
    struct Slot {
        double id = 0;
        FXFax* fax = nullptr; // none: the slot is free
    };
    size_t Home(double id) const;
    size_t Next(size_t slot) const { return (slot + 1) & (mSlots.size() - 1); }
    // The slot that lists id, or the free slot where it would go.
    size_t SlotOf(double id) const;
    void Grow();

    std::vector<Slot> mSlots;
    qsizetype mCount = 0;
};
