#pragma once

#include "FXReportGenerator.h"
#include "model/ArraySorter.h"
#include "model/FXObject.h"

#include <typeinfo>

// Orders the faxes of a report by one column through the generator's comparison for Fax, the
// report's kind of fax, reversed for a descending order. Any other item raises
// IllegalCastException, a missing one or a missing generator NilObjectException, at the first
// comparison that meets it.
template <class Fax> class FXReportFaxSorter : public ArraySorter<FXObject> {
public:
    FXReportFaxSorter(FXReportGenerator* generator, int column, bool ascending)
        : mAscending(ascending), mColumn(column), mGenerator(generator) {}

    int Event_Compare(const Element& a, const Element& b) override {
        if (!mGenerator)
            throw NilObjectException(QStringLiteral("No report generator"));
        const Fax* first = Cast(a.get());
        const Fax* second = Cast(b.get());
        if (!first || !second)
            throw NilObjectException(QStringLiteral("No fax in the report"));
        const int result = mGenerator->Compare(*first, *second, mColumn);
        return mAscending ? result : -result;
    }

private:
    // None passes as none.
    static const Fax* Cast(const FXObject* item) {
        if (!item)
            return nullptr;
        // The exact class is the rule, and its test much cheaper than a search of the bases.
        if (typeid(*item) == typeid(Fax))
            return static_cast<const Fax*>(item);
        const Fax* fax = dynamic_cast<const Fax*>(item);
        if (!fax)
            throw IllegalCastException(QStringLiteral("A report item of another kind"));
        return fax;
    }

    bool mAscending;
    int mColumn;
    FXReportGenerator* mGenerator;
};
