#include "FXWindowOpener.h"

#include "FXDocumentRouter.h"
#include "base/AppServices.h"
#include "base/FolderItemExtensions.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXStationeryFile.h"
#include "rpc/FXSessionContext.h"
#include "ui/addressbook/FXNewContactWindow.h"
#include "ui/addressbook/FXNewGroupWindow.h"
#include "ui/import/FXImportMapWindow.h"
#include "windows/composer/FXComposerWindow.h"
#include "windows/inspector/FXInspectorWindow.h"
#include "windows/viewer/FXViewerWindow.h"

#include <QCoreApplication>

#include <memory>

namespace {

// A composer too lives until it is closed and its work has ended.
void ShowComposer(FXComposerWindow* composer) {
    composer->setAttribute(Qt::WA_DeleteOnClose);
    composer->Show();
}

} // namespace

std::unique_ptr<FXWindowOpener>& FXWindowOpener::Installed() {
    static std::unique_ptr<FXWindowOpener> installed;
    return installed;
}

void FXWindowOpener::Install(FXDocumentRouter& router, const FXSessionContext& session,
                             FXComposerMakers makers, FXViewerPrinter::PageSetupSource pageSetup) {
    // One for each application object: a later one (a test's next) opens in its own session.
    Installed() = std::make_unique<FXWindowOpener>(session, std::move(makers), std::move(pageSetup));
    FXWindowOpener* const opener = Installed().get();
    SetCurrent(opener);
    router.Register(FXDocumentKind::FaxImage,
                    [opener](const QString& file) { opener->OpenFileInViewer(file); });
    router.Register(FXDocumentKind::Stationery,
                    [opener](const QString& file) { opener->OpenFileInComposer(file); });
    // The viewers' fetches end while the client can still serve them: after the event loop
    // a worker left running would wait for the UI thread for ever.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        for (FXWindow* window : FXWindow::Windows())
            if (auto* viewer = qobject_cast<FXViewerWindow*>(window)) {
                viewer->Close();
                FXWindow::Delete(viewer);
            }
    });
}

const FXComposerMakers& FXWindowOpener::ComposerMakers() {
    if (!Installed())
        throw NilObjectException(QStringLiteral("No window opener is installed"));
    return Installed()->mComposerMakers;
}

void FXWindowOpener::ShowViewer(FXViewerWindow* viewer) const {
    viewer->SetPageSetupSource(mPageSetup);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->Show();
}

void FXWindowOpener::OpenFileInViewer(const QString& file) {
    auto attachment = std::make_shared<FXAttachment>();
    attachment->SetName(FolderItemExtensions::Title(file));
    attachment->SetRenderedFile(file);
    ShowViewer(new FXViewerWindow(mSession, attachment));
}

void FXWindowOpener::OpenFileInComposer(const QString& file) {
    // The composer works on copies, so that neither its edits nor its close touch the stationery.
    const std::shared_ptr<FXOutgoingFax> fax = FXStationeryFile::Read(file, mSession.TempFolder());
    if (fax)
        ShowComposer(new FXComposerWindow(mSession, fax, mComposerMakers));
}

void FXWindowOpener::Viewer(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax,
                            const QList<std::shared_ptr<FXObject>>& objects) {
    ShowViewer(objects.isEmpty() ? new FXViewerWindow(mSession, fax, account)
                                 : new FXViewerWindow(mSession, objects, fax, account));
}

void FXWindowOpener::Composer(const std::shared_ptr<FXOutgoingFax>& fax) {
    ShowComposer(new FXComposerWindow(mSession, fax, mComposerMakers));
}

FXComposerTarget* FXWindowOpener::NewComposer(const QList<std::shared_ptr<FXAddressBookItem>>& recipients) {
    auto* composer = new FXComposerWindow(mSession, recipients, mComposerMakers);
    ShowComposer(composer);
    return composer;
}

void FXWindowOpener::Inspector() {
    FXInspectorWindow::Instance(mSession)->Show();
}

// The address book editors answer once they close; only OK hands over what they made.
void FXWindowOpener::NewContactWindow(bool showBox, bool forceSave, bool offerServer,
                                      ContactAnswered answered) {
    auto* editor = new FXNewContactWindow(showBox, forceSave, offerServer);
    editor->ShowModalWithin(nullptr, [editor, answered = std::move(answered)](FXSheet::Outcome outcome) {
        const bool accepted = outcome == FXSheet::Outcome::Accepted;
        answered(!accepted, accepted ? editor->Contact() : nullptr);
    });
}

void FXWindowOpener::NewGroupWindow(FXWindow* within, GroupAnswered answered) {
    auto* sheet = new FXNewGroupWindow;
    sheet->ShowModalWithin(within, [sheet, answered = std::move(answered)](FXSheet::Outcome outcome) {
        const bool accepted = outcome == FXSheet::Outcome::Accepted;
        answered(!accepted, accepted ? sheet->Group() : nullptr);
    });
}

// The mapping window reads the file as it is made, so that a file it cannot read fails the
// import at once; only Import hands over a mapping, any other end is a cancel.
void FXWindowOpener::ImportMapWindow(const QString& file, ImportMapAnswered answered) {
    auto* window = new FXImportMapWindow(file);
    window->ShowModalWithin(nullptr, [window, answered = std::move(answered)](FXSheet::Outcome outcome) {
        ImportMapping mapping;
        mapping.Canceled = outcome != FXSheet::Outcome::Accepted;
        if (!mapping.Canceled) {
            mapping.Map = window->Map();
            mapping.Records = window->Records();
        }
        answered(mapping);
    });
}
