#include "FXFaxQueue.h"

#include "FXFax.h"
#include "base/ExceptionExtensions.h"
#include "base/PlatformExceptions.h"
#include "platform/RunLock.h"

#include <algorithm>

void FXFaxQueue::Append(const std::shared_ptr<FXObject>& item) {
    try {
        if (!Accepts(item.get()))
            return;
        auto fax = std::static_pointer_cast<FXFax>(item);
        // Two items of one ID would be listed, updated and removed as one by the queue
        // commands; the fax already listed stays. No yield between this test and the append.
        const bool listed =
            std::any_of(mFaxes.cbegin(), mFaxes.cend(), [&fax](const std::shared_ptr<FXFax>& other) {
                return other == fax || other->ID() == fax->ID();
            });
        if (listed)
            return;
        mFaxes.append(fax);
        FXFolder::Append(item);
    } catch (...) {
        ExceptionExtensions::Cascade(Where("Append"));
    }
}

void FXFaxQueue::Remove(const std::shared_ptr<FXObject>& item) {
    try {
        const int index = IndexOf(item.get());
        if (index >= 0)
            Remove(index);
    } catch (...) {
        ExceptionExtensions::Cascade(Where("Remove"));
    }
}

void FXFaxQueue::Remove(int index) {
    try {
        const std::shared_ptr<FXFax> fax = FaxAt(index, "Remove");
        mFaxes.removeAt(index);
        FXFolder::Remove(fax);
    } catch (...) {
        ExceptionExtensions::Cascade(Where("Remove"));
    }
}

int FXFaxQueue::IndexOf(const FXObject* item) const {
    if (!Accepts(item))
        return -1;
    for (int i = 0; i < mFaxes.size(); ++i) {
        if (mFaxes[i].get() == item)
            return i;
    }
    return -1;
}

std::shared_ptr<FXObject> FXFaxQueue::Item(int index) const {
    return FaxAt(index, "Item");
}

void FXFaxQueue::DeleteAllFaxes() {
    try {
        while (!mFaxes.isEmpty()) {
            Remove(int(mFaxes.size()) - 1);
            platform::Yield();
        }
    } catch (...) {
        ExceptionExtensions::Cascade(Where("DeleteAllFaxes"));
    }
}

std::shared_ptr<FXFax> FXFaxQueue::FaxAt(int index, const char* operation) const {
    try {
        if (index < 0 || index >= mFaxes.size())
            throw OutOfBoundsException(
                QStringLiteral("Index %1 outside 0 to %2").arg(index).arg(mFaxes.size() - 1));
        return mFaxes[index];
    } catch (...) {
        ExceptionExtensions::Cascade(Where(operation));
    }
}

std::shared_ptr<FXFax> FXFaxQueue::FaxWithIDIn(double id) const {
    // A snapshot: another thread may change the list while this one yields.
    const QList<std::shared_ptr<FXFax>> faxes = mFaxes;
    for (const std::shared_ptr<FXFax>& fax : faxes) {
        if (fax->ID() == id)
            return fax;
        platform::Yield();
    }
    return nullptr;
}

QString FXFaxQueue::Where(const char* operation) const {
    return mClassName + QLatin1Char('.') + QLatin1String(operation);
}
