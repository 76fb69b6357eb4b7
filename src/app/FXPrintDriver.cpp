#include "FXPrintDriver.h"

#include "actions/FXAttachToComposerThread.h"
#include "base/AppServices.h"
#include "base/FolderItemExtensions.h"

#include <QFileInfo>

void FXPrintDriver::FileReceived(const QString& file) {
    const QString path = QFileInfo(file).absoluteFilePath();
    if (!FolderItemExtensions::IsNVT(file)) {
        AppServices::Log(QStringLiteral("FXPrintDriver.FileReceived( not NVT ), filepath=") + path);
        return;
    }
    AppServices::Log(QStringLiteral("FXPrintDriver.FileReceived, filepath=") + path);
    FXAttachToComposerThread(file).DoWork();
}
