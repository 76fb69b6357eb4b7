#include "FXImportVersion4Action.h"

#include "FXFileDialog.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "base/MacRoman.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"

#include <QFile>

void FXImportVersion4Action::Event_Perform() {
    try {
        FXFileDialogRequest request;
        request.title = AppServices::LocalizedString(QStringLiteral("ImportVersion4Title"));
        request.actionCaption = AppServices::LocalizedString(QStringLiteral("ImportVersion4Import"));
        request.cancelCaption = AppServices::LocalizedString(QStringLiteral("CancelButton"));
        request.fileTypes = QStringList{QStringLiteral("Address book v4")};
        FXFileDialog::Show(request, TargetWindow(), Awaited<const QString&>([](const QString& file) {
                               if (!file.isEmpty())
                                   Import(file);
                           }));
    } catch (...) {
        ShowFailure({});
    }
}

void FXImportVersion4Action::Import(const QString& file) {
    try {
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly))
            throw IOException(QStringLiteral("Cannot open %1: %2").arg(file, input.errorString()));
        const QString text = MacRoman::Decode(input.readAll());
        if (input.error() != QFileDevice::NoError)
            throw IOException(QStringLiteral("Cannot read %1: %2").arg(file, input.errorString()));
        input.close();
        const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook();
        if (!book)
            throw NilObjectException(QStringLiteral("No address book to import into"));
        // A CR at the very end of the text starts no further record.
        for (qsizetype start = 0; start < text.size();) {
            qsizetype end = text.indexOf(QLatin1Char('\r'), start);
            if (end < 0)
                end = text.size();
            if (const std::shared_ptr<FXContact> contact =
                    ParseContact(text.sliced(start, end - start), QStringLiteral("\t")))
                book->Append(contact);
            platform::Yield();
            start = end + 1;
        }
        // On disk at once, as after New Contact: a crash before the quit's save would lose them.
        book->Save();
    } catch (...) {
        ShowFailure(file);
    }
}

std::shared_ptr<FXContact> FXImportVersion4Action::ParseContact(const QString& line,
                                                                const QString& separator) {
    const QStringList fields = line.split(separator);
    if (fields.size() != 4 || fields.at(3).compare(QLatin1String("Fax"), Qt::CaseInsensitive) != 0)
        return nullptr;
    auto contact = std::make_shared<FXContact>(QVariantMap{{QStringLiteral("FullName"), fields.at(0)},
                                                           {QStringLiteral("FaxNumber"), fields.at(1)},
                                                           {QStringLiteral("Address1"), fields.at(2)}});
    contact->SetKind(FXContact::KindLocal);
    return contact;
}

void FXImportVersion4Action::ShowFailure(const QString& file) {
    AppServices::Log(QStringLiteral("Importing the older address book %1 failed").arg(file),
                     ExceptionExtensions::ForLog(std::current_exception()));
    AppServices::Notice(AppServices::LocalizedString(QStringLiteral("ImportVersion4Error")),
                        AppServices::LocalizedString(QStringLiteral("ImportVersion4ErrorMessage"),
                                                     {FolderItemExtensions::Title(file)}));
}
