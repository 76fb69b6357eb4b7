/*
 * Finds a composer for one file and hands the file over. DoWork tries the composer given at
 * construction, then the frontmost one that is free, then a new one, and throws when all three
 * give none.
 */
#include "FXAttachToComposerThread.h"

#include "FXComposerTarget.h"
#include "FXDocumentOpener.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "platform/DebugLog.h"
#include "platform/PlatformExceptions.h"
#include "ui/base/FXWindow.h"

#include <QFileInfo>

namespace {

// The last activated of the visible composers; one sending its fax closes once it went, and
// would take the document with it.
FXComposerTarget* FrontComposer() {
    for (FXWindow* window : FXWindow::Windows()) {
        if (auto* composer = dynamic_cast<FXComposerTarget*>(window);
            composer && window->isVisible() && !composer->Sending())
            return composer;
    }
    return nullptr;
}

} // namespace

FXAttachToComposerThread::FXAttachToComposerThread(QString file, FXWindow* composer)
    : mFile(std::move(file)), mComposer(composer) {}

void FXAttachToComposerThread::Run() {
    platform::DebugLog::Write(QStringLiteral("FXAttachToComposerThread.Run"));
    DoWork();
}

void FXAttachToComposerThread::DoWork() {
    try {
        // The QPointer turns null once the window is destroyed, and Closed covers one that still
        // exists. A window that is no composer casts to null and leads to the fallback as well.
        FXComposerTarget* target =
            mComposer && !mComposer->Closed() ? dynamic_cast<FXComposerTarget*>(mComposer.data()) : nullptr;
        if (!target)
            target = FrontComposer();
        if (!target)
            target = FXDocumentOpener::OpenNewComposer();
        if (!target)
            throw NilObjectException(QStringLiteral("No composer to attach the document to"));
        // The absolute path is for the log; Attach gets the path as it was given.
        AppServices::Log(QStringLiteral("Attacher, filepath=") + QFileInfo(mFile).absoluteFilePath());
        platform::DebugLog::Write(QStringLiteral("  attaching the file"));
        target->Attach(mFile);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXAttachToComposerThread.Run"));
    }
}
