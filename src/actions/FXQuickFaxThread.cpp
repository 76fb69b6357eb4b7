#include "FXQuickFaxThread.h"

#include "FXAttachToComposerThread.h"
#include "FXComposerTarget.h"
#include "FXDocumentOpener.h"
#include "base/ExceptionExtensions.h"
#include "platform/PlatformExceptions.h"
#include "ui/base/FXWindow.h"

#include <QDir>
#include <QFile>

FXQuickFaxThread::FXQuickFaxThread(QStringList files, QString userDataFolder)
    : mFiles(std::move(files)), mUserDataFolder(std::move(userDataFolder)) {}

void FXQuickFaxThread::Run() {
    try {
        QFile::remove(QDir(mUserDataFolder).filePath(QStringLiteral("~QuickFax")));
        FXComposerTarget* composer = FXDocumentOpener::OpenNewComposer();
        if (!composer)
            throw NilObjectException(QStringLiteral("No composer for the quick fax"));
        // Named, not searched for: a composer activated before this new one comes forward
        // would otherwise take the documents into another fax.
        auto* window = dynamic_cast<FXWindow*>(composer);
        for (const QString& file : std::as_const(mFiles))
            FXAttachToComposerThread(file, window).Run();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXQuickFaxThread.Run"));
    }
}
