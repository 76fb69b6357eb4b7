#include "FXImportDelimitedAction.h"

#include "FXFileDialog.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXAddressBookHeaders.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXImportRecord.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "ui/addressbook/FXContactFields.h"
#include "ui/import/FXImportMapWindow.h"

namespace {

using Headers = FXAddressBookHeaders;

// The column that the field at the position feeds: the first in the mapping window's order,
// which is the columns' own without the four the window does not map.
const Headers::Column* MappedColumn(const Headers& headers, qsizetype position) {
    for (const Headers::Column& column : Headers::Columns()) {
        if (column.index == &Headers::VersionIndex || column.index == &Headers::AlternateIndex ||
            column.index == &Headers::GroupsIndex || column.index == &Headers::UniqueServerIDIndex)
            continue;
        if (headers.*column.index == position)
            return &column;
    }
    return nullptr;
}

QVariant ValueOf(const Headers::Column& column, const QString& text) {
    switch (column.kind) {
    case Headers::TextKind::Flag:
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
    case Headers::TextKind::Address:
        return QString(text).replace(QLatin1String("\\n"), QLatin1String("\n"));
    default:
        return text;
    }
}

} // namespace

void FXImportDelimitedAction::Event_Perform() {
    try {
        FXFileDialogRequest request;
        request.title = AppServices::LocalizedString(QStringLiteral("ImportDelimitedTitle"));
        request.actionCaption = AppServices::LocalizedString(QStringLiteral("ImportDelimitedImport"));
        request.cancelCaption = AppServices::LocalizedString(QStringLiteral("CancelButton"));
        request.fileTypes = QStringList{QStringLiteral("Tab-delimited file"), QStringLiteral("CSV file")};
        FXFileDialog::Show(request, TargetWindow(),
                           Awaited<const QString&>([this](const QString& file) { MapColumns(file); }));
    } catch (...) {
        ShowFailure({});
    }
}

void FXImportDelimitedAction::MapColumns(const QString& file) {
    if (file.isEmpty())
        return;
    try {
        FXDocumentOpener::ImportMap(file, Awaited<const FXDocumentOpener::ImportMapping&>(
                                              [file](const FXDocumentOpener::ImportMapping& mapping) {
                                                  if (!mapping.Canceled)
                                                      Import(file, mapping);
                                              }));
    } catch (...) {
        ShowFailure(file);
    }
}

void FXImportDelimitedAction::Import(const QString& file, const FXDocumentOpener::ImportMapping& mapping) {
    try {
        const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook();
        if (!book)
            throw NilObjectException(QStringLiteral("No address book to import into"));
        QList<std::shared_ptr<FXContact>> contacts;
        contacts.reserve(mapping.Records.size());
        for (const FXImportRecord& record : mapping.Records) {
            contacts << ParseContact(record, mapping.Map);
            platform::Yield();
        }
        // One notice for the whole file, however many records it had, none included.
        book->AppendManyContacts(contacts);
        // On disk at once, as after New Contact: a crash before the quit's save would lose them.
        book->Save();
    } catch (...) {
        ShowFailure(file);
    }
}

std::shared_ptr<FXContact> FXImportDelimitedAction::ParseContact(const FXImportRecord& record,
                                                                 const FXAddressBookHeaders& headers) {
    try {
        QVariantMap fields;
        for (qsizetype i = 0; i < record.Fields.size(); ++i) {
            if (const Headers::Column* column = MappedColumn(headers, i))
                fields.insert(column->field, ValueOf(*column, record.Fields.at(i)));
            platform::Yield();
        }
        // A contact needs a name to show in the lists: an empty one is made of the first and last
        // name, as the new contact window makes it.
        const QString first = fields.value(QStringLiteral("FirstName")).toString();
        const QString last = fields.value(QStringLiteral("LastName")).toString();
        if (fields.value(QStringLiteral("FullName")).toString().isEmpty() && !first.isEmpty() &&
            !last.isEmpty())
            fields.insert(QStringLiteral("FullName"), FXContactFields::JoinName(first, last));
        auto contact = std::make_shared<FXContact>(fields);
        contact->SetKind(FXContact::KindLocal);
        contact->TakeDefaultCountry();
        return contact;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXImportDelimitedAction::ShowFailure(const QString& file) {
    AppServices::Log(QStringLiteral("Importing the delimited file %1 failed").arg(file),
                     ExceptionExtensions::ForLog(std::current_exception()));
    AppServices::Notice(AppServices::LocalizedString(QStringLiteral("ImportDelimitedError")),
                        FXImportMapWindow::FailureMessage(file));
}
