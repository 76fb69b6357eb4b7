#include "FXFaxQueue.h"

#include "FXFax.h"
#include "base/ExceptionExtensions.h"
#include "model/FXChangeBatch.h"
#include "model/FXChangeHints.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/UiThread.h"

#include <QElapsedTimer>

#include <algorithm>
#include <exception>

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
        constexpr qint64 kSliceNs = 8'000'000;
        // Each chunk moves the faxes after it once: where the notices are quick, the chunks
        // grow, up to this.
        constexpr int kMostPerChunk = 16 * kRemovalChunk;
        int chunk = kRemovalChunk;
        int index = int(mFaxes.size()) - 1;
        // The faxes that left, so that they end on the calling thread, as when each left on its
        // own: not on the UI thread, between its turns.
        QList<std::shared_ptr<FXFax>> left;
        const auto slice = [&] {
            const FXChangeBatch batch;
            QElapsedTimer clock;
            clock.start();
            do {
                index = std::min(index, int(mFaxes.size()) - 1);
                const qint64 start = clock.nsecsElapsed();
                RemoveChunk(std::max(0, index - chunk + 1), index, leaves, left);
                index -= chunk;
                if (clock.nsecsElapsed() - start < kSliceNs / 8)
                    chunk = std::min(2 * chunk, kMostPerChunk);
            } while (index >= 0 && clock.nsecsElapsed() < kSliceNs);
        };
        while (index >= 0) {
            // One call to the UI thread for a slice of notices, not one for each.
            if (!platform::UiThread::IsCurrent() && Heard(FXChangeHints::ItemRemoved))
                platform::UiThread::Call(std::cref(slice));
            else
                slice();
            platform::Yield();
            while (!left.isEmpty()) {
                left.resize(std::max<qsizetype>(0, left.size() - kRemovalChunk));
                platform::Yield();
            }
        }
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("RemoveFromLast"));
    }
}

void FXFaxQueue::RemoveChunk(int first, int last, const std::function<bool(const FXFax&)>& leaves,
                             QList<std::shared_ptr<FXFax>>& left) {
    // The faxes after the chunk move up once for all that leave it, not once for each.
    QList<std::shared_ptr<FXFax>> leaving;
    int kept = first;
    for (int index = first; index <= last; ++index) {
        std::shared_ptr<FXFax>& fax = mFaxes[index];
        if (leaves(*fax))
            leaving.append(std::move(fax));
        else
            std::swap(mFaxes[kept++], fax);
    }
    mFaxes.erase(mFaxes.begin() + kept, mFaxes.begin() + last + 1);
    for (const std::shared_ptr<FXFax>& fax : leaving) {
        Unindex(fax.get(), fax->ID());
        Unlisted(*fax);
    }
    // Each announced last first, out of the list and without its parent, as one by one; a
    // failing notice leaves none of the others unannounced, and the first failure is raised.
    std::exception_ptr failure;
    for (auto fax = leaving.crbegin(); fax != leaving.crend(); ++fax) {
        try {
            FXFolder::Remove(*fax);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    left.append(leaving);
    if (failure)
        std::rethrow_exception(failure);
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
