#pragma once

#include "XMLRPC_Value.h"

#include <vector>

// An ordered, zero-based list of values. An entry may be empty (SetItemCount, or an empty
// value stored); an array with an empty entry cannot be written.
class XMLRPC_Array : public XMLRPC_Value {
public:
    // An array whose last index is lastIndex: -1 gives an empty one.
    explicit XMLRPC_Array(int lastIndex = -1);

    void Append(XMLRPC_ValuePtr value);
    void Insert(int index, XMLRPC_ValuePtr value);
    // Index outside 0 to UBound raises OutOfBoundsException.
    XMLRPC_ValuePtr Item(int index) const;
    void SetItem(int index, XMLRPC_ValuePtr value);
    void Remove(int index);
    // Resizes so that the last index is lastIndex: lastIndex + 1 entries, new ones empty.
    void SetItemCount(int lastIndex);
    int UBound() const { return Count() - 1; }
    int Count() const { return static_cast<int>(mElements.size()); }
    void Reserve(int count) { mElements.reserve(count); }

    void WriteXML(XMLRPC_Writer& writer) const override;
    QString DataType() const override { return QLatin1String(kElement); }

private:
    // The type element's name, for writing and telling the type alike.
    static constexpr char kElement[] = "array";
    void CheckIndex(int index, int last) const;

    std::vector<XMLRPC_ValuePtr> mElements;
};
