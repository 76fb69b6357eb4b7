#include "FXFaxQueue.h"

#include "FXFax.h"
#include "base/ExceptionExtensions.h"
#include "model/FXChangeBatch.h"
#include "model/FXChangeHints.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/UiThread.h"

#include <QElapsedTimer>

#include <utility>

void FXFaxQueue::Append(const std::shared_ptr<FXObject>& item) {
    try {
        if (!Accepts(item.get()))
            return;
        auto fax = std::static_pointer_cast<FXFax>(item);
        // Two items of one ID would be listed, updated and removed as one by the queue
        // commands; the fax already listed stays. No yield between this test and the append.
        if (fax->Parent().get() == this)
            return;
        // One lookup finds a listed fax or makes the new fax's entry.
        if (mByID.Insert(fax->ID(), fax.get()))
            return;
        mFaxes.append(fax);
        Listed(*fax);
        FXFolder::Append(item);
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Append"));
    }
}

QList<std::shared_ptr<FXFax>> FXFaxQueue::AppendAll(QList<std::shared_ptr<FXFax>> faxes) {
    try {
        QList<std::shared_ptr<FXFax>> listed;
        mFaxes.reserve(mFaxes.size() + faxes.size());
        mByID.Reserve(mByID.Count() + faxes.size());
        const std::shared_ptr<FXObject> self = shared_from_this();
        qsizetype appended = 0;
        // The faxes of a long list were made on other threads and lie in other caches, their
        // index entries anywhere in the table: each asked for a few faxes ahead.
        constexpr qsizetype kAhead = 8;
        for (qsizetype i = 0; i < faxes.size(); ++i) {
            if (i + 2 * kAhead < faxes.size())
                __builtin_prefetch(faxes[i + 2 * kAhead].get());
            if (i + kAhead < faxes.size() && faxes[i + kAhead])
                mByID.Prefetch(faxes[i + kAhead]->ID());
            // Moved out, not copied: a count of shares changed twice a fax adds up in a long list.
            std::shared_ptr<FXFax>& fax = faxes[i];
            if (!Accepts(fax.get()) || fax->Parent().get() == this)
                continue;
            if (mByID.Insert(fax->ID(), fax.get())) {
                listed.append(std::move(fax));
                continue;
            }
            fax->SetParent(self);
            Listed(*fax);
            mFaxes.append(std::move(fax));
            ++appended;
        }
        if (appended > 0 && !Loading())
            Changed(nullptr, FXChangeHints::AllItemsAdded);
        return listed;
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("AppendAll"));
    }
}

void FXFaxQueue::Remove(const std::shared_ptr<FXObject>& item) {
    try {
        const int index = IndexOf(item.get());
        if (index >= 0)
            Remove(index);
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Remove"));
    }
}

void FXFaxQueue::Remove(int index) {
    try {
        const std::shared_ptr<FXFax> fax = FaxAt(index, "Remove");
        mFaxes.removeAt(index);
        Unindex(fax.get(), fax->ID());
        Unlisted(*fax);
        FXFolder::Remove(fax);
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("Remove"));
    }
}

int FXFaxQueue::IndexOf(const FXObject* item) const {
    return Accepts(item) ? FXFax::IndexIn(mFaxes, item) : -1;
}

std::shared_ptr<FXObject> FXFaxQueue::Item(int index) const {
    return FaxAt(index, "Item");
}

void FXFaxQueue::DeleteAllFaxes() {
    try {
        while (!mFaxes.isEmpty())
            RemoveFromLast([](const FXFax&) { return true; });
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("DeleteAllFaxes"));
    }
}

void FXFaxQueue::RemoveFromLast(const std::function<bool(const FXFax&)>& leaves) {
    try {
        // A slice is about a turn of the UI thread, and holds a batch of removals however busy
        // the machine: its lists close their rows' gaps once for the batch.
        constexpr qint64 kSliceMs = 8;
        constexpr int kLeastPerSlice = 64;
        int index = int(mFaxes.size()) - 1;
        const auto slice = [&] {
            const FXChangeBatch batch;
            QElapsedTimer clock;
            clock.start();
            for (int walked = 0; index >= 0; --index, ++walked) {
                if (walked >= kLeastPerSlice && clock.elapsed() >= kSliceMs)
                    return;
                if (index < mFaxes.size() && leaves(*mFaxes[index]))
                    Remove(index);
            }
        };
        while (index >= 0) {
            // One call to the UI thread for a slice of notices, not one for each.
            if (!platform::UiThread::IsCurrent() && Heard(FXChangeHints::ItemRemoved))
                platform::UiThread::Call(std::cref(slice));
            else
                slice();
            platform::Yield();
        }
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("RemoveFromLast"));
    }
}

std::shared_ptr<FXFax> FXFaxQueue::FaxAt(int index, const char* operation) const {
    try {
        if (index < 0 || index >= mFaxes.size())
            throw OutOfBoundsException(
                QStringLiteral("Index %1 outside 0 to %2").arg(index).arg(mFaxes.size() - 1));
        return mFaxes[index];
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where(operation));
    }
}

std::shared_ptr<FXFax> FXFaxQueue::FaxWithIDIn(FXFaxID id) const {
    FXFax* fax = mByID.Find(id);
    return fax ? std::static_pointer_cast<FXFax>(fax->shared_from_this()) : nullptr;
}

void FXFaxQueue::IDChanged(FXFax* fax, FXFaxID old) {
    Unindex(fax, old);
    FXFax* const listed = mByID.Insert(fax->ID(), fax);
    if (!listed)
        return;
    // Two listed faxes of one ID: the one further to the front is found, as a walk would.
    ++mShadowed[fax->ID()];
    if (IndexOf(fax) < IndexOf(listed))
        mByID.Replace(fax->ID(), fax);
}

void FXFaxQueue::Unindex(FXFax* fax, FXFaxID id) {
    const auto shadowed = mShadowed.find(id);
    if (shadowed == mShadowed.end()) {
        if (mByID.Find(id) == fax)
            mByID.Remove(id);
        return;
    }
    if (--shadowed.value() == 0)
        mShadowed.erase(shadowed);
    if (mByID.Find(id) != fax)
        return;
    mByID.Remove(id);
    // Only while an ID change leaves two faxes of one ID is the queue walked for the other.
    for (const std::shared_ptr<FXFax>& other : mFaxes) {
        if (other.get() != fax && other->ID() == id) {
            mByID.Insert(id, other.get());
            return;
        }
    }
}

QString FXFaxQueue::Where(const char* operation) const {
    return mClassName + QLatin1Char('.') + QLatin1String(operation);
}
