#pragma once

#include "model/addressbook/FXAddressBookHeaders.h"
#include "model/addressbook/FXImportRecord.h"

#include <QList>

#include <functional>
#include <memory>

class FXAccount;
class FXAddressBookItem;
class FXComposerTarget;
class FXContact;
class FXContactGroup;
class FXFax;
class FXObject;
class FXOutgoingFax;
class FXWindow;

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

    // What the column mapping window of a delimited import gives once it closes: the records of
    // the file and, unless the user cancelled, the column of each contact field.
    struct ImportMapping {
        bool Canceled = true;
        FXAddressBookHeaders Map;
        QList<FXImportRecord> Records;
    };
    using ImportMapAnswered = std::function<void(const ImportMapping& mapping)>;
    // The mapping window for the file, shown in front; answered runs once on the UI thread when
    // it closes.
    static void ImportMap(const QString& file, ImportMapAnswered answered);
    // The address book editors: each answers once, on the UI thread, with whether the user
    // cancelled and what the dialog made.
    using ContactAnswered = std::function<void(bool canceled, std::shared_ptr<FXContact> contact)>;
    using GroupAnswered = std::function<void(bool canceled, std::shared_ptr<FXContactGroup> group)>;
    // The new-contact dialog, application-modal: its save check box shown, that box set and
    // locked, the choice of the server address book offered. The contact is local (kind 1),
    // a server entry (kind 2) or, with the box cleared, unattached (kind 4).
    static void NewContact(bool showBox, bool forceSave, bool offerServer, ContactAnswered answered);
    // The new-group dialog modal within the window: a new group named by the user, in no book.
    static void NewGroup(FXWindow* within, GroupAnswered answered);

protected:
    virtual ~FXDocumentOpener() = default;
    virtual void Viewer(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax,
                        const QList<std::shared_ptr<FXObject>>& objects) = 0;
    virtual void Composer(const std::shared_ptr<FXOutgoingFax>& fax) = 0;
    virtual FXComposerTarget* NewComposer(const QList<std::shared_ptr<FXAddressBookItem>>& recipients) = 0;
    virtual void Inspector() = 0;
    // The dialogs, for an opener that shows none of them: logged, answering a cancel at once.
    virtual void ImportMapWindow(const QString& file, ImportMapAnswered answered);
    virtual void NewContactWindow(bool showBox, bool forceSave, bool offerServer, ContactAnswered answered);
    virtual void NewGroupWindow(FXWindow* within, GroupAnswered answered);

private:
    // The installed opener, or one that opens nothing.
    static FXDocumentOpener& Target();
};
