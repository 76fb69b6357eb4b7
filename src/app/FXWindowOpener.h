#pragma once

#include "actions/FXDocumentOpener.h"
#include "windows/composer/FXComposerMakers.h"
#include "windows/viewer/FXViewerPrinter.h"

#include <QString>

#include <memory>
#include <utility>

class FXDocumentRouter;
class FXSessionContext;
class FXViewerWindow;

// Opens the client's real document windows for the actions: each fax in a new viewer or
// composer, and the one inspector.
class FXWindowOpener : public FXDocumentOpener {
public:
    // Makes an opener for the session current, in place of the one before, and has the router
    // open fax files in viewers and stationery in composers; every composer it makes gets the
    // makers, every viewer the page setup.
    static void Install(FXDocumentRouter& router, const FXSessionContext& session, FXComposerMakers makers,
                        FXViewerPrinter::PageSetupSource pageSetup);
    // The makers the installed opener hands its composers, for the composers made elsewhere.
    static const FXComposerMakers& ComposerMakers();

    // The windows it opens work in the session, which must outlive the opener; its viewers
    // print with the page setup.
    FXWindowOpener(const FXSessionContext& session, FXComposerMakers makers,
                   FXViewerPrinter::PageSetupSource pageSetup)
        : mSession(session), mComposerMakers(std::move(makers)), mPageSetup(std::move(pageSetup)) {}

    // A new viewer on the fax file, named after the file; every call makes a new one.
    void OpenFileInViewer(const QString& file);
    // A new composer on a copy of the stationery's fax; nothing when the file holds none.
    void OpenFileInComposer(const QString& file);

protected:
    void Viewer(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax,
                const QList<std::shared_ptr<FXObject>>& objects) override;
    void Composer(const std::shared_ptr<FXOutgoingFax>& fax) override;
    FXComposerTarget* NewComposer(const QList<std::shared_ptr<FXAddressBookItem>>& recipients) override;
    void Inspector() override;
    // The address book editors.
    void NewContactWindow(bool showBox, bool forceSave, bool offerServer, ContactAnswered answered) override;
    void NewGroupWindow(FXWindow* within, GroupAnswered answered) override;
    // The column mapping of a delimited import, application-modal.
    void ImportMapWindow(const QString& file, ImportMapAnswered answered) override;

private:
    static std::unique_ptr<FXWindowOpener>& Installed();
    // Shows the viewer, which lives until it is closed, and then until its fetch has ended.
    void ShowViewer(FXViewerWindow* viewer) const;

    const FXSessionContext& mSession;
    FXComposerMakers mComposerMakers;
    FXViewerPrinter::PageSetupSource mPageSetup;
};
