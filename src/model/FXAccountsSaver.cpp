#include "FXAccountsSaver.h"

#include "FXAccountsFile.h"
#include "base/AppServices.h"
#include "base/FXWorker.h"

namespace {
constexpr std::chrono::hours kSaveWait{1};
}

FXAccountsSaver::FXAccountsSaver(FXAccountsFile& file) : mFile(file) {}

FXAccountsSaver::~FXAccountsSaver() {
    // Every save asked for is made, however long the keyring takes: a cancel would lose one.
    if (mWorker)
        mWorker->WaitForEnd(kSaveWait);
}

void FXAccountsSaver::Save(const QList<std::shared_ptr<FXAccount>>& accounts) {
    {
        std::lock_guard guard(mMutex);
        mPending.push_back(accounts);
        if (mTaking)
            return;
        mTaking = true;
    }
    // The worker before has found nothing more to do and is ending, if it is not gone.
    mWorker = FXWorker::Start(
        &mWorkers, [this] { RunSaves(); }, FXWorker::Raise);
}

bool FXAccountsSaver::WaitForSaves(std::chrono::milliseconds limit) {
    return !mWorker || mWorker->WaitForEnd(limit);
}

void FXAccountsSaver::RunSaves() {
    for (;;) {
        QList<std::shared_ptr<FXAccount>> accounts;
        {
            std::lock_guard guard(mMutex);
            if (mPending.empty()) {
                mTaking = false;
                return;
            }
            accounts = std::move(mPending.front());
            mPending.pop_front();
        }
        try {
            mFile.Save(accounts);
        } catch (...) {
            AppServices::ReportError(std::current_exception());
        }
    }
}
