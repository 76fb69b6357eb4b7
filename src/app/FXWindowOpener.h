#pragma once

#include "actions/FXDocumentOpener.h"

#include <QString>

class FXDocumentRouter;

// Opens the client's real document windows for the actions: each fax in a new viewer. The
// composer and the inspector are only logged until they have windows.
class FXWindowOpener : public FXDocumentOpener {
public:
    // Makes the one opener current and has the router open fax files in viewers.
    static void Install(FXDocumentRouter& router);
    // A new viewer on the fax file, named after the file; every call makes a new one.
    static void OpenFileInViewer(const QString& file);

protected:
    void Viewer(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax,
                const QList<std::shared_ptr<FXObject>>& objects) override;
    void Composer(const std::shared_ptr<FXOutgoingFax>& fax) override;
    void Inspector() override;
};
