/*
 * Keeps the entries in a vector and writes them in order inside one data element. Methods that
 * take an index pass it through CheckIndex before they touch the vector.
 */
#include "XMLRPC_Array.h"

#include "platform/PlatformExceptions.h"

#include "XMLRPC_Writer.h"

XMLRPC_Array::XMLRPC_Array(int lastIndex) {
    SetItemCount(lastIndex);
}

void XMLRPC_Array::Append(XMLRPC_ValuePtr value) {
    mElements.push_back(std::move(value));
}

void XMLRPC_Array::Insert(int index, XMLRPC_ValuePtr value) {
    // The limit is Count, not UBound: index 3 on three entries inserts behind the last one.
    CheckIndex(index, Count());
    mElements.insert(mElements.begin() + index, std::move(value));
}

XMLRPC_ValuePtr XMLRPC_Array::Item(int index) const {
    CheckIndex(index, UBound());
    return mElements[index];
}

void XMLRPC_Array::SetItem(int index, XMLRPC_ValuePtr value) {
    CheckIndex(index, UBound());
    mElements[index] = std::move(value);
}

void XMLRPC_Array::Remove(int index) {
    CheckIndex(index, UBound());
    mElements.erase(mElements.begin() + index);
}

void XMLRPC_Array::SetItemCount(int lastIndex) {
    // A last index of 4 gives five entries; -1 and anything lower give none.
    mElements.resize(static_cast<size_t>(std::max(lastIndex + 1, 0)));
}

void XMLRPC_Array::CheckIndex(int index, int last) const {
    if (index < 0 || index > last)
        throw OutOfBoundsException(QStringLiteral("Array index %1 outside 0 to %2").arg(index).arg(UBound()));
}

void XMLRPC_Array::WriteXML(XMLRPC_Writer& writer) const {
    writer.StartElement(kElement);
    writer.StartElement("data");
    for (const XMLRPC_ValuePtr& element : mElements) {
        // Raised in the middle of writing, with the array and data elements started and not ended
        // in the writer.
        if (!element)
            throw NilObjectException(QStringLiteral("An array entry holds no value"));
        writer.StartElement("value");
        element->WriteXML(writer);
        writer.EndElement("value");
    }
    writer.EndElement("data");
    writer.EndElement(kElement);
}
