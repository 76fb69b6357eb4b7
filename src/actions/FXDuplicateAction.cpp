/*
 * Copies the selected contacts and groups into the local address book, giving each copy a numbered
 * name, and saves the book once after the loop. Event_Perform clones and files the items, while
 * NewName builds each name from the base and number that EndIndex splits off. Contacts of the
 * server or unattached kind are logged and passed over.
 */
#include "FXDuplicateAction.h"

#include "FXBrowserTarget.h"
#include "FXComposerTarget.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"

#include <limits>

namespace {

const QString kFullName = QStringLiteral("FullName");

} // namespace

bool FXDuplicateAction::Event_ShouldEnable() {
    return !AddressBookSelection().isEmpty();
}

void FXDuplicateAction::Event_Perform() {
    try {
        const QList<std::shared_ptr<FXObject>> items = AddressBookSelection();
        if (items.isEmpty())
            return;
        // Fetched only once there is something to copy, so an empty selection ends quietly even
        // without a book.
        const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook();
        if (!book)
            throw NilObjectException(QStringLiteral("No address book to keep the copies in"));
        for (const std::shared_ptr<FXObject>& item : items) {
            if (const auto contact = std::dynamic_pointer_cast<FXContact>(item)) {
                if (contact->Kind() == FXContact::KindServer ||
                    contact->Kind() == FXContact::KindUnattached) {
                    AppServices::Log(
                        QStringLiteral("Duplicate: no copy of %1, which is in no local address book")
                            .arg(contact->Value(kFullName).toString()));
                } else {
                    const std::shared_ptr<FXContact> copy = contact->Clone();
                    // A copy of a system contact would live in memory only: it joins the local contacts,
                    // which reach the file.
                    copy->SetKind(FXContact::KindLocal);
                    copy->SetValue(kFullName, NewName(copy->Value(kFullName).toString()));
                    book->Append(copy);
                }
            } else if (const auto group = std::dynamic_pointer_cast<FXContactGroup>(item)) {
                const std::shared_ptr<FXContactGroup> copy = group->Clone();
                copy->SetName(NewName(copy->Name()));
                book->Append(copy);
            }
            platform::Yield();
        }
        // On disk at once, as after New Contact: a crash before the quit's save would lose them.
        book->Save();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXDuplicateAction.Perform"));
    }
}

// A name without a usable number counts as number 1, so its first copy gets 2. "Acme 007" gives
// "Acme 8", since the leading zeros are not kept.
QString FXDuplicateAction::NewName(const QString& name) {
    QString base;
    const int number = EndIndex(name, base);
    return base + QLatin1Char(' ') + QString::number(number + 1);
}

int FXDuplicateAction::EndIndex(const QString& name, QString& base) {
    // The early returns below rely on this: they leave the whole name as the base.
    base = name;
    qsizetype space = name.size() - 1;
    // Walks back from the end over digits until a space. "Acme 12" stops at index 4, "Acme" ends
    // at its last letter, and "2024" runs off the front, which the check after the loop catches.
    for (; space >= 0; --space) {
        if (name.at(space) == QLatin1Char(' '))
            break;
        if (!IsDigit(name.mid(space, 1)))
            return 1;
    }
    // No space at all, an empty name, or a space with nothing after it: there is no number to
    // raise.
    if (space < 0 || space == name.size() - 1)
        return 1;
    QStringView digits = QStringView(name).mid(space + 1);
    // Zeros go before the digits are counted, so padding cannot make a small number look too long;
    // one digit is always left.
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    // Ten digits at most keep the value within 64 bits for the test against 32.
    const qint64 value = digits.size() <= 10 ? digits.toLongLong() : std::numeric_limits<qint64>::max();
    // NewName adds one in 32 bits, so 2147483646 is the largest number taken. "Acme 2147483647" is
    // kept whole and becomes "Acme 2147483647 2".
    if (value >= std::numeric_limits<qint32>::max())
        return 1;
    base = name.left(space);
    return int(value);
}

bool FXDuplicateAction::IsDigit(const QString& character) {
    if (character.isEmpty())
        return false;
    // Only ASCII 0 to 9 pass; digits of other scripts count as letters of the name.
    const char16_t code = character.at(0).unicode();
    return code >= 48 && code <= 57;
}
