// A local address book file as a start reads it and the quit saves it. What the save wrote must
// read back with the same contacts and groups and save the same again, or the user's book would
// change a little with every start.

#include "FuzzSupport.h"

#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXAddressBookHeaders.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each item as text: a group by its name, a contact by every column's value as a file holds it
// (an absent flag reads as false) and its groups.
QStringList Items(const FXAddressBook& book) {
    QStringList items;
    for (int i = 0; i < book.Count(nullptr); ++i) {
        const std::shared_ptr<FXAddressBookItem> item = book.Item(i, nullptr);
        if (const auto group = std::dynamic_pointer_cast<FXContactGroup>(item)) {
            items << QStringLiteral("group ") + group->Name();
            continue;
        }
        const auto contact = std::dynamic_pointer_cast<FXContact>(item);
        if (!contact)
            continue;
        QStringList values;
        for (const FXAddressBookHeaders::Column& column : FXAddressBookHeaders::Columns()) {
            if (column.kind == FXAddressBookHeaders::TextKind::Flag)
                values << (contact->Value(column.field).toBool() ? QStringLiteral("true")
                                                                 : QStringLiteral("false"));
            else if (column.kind != FXAddressBookHeaders::TextKind::GroupList)
                values << contact->Value(column.field).toString();
        }
        for (const std::weak_ptr<FXContactGroup>& group : *contact->Groups()) {
            if (const auto held = group.lock())
                values << QStringLiteral("in ") + held->Name();
        }
        items << values.join(u'\t');
    }
    return items;
}

[[noreturn]] void Fail(const char* what, const QByteArray& saved) {
    std::fprintf(stderr, "%s:\n%s\n", what, saved.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString file = QDir(fuzz::FreshHome()).filePath(QStringLiteral("Contacts.nvb"));
    fuzz::WriteFile(file, fuzz::Bytes(data, size));

    const auto book = std::make_shared<FXAddressBook>(file);
    bool loaded = false;
    fuzz::Tolerating([&] {
        book->Load();
        loaded = true;
    });
    if (!loaded)
        return 0;
    // A book that read its file saves it; the home is writable, so the save has no reason to fail.
    book->Save();
    const QByteArray saved = ReadAll(file);
    const auto again = std::make_shared<FXAddressBook>(file);
    again->Load();
    if (Items(*again) != Items(*book))
        Fail("the saved book read back otherwise", saved);
    again->Save();
    if (ReadAll(file) != saved)
        Fail("the saved book saved otherwise", saved);
    return 0;
}
