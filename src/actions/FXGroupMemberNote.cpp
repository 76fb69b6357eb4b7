#include "FXGroupMemberNote.h"

#include "base/AppServices.h"
#include "model/addressbook/FXContact.h"
#include "rpc/FXSessionPrompts.h"

bool FXGroupMemberNote::Refuse(const QList<std::shared_ptr<FXContact>>& contacts, const QString& group,
                               FXProgressMonitor* window) {
    for (const std::shared_ptr<FXContact>& contact : contacts) {
        if (contact->Kind() == FXContact::KindLocal)
            continue;
        FXQuestion note;
        note.icon = FXQuestion::Icon::Note;
        const QString name = contact->Value(QStringLiteral("FullName")).toString();
        note.message =
            group.isEmpty()
                ? AppServices::LocalizedString(QStringLiteral("AddressBookNewGroupNotKept"), {name})
                : AppServices::LocalizedString(QStringLiteral("AddressBookDropNotKept"), {name, group});
        note.explanation = AppServices::LocalizedString(QStringLiteral("AddressBookDropNotKeptMessage"));
        note.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
        FXSessionPrompts::AskWithin(note, window, {});
        return true;
    }
    return false;
}
