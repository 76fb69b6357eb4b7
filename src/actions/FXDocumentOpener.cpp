#include "FXDocumentOpener.h"

#include "base/AppServices.h"

namespace {
FXDocumentOpener* gCurrent = nullptr;
}

FXDocumentOpener* FXDocumentOpener::Current() {
    return gCurrent;
}

void FXDocumentOpener::SetCurrent(FXDocumentOpener* opener) {
    gCurrent = opener;
}

void FXDocumentOpener::OpenViewer(const std::shared_ptr<FXAccount>& account,
                                  const std::shared_ptr<FXFax>& fax,
                                  const QList<std::shared_ptr<FXObject>>& objects) {
    if (!gCurrent) {
        AppServices::Log(QStringLiteral("No viewer to open"));
        return;
    }
    gCurrent->Viewer(account, fax, objects);
}

void FXDocumentOpener::OpenComposer(const std::shared_ptr<FXOutgoingFax>& fax) {
    if (!gCurrent) {
        AppServices::Log(QStringLiteral("No composer to open"));
        return;
    }
    gCurrent->Composer(fax);
}

FXComposerTarget*
FXDocumentOpener::OpenNewComposer(const QList<std::shared_ptr<FXAddressBookItem>>& recipients) {
    if (!gCurrent) {
        AppServices::Log(QStringLiteral("No composer to open"));
        return nullptr;
    }
    return gCurrent->NewComposer(recipients);
}

void FXDocumentOpener::OpenInspector() {
    if (!gCurrent) {
        AppServices::Log(QStringLiteral("No inspector to open"));
        return;
    }
    gCurrent->Inspector();
}
