#pragma once

#include "FXCountry.h"
#include "model/ArraySorter.h"

// Orders countries by their name in the interface language, letter case ignored.
class FXCountrySorter : public ArraySorter<const FXCountry> {
public:
    // A missing country raises NilObjectException.
    int Event_Compare(const Element& a, const Element& b) override;
};
