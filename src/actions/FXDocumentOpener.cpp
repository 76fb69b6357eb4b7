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

void FXDocumentOpener::ImportMap(const QString& file, ImportMapAnswered answered) {
    if (!gCurrent) {
        AppServices::Log(QStringLiteral("No import map window to open"));
        answered(ImportMapping());
        return;
    }
    gCurrent->ImportMapWindow(file, std::move(answered));
}

void FXDocumentOpener::NewContact(bool showBox, bool forceSave, bool offerServer, ContactAnswered answered) {
    if (!gCurrent) {
        AppServices::Log(QStringLiteral("No new-contact dialog to open"));
        answered(true, nullptr);
        return;
    }
    gCurrent->NewContactWindow(showBox, forceSave, offerServer, std::move(answered));
}

void FXDocumentOpener::NewGroup(FXWindow* within, GroupAnswered answered) {
    if (!gCurrent) {
        AppServices::Log(QStringLiteral("No new-group dialog to open"));
        answered(true, nullptr);
        return;
    }
    gCurrent->NewGroupWindow(within, std::move(answered));
}
