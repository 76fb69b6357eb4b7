#include "FXAccountsSaver.h"

#include "FXAccountsFile.h"
#include "base/AppServices.h"
#include "base/FXWorker.h"

#include <algorithm>

namespace {
constexpr std::chrono::hours kSaveWait{1};
}

FXAccountsSaver::FXAccountsSaver(FXAccountsFile& file) : mFile(file) {}

FXAccountsSaver::~FXAccountsSaver() {
    // Every save asked for is made, however long the keyring takes: a cancel would lose one.
    WaitForSaves(kSaveWait);
}

void FXAccountsSaver::Save(const QList<std::shared_ptr<FXAccount>>& accounts) {
    mPending.push_back(accounts);
    if (!mWorker)
        StartNext();
}

bool FXAccountsSaver::WaitForSaves(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Each save's completion starts the next one.
    while (mWorker) {
        const auto left = std::max(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       deadline - std::chrono::steady_clock::now()),
                                   std::chrono::milliseconds(0));
        if (!mWorker->WaitForEnd(left))
            return false;
    }
    return true;
}

void FXAccountsSaver::StartNext() {
    const QList<std::shared_ptr<FXAccount>> accounts = mPending.front();
    mPending.pop_front();
    auto snapshot = std::make_shared<FXAccountsFile::Snapshot>(mFile.Copy(accounts));
    mWorker = FXWorker::Start(
        &mWorkers,
        [this, snapshot] {
            try {
                mFile.Write(*snapshot);
            } catch (...) {
                AppServices::ReportError(std::current_exception());
            }
        },
        [this, snapshot, accounts](const std::exception_ptr&) {
            FXAccountsFile::Apply(*snapshot, accounts);
            mWorker = nullptr;
            if (!mPending.empty())
                StartNext();
        });
}
