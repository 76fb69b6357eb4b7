#include "FXInspectorGroupPane.h"

#include "base/AppServices.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContactGroup.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/addressbook/FXNewGroupWindow.h"

#include <QLineEdit>

void FXInspectorGroupPane::SetGroup(const std::shared_ptr<FXContactGroup>& group) {
    mGroup = group;
    Show();
    Control<QLineEdit>("GroupNameField")->setText(group->Name());
}

bool FXInspectorGroupPane::ApplyGroupChanges(bool warnDuplicate) {
    const QString name = Control<QLineEdit>("GroupNameField")->text();
    // The book file keeps no group without a name: it would be gone at the next reading.
    if (name.isEmpty()) {
        mApply.CautionRefusal(AppServices::LocalizedString(QStringLiteral("InspectorGroupNameEmpty")));
        return false;
    }
    const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook();
    const std::shared_ptr<FXContactGroup> found = book ? book->Group(name) : nullptr;
    if (found && found != mGroup) {
        if (warnDuplicate) {
            // Target changes wait until the note is read.
            Steps().Hold();
            FXSessionPrompts::AskWithin(FXNewGroupWindow::TakenNameNote(name), &Window(),
                                        [this](FXQuestion::Answer) { Steps().Release(); });
        }
        return false;
    }
    mGroup->SetName(name);
    // On disk at once: a crash before the quit's save would lose the rename.
    if (book)
        book->Save();
    return true;
}
