#pragma once

#include "actions/FXFileDialog.h"
#include "model/addressbook/AddressBookFixture.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

// The application's address book on a file of the temporary HOME, not read yet, and the
// actions' file dialog answered by the test: at once with chosen when it is set, else later
// through pending. The alerts read "<message key>|<explanation>", the file's title as "~1".
class ImportTest : public AddressBookTest {
protected:
    ImportTest() {
        book->SetFile(bookFile);
        notices.heard.clear();
        for (const char* key : {"ImportVersion4Error", "ImportDelimitedError"})
            services.SetText(QLatin1String(key), QLatin1String(key) + QLatin1Char('|'));
        for (const char* key : {"ImportVersion4ErrorMessage", "ImportDelimitedErrorMessage"})
            services.SetText(QLatin1String(key), QStringLiteral("~1"));
        for (const char* key : {"ImportVersion4Title", "ImportVersion4Import", "ImportDelimitedTitle",
                                "ImportDelimitedImport", "CancelButton"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        FXFileDialog::SetAnswerer(
            [this](const FXFileDialogRequest& request, FXFileDialog::Answered answered) {
                requests << request;
                if (chosen)
                    answered(*chosen);
                else
                    pending = std::move(answered);
            });
    }
    ~ImportTest() override { FXFileDialog::SetAnswerer({}); }

    // "FullName|FaxNumber|Address1" of each contact of the book, in order; each is local.
    QStringList Rows() const { return Rows(*book); }
    static QStringList Rows(FXAddressBook& from) {
        QStringList rows;
        for (int i = 0; i < from.Count(nullptr); ++i) {
            const auto contact = std::dynamic_pointer_cast<FXContact>(from.Item(i));
            EXPECT_TRUE(contact && contact->Kind() == FXContact::KindLocal) << i;
            if (!contact)
                continue;
            QStringList fields;
            for (const char* key : {"FullName", "FaxNumber", "Address1"})
                fields << contact->Value(QLatin1String(key)).toString();
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }
    // The rows of the book as the next start reads its file.
    QStringList RowsOnDisk() const {
        const auto again = std::make_shared<FXAddressBook>(bookFile);
        again->Load();
        return Rows(*again);
    }

    const QString bookFile = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Imported.nvb"));
    std::optional<QString> chosen;
    FXFileDialog::Answered pending;
    QList<FXFileDialogRequest> requests;
};
