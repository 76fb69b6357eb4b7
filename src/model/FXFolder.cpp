#include "FXFolder.h"

#include "FXChangeHints.h"
#include "base/ExceptionExtensions.h"
#include "platform/PlatformExceptions.h"

void FXFolder::Append(const std::shared_ptr<FXObject>& item) {
    try {
        if (!item)
            throw NilObjectException(QStringLiteral("No item to append"));
        item->SetParent(shared_from_this());
        Changed(item.get(), FXChangeHints::ItemAdded);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXFolder::Remove(const std::shared_ptr<FXObject>& item) {
    try {
        if (!item)
            throw NilObjectException(QStringLiteral("No item to remove"));
        item->SetParent(nullptr);
        Changed(item.get(), FXChangeHints::ItemRemoved);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXFolder::SetName(const QString& name) {
    try {
        // A change of letter case is a rename too: the user sees the name as stored.
        if (name == mName)
            return;
        mName = name;
        Changed(nullptr, FXChangeHints::Name);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
