/*
 * Orders localized names by character code in lower case, giving -1, 0 or 1.
 */
#include "FXCountrySorter.h"

int FXCountrySorter::Event_Compare(const Element& a, const Element& b) {
    if (!a || !b)
        throw NilObjectException();
    const int c = QString::compare(a->Name().toLower(), b->Name().toLower());
    return (c > 0) - (c < 0);
}
