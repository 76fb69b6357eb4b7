#include "FXDocumentOpener.h"

#include "base/AppServices.h"

namespace {
// Not owned: whoever installs an opener keeps it alive and resets this to null before destroying
// it.
FXDocumentOpener* gCurrent = nullptr;

// Stands in while no opener is installed: every request is only logged.
class NoWindows : public FXDocumentOpener {
protected:
    void Viewer(const std::shared_ptr<FXAccount>&, const std::shared_ptr<FXFax>&,
                const QList<std::shared_ptr<FXObject>>&) override {
        AppServices::Log(QStringLiteral("No viewer to open"));
    }
    void Composer(const std::shared_ptr<FXOutgoingFax>&) override {
        AppServices::Log(QStringLiteral("No composer to open"));
    }
    FXComposerTarget* NewComposer(const QList<std::shared_ptr<FXAddressBookItem>>&) override {
        AppServices::Log(QStringLiteral("No composer to open"));
        return nullptr;
    }
    void Inspector() override { AppServices::Log(QStringLiteral("No inspector to open")); }
};
} // namespace

FXDocumentOpener* FXDocumentOpener::Current() {
    return gCurrent;
}

void FXDocumentOpener::SetCurrent(FXDocumentOpener* opener) {
    gCurrent = opener;
}

FXDocumentOpener& FXDocumentOpener::Target() {
    // Built on the first call and kept until the program exits, so the reference returned stays
    // valid for the caller.
    static NoWindows none;
    return gCurrent ? *gCurrent : none;
}

void FXDocumentOpener::OpenViewer(const std::shared_ptr<FXAccount>& account,
                                  const std::shared_ptr<FXFax>& fax,
                                  const QList<std::shared_ptr<FXObject>>& objects) {
    Target().Viewer(account, fax, objects);
}

void FXDocumentOpener::OpenComposer(const std::shared_ptr<FXOutgoingFax>& fax) {
    Target().Composer(fax);
}

FXComposerTarget*
FXDocumentOpener::OpenNewComposer(const QList<std::shared_ptr<FXAddressBookItem>>& recipients) {
    return Target().NewComposer(recipients);
}

void FXDocumentOpener::OpenInspector() {
    Target().Inspector();
}

void FXDocumentOpener::ImportMap(const QString& file, ImportMapAnswered answered) {
    Target().ImportMapWindow(file, std::move(answered));
}

void FXDocumentOpener::NewContact(bool showBox, bool forceSave, bool offerServer, ContactAnswered answered) {
    Target().NewContactWindow(showBox, forceSave, offerServer, std::move(answered));
}

void FXDocumentOpener::NewGroup(FXWindow* within, GroupAnswered answered) {
    Target().NewGroupWindow(within, std::move(answered));
}

void FXDocumentOpener::ImportMapWindow(const QString& file, ImportMapAnswered answered) {
    AppServices::Log(QStringLiteral("No import map window to open"), file);
    // A default mapping has Canceled set and no records, so the caller sees the same answer as
    // when the user cancels.
    answered(ImportMapping());
}

void FXDocumentOpener::NewContactWindow(bool showBox, bool forceSave, bool offerServer,
                                        ContactAnswered answered) {
    AppServices::Log(QStringLiteral("No new-contact window to open"),
                     QStringLiteral("showBox=%1, forceSave=%2, offerServer=%3")
                         .arg(showBox ? 1 : 0)
                         .arg(forceSave ? 1 : 0)
                         .arg(offerServer ? 1 : 0));
    // The answer arrives before this call returns, so a caller has to be ready for it by then; the
    // contact is null.
    answered(true, nullptr);
}

void FXDocumentOpener::NewGroupWindow(FXWindow*, GroupAnswered answered) {
    AppServices::Log(QStringLiteral("No new-group window to open"));
    answered(true, nullptr);
}
