#pragma once

#include <QList>

#include <memory>

class FXAccount;
class FXAddressBookItem;
class FXComposerTarget;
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

    // A new viewer on the fax of the account, shown in front; it pages through the faxes among
    // objects (none: the fax alone).
    static void OpenViewer(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax,
                           const QList<std::shared_ptr<FXObject>>& objects = {});
    // A new composer on the fax, shown in front.
    static void OpenComposer(const std::shared_ptr<FXOutgoingFax>& fax);
    // A new composer on a new fax with the items as its first recipients, shown in front; none
    // when nothing opens composers.
    static FXComposerTarget*
    OpenNewComposer(const QList<std::shared_ptr<FXAddressBookItem>>& recipients = {});
    // The one inspector, shown in front; it follows the selection by itself.
    static void OpenInspector();

protected:
    virtual ~FXDocumentOpener() = default;
    virtual void Viewer(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax,
                        const QList<std::shared_ptr<FXObject>>& objects) = 0;
    virtual void Composer(const std::shared_ptr<FXOutgoingFax>& fax) = 0;
    virtual FXComposerTarget* NewComposer(const QList<std::shared_ptr<FXAddressBookItem>>& recipients) = 0;
    virtual void Inspector() = 0;
};
