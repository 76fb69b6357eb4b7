#include "FXClaimedFaxNote.h"

#include "base/AppServices.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXSessionPrompts.h"

bool FXClaimedFaxNote::Refuse(const QList<std::shared_ptr<FXObject>>& items, FXProgressMonitor* window) {
    for (const std::shared_ptr<FXObject>& item : items) {
        const auto* fax = dynamic_cast<const FXOutgoingFax*>(item.get());
        if (!fax || !fax->Claimed())
            continue;
        FXQuestion note;
        note.icon = FXQuestion::Icon::Note;
        note.message = AppServices::LocalizedString(QStringLiteral("SendFaxBeingSent"), {fax->Subject()});
        note.explanation = AppServices::LocalizedString(QStringLiteral("SendFaxBeingSentMessage"));
        note.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
        FXSessionPrompts::AskWithin(note, window, {});
        return true;
    }
    return false;
}
