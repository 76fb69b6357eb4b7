// The reading of tab-delimited contact lines, shared by the address book file and the server's
// address book lists.
#include "FXAddressBook.h"

#include "FXAddressBookEscapes.h"
#include "FXAddressBookHeaders.h"
#include "FXContact.h"
#include "FXContactGroup.h"
#include "FXContactHelper.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"

namespace {

// A backslash and a letter, two characters, not a real tab; the same holds for the line feed
// below.
const QString kGroupSeparator = QStringLiteral("\\t");
const QString kEscapedLineFeed = QStringLiteral("\\n");

} // namespace

// Notes the position of each known name in the header line. Unknown names are passed over but
// still count as positions, so the fields below them are skipped and the later ones stay in place.
FXAddressBookHeaders FXAddressBook::ParseHeaders(const FXAccount* account, const QString& line) {
    try {
        // Without an account the header names are recorded under "local".
        const QString session = account ? account->SessionID() : QStringLiteral("local");
        FXAddressBookHeaders headers;
        const QStringList names = line.split(u'\t');
        for (int i = 0; i < names.size(); ++i) {
            // The name may stand anywhere in the line and is no column, so the lookup below finds
            // nothing for it and the loop goes on.
            if (names.at(i).compare(FXAddressBookHeaders::EscapedTextName(), Qt::CaseInsensitive) == 0)
                headers.Escaped = true;
            const FXAddressBookHeaders::Column* column = FXAddressBookHeaders::ColumnNamed(names.at(i));
            if (!column)
                continue;
            // The group list has no contact field of its own that could be paired with the header
            // name.
            if (column->kind != FXAddressBookHeaders::TextKind::GroupList)
                FXContactHelper::AddClientNameServerNamePair(session, column->field, names.at(i));
            // When two names stand for one column, the later wins: with "Name" at 0 and "FullName"
            // at 1 the index ends as 1, and the fields at position 0 are ignored.
            headers.*column->index = i;
        }
        return headers;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Builds a contact from one line, using the positions that ParseHeaders found. A line shorter than
// the header leaves the remaining fields unset, and surplus fields are ignored. Beyond making the
// contact, it may add new groups to the book.
std::shared_ptr<FXContact> FXAddressBook::ParseContact(const QString& line,
                                                       const FXAddressBookHeaders& headers) {
    try {
        auto contact = std::make_shared<FXContact>();
        // The split comes before any unescaping. An escaped tab is not a real one, so it cannot
        // shift the columns, and it becomes a tab only inside its own value.
        const QStringList fields = line.split(u'\t');
        for (int i = 0; i < fields.size(); ++i) {
            const FXAddressBookHeaders::Column* column = headers.ColumnAt(i);
            if (!column)
                continue;
            const QString& text = fields.at(i);
            switch (column->kind) {
            case FXAddressBookHeaders::TextKind::Plain:
                contact->SetValue(column->field,
                                  headers.Escaped ? FXAddressBookEscapes::Unescape(text) : text);
                break;
            // "true" in any letter case and "1" are true; everything else, an empty field
            // included, is false. This also accepts the "True" of the export.
            case FXAddressBookHeaders::TextKind::Flag:
                contact->SetValue(column->field,
                                  text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                                      text == QLatin1String("1"));
                break;
            // Without escaping, "\n" is the one sequence with a meaning in an address; other
            // backslashes stay as they are.
            case FXAddressBookHeaders::TextKind::Address:
                contact->SetValue(column->field,
                                  headers.Escaped
                                      ? FXAddressBookEscapes::Unescape(text)
                                      : QString(text).replace(kEscapedLineFeed, QStringLiteral("\n")));
                break;
            // In an unescaped list "\t" separates the names and nothing is decoded within them;
            // the empty parts at both ends of "\tA\tB\t" are skipped.
            case FXAddressBookHeaders::TextKind::GroupList:
                ParseGroups(headers.Escaped ? FXAddressBookEscapes::ParseGroupList(text)
                                            : text.split(kGroupSeparator, Qt::SkipEmptyParts),
                            contact);
                break;
            }
        }
        contact->TakeDefaultCountry();
        return contact;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Finds each group by its name or creates it. A new group joins the book at once, so that a later
// contact naming it can share it.
void FXAddressBook::ParseGroups(const QStringList& names, const std::shared_ptr<FXContact>& contact) {
    for (const QString& name : names) {
        std::shared_ptr<FXContactGroup> group = Group(name);
        if (!group) {
            group = std::make_shared<FXContactGroup>();
            group->SetName(name);
            AppendInternal(group);
        }
        group->Append(contact);
    }
}

QString FXAddressBook::FormatLocalHeaders(const FXAddressBookHeaders& headers) const {
    try {
        const QList<FXAddressBookHeaders::Column>& columns = FXAddressBookHeaders::Columns();
        QStringList names;
        // Looks at positions 0 to 25. A position without a column is left out rather than written
        // empty, so columns at 0 and 2 would be written side by side.
        for (int i = 0; i < columns.size(); ++i) {
            // The same column for each position as the contact lines take.
            const FXAddressBookHeaders::Column* column = headers.ColumnAt(i);
            if (!column)
                continue;
            // The unique server identifier, written only for a local file, is named as the
            // readers know it, so that a load keeps it.
            names << (column->headerName.isEmpty() ? column->recognisedNames.first() : column->headerName);
        }
        // Earlier readers pass over the name; it stands after the columns.
        names << FXAddressBookHeaders::EscapedTextName();
        return names.join(u'\t');
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Walks the positions exactly as FormatLocalHeaders does, which keeps values under their names.
// The values are escaped whatever headers.Escaped says, so these lines belong under a header line
// from that method, which announces the escaping. They have no field for that last name and are
// one shorter than the header.
QString FXAddressBook::FormatContact(const FXContact& contact, const FXAddressBookHeaders& headers) const {
    try {
        const QList<FXAddressBookHeaders::Column>& columns = FXAddressBookHeaders::Columns();
        QStringList fields;
        for (int i = 0; i < columns.size(); ++i) {
            const FXAddressBookHeaders::Column* column = headers.ColumnAt(i);
            if (!column)
                continue;
            switch (column->kind) {
            case FXAddressBookHeaders::TextKind::Plain:
            case FXAddressBookHeaders::TextKind::Address:
                // Escaping removes real tabs and line breaks, so the join below and the line feed
                // the caller adds remain the only separators.
                fields << FXAddressBookEscapes::Escape(contact.Value(column->field).toString());
                break;
            case FXAddressBookHeaders::TextKind::Flag:
                fields << (contact.Value(column->field).toBool() ? QStringLiteral("true")
                                                                 : QStringLiteral("false"));
                break;
            case FXAddressBookHeaders::TextKind::GroupList:
                fields << FXAddressBookEscapes::FormatGroupList(GroupNames(contact));
                break;
            }
        }
        return fields.join(u'\t');
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QStringList FXAddressBook::GroupNames(const FXContact& contact) {
    QStringList names;
    for (const std::weak_ptr<FXContactGroup>& group : *contact.Groups()) {
        // The contact does not keep its groups alive; one that is already gone is left out.
        if (const std::shared_ptr<FXContactGroup> held = group.lock())
            names << held->Name();
    }
    return names;
}
