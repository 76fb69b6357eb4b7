#include "FXReplyArray.h"

#include "rpc/xmlrpc/XMLRPC_Array.h"

std::vector<std::shared_ptr<XMLRPC_Dictionary>> FXReplyArray::Structs(const XMLRPC_Dictionary& reply,
                                                                      const QString& name) {
    const auto array = reply.Required<XMLRPC_Array>(name);
    std::vector<std::shared_ptr<XMLRPC_Dictionary>> elements;
    elements.reserve(static_cast<size_t>(array->Count()));
    for (int index = 0; index < array->Count(); ++index) {
        const XMLRPC_ValuePtr item = array->Item(index);
        if (!item)
            throw NilObjectException(
                QStringLiteral("Element %1 of \"%2\" holds no value").arg(index).arg(name));
        auto element = std::dynamic_pointer_cast<XMLRPC_Dictionary>(item);
        if (!element)
            throw IllegalCastException(
                QStringLiteral("Element %1 of \"%2\" is a %3").arg(index).arg(name, item->DataType()));
        elements.push_back(std::move(element));
    }
    return elements;
}
