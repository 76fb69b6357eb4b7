#include "FXAttachmentRenderer.h"

#include "base/FXWorker.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLockReleaser.h"
#include "rpc/FXSessionContext.h"
#include "ui/base/FXWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <mutex>

// What the worker and the UI thread share of one rendering: whichever of the two comes last,
// the worker's end or a cancel, removes the job file of a cancelled rendering.
struct FXAttachmentRenderer::Job {
    std::mutex lock;
    QString jobFile;
    bool ended = false;
    bool cancelled = false;
};

namespace {

// Reserves a free job file name in the folder; the renderer replaces the empty file.
QString ReserveJobFile(const QString& folder, const QString& title) {
    if (folder.isEmpty())
        throw IOException(QStringLiteral("No temporary folder for the job file of %1").arg(title));
    QTemporaryFile reserved(QDir(folder).filePath(title + QStringLiteral("_nvftemp-XXXXXX.nvt")));
    reserved.setAutoRemove(false);
    if (!reserved.open())
        throw IOException(
            QStringLiteral("Cannot create a job file in %1: %2").arg(folder, reserved.errorString()));
    return reserved.fileName();
}

} // namespace

FXAttachmentRenderer::FXAttachmentRenderer(FXWindow* window, platform::FaxRenderer renderer)
    : QObject(window), mWindow(window), mRenderer(std::move(renderer)) {}

FXAttachmentRenderer::~FXAttachmentRenderer() {
    Cancel();
}

void FXAttachmentRenderer::Render(const QString& document, const QString& title, Rendered rendered) {
    auto job = std::make_shared<Job>();
    auto pages = std::make_shared<int>(0);
    const QString folder = FXSessionContext::Current().TempFolder();
    mJob = job;
    mWorker = mWindow->StartWorker(
        [job, pages, document, title, folder, renderer = mRenderer] {
            const QString target = ReserveJobFile(folder, title);
            {
                std::lock_guard guard(job->lock);
                job->jobFile = target;
            }
            try {
                // Drawing and encoding the pages is CPU work on files alone, touching no model
                // object: the program goes on meanwhile.
                const platform::RunLockReleaser released;
                *pages = renderer.Render(document, target);
            } catch (...) {
                QFile::remove(target);
                std::lock_guard guard(job->lock);
                job->ended = true;
                job->jobFile.clear();
                throw;
            }
            std::lock_guard guard(job->lock);
            job->ended = true;
            if (job->cancelled)
                QFile::remove(target);
        },
        [this, job, pages, rendered = std::move(rendered)](std::exception_ptr failure) {
            if (mJob != job)
                return;
            mJob.reset();
            rendered(job->jobFile, *pages, failure);
        });
}

void FXAttachmentRenderer::Cancel() {
    const std::shared_ptr<Job> job = std::exchange(mJob, nullptr);
    if (!job)
        return;
    {
        std::lock_guard guard(job->lock);
        job->cancelled = true;
        // Ended but not yet answered: the answer is dropped, so its file goes here.
        if (job->ended && !job->jobFile.isEmpty())
            QFile::remove(job->jobFile);
    }
    if (mWorker)
        mWorker->Cancel();
}
