/*
 * Builds the drop-down's single level of entries under a root and reports a chosen entry's
 * position to its list box.
 */
#include "UberListboxMenuItem.h"

#include "UberListbox.h"
#include "platform/PlatformExceptions.h"

UberListboxMenuItem::UberListboxMenuItem(UberListbox* list) : mUberListbox(list) {}

void UberListboxMenuItem::AddRow(const QString& text) {
    auto entry = std::make_shared<UberListboxMenuItem>(mUberListbox);
    // Taken before the append, so the first entry gets 0.
    entry->mIndex = Count();
    entry->Text = text;
    mEntries.append(entry);
}

void UberListboxMenuItem::Event_Action() {
    if (!mUberListbox)
        throw NilObjectException(QStringLiteral("The drop-down's list box is gone"));
    mUberListbox->MenuClosing(mIndex);
}
