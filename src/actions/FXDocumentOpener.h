#pragma once

#include <memory>

class FXAccount;
class FXFax;
class FXObject;
class FXOutgoingFax;

// Opens the document windows the actions lead to: a fax viewer, a composer, the inspector.
// The client installs the one that makes the real windows; without one a request is only
// logged and nothing opens. Called on the UI thread.
class FXDocumentOpener {
public:
    static FXDocumentOpener* Current();
    static void SetCurrent(FXDocumentOpener* opener);

    static void OpenViewer(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax);
    static void OpenComposer(const std::shared_ptr<FXAccount>& account,
                             const std::shared_ptr<FXOutgoingFax>& fax);
    static void OpenInspector(const std::shared_ptr<FXObject>& item);

protected:
    virtual ~FXDocumentOpener() = default;
    virtual void Viewer(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax) = 0;
    virtual void Composer(const std::shared_ptr<FXAccount>& account,
                          const std::shared_ptr<FXOutgoingFax>& fax) = 0;
    virtual void Inspector(const std::shared_ptr<FXObject>& item) = 0;
};
