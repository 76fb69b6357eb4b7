/*
 * Lets the user pick an address book file and, after a confirming question, points the
 * application's book at it. Event_Perform shows the file dialog and passes a chosen file to
 * OpenAddressBook, which tells a reload from a replacement and does the work in the question's
 * answer. The book object stays the same throughout; only its file changes.
 */
#include "FXSelectAddressBookAction.h"

#include "FXFileDialog.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/Utils.h"
#include "model/addressbook/FXAddressBook.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXSessionPrompts.h"

#include <QFileInfo>

namespace {

QString Text(const char* key, const QStringList& arguments = {}) {
    return AppServices::LocalizedString(QLatin1String(key), arguments);
}

} // namespace

void FXSelectAddressBookAction::Event_Perform() {
    try {
        FXFileDialogRequest request;
        request.mode = FXFileDialogRequest::Mode::Open;
        request.title = Text("SelectAddressBookTitle");
        request.actionCaption = Text("SelectAddressBookSelect");
        request.cancelCaption = Text("CancelButton");
        request.fileTypes = {QStringLiteral("Address book")};
        FXFileDialog::Show(request, TargetWindow(), Awaited<const QString&>([this](const QString& file) {
                               // An empty name means that no file was chosen, and nothing is
                               // asked.
                               if (!file.isEmpty())
                                   OpenAddressBook(file, TargetWindow(), Awaited<>([] {}));
                           }));
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXSelectAddressBookAction.Perform"));
    }
}

void FXSelectAddressBookAction::OpenAddressBook(const QString& file, FXWindow* window,
                                                std::function<void()> done) {
    try {
        const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook();
        // done runs before the exception leaves, so a caller waiting for it is not left hanging.
        if (!book) {
            if (done)
                done();
            throw NilObjectException(QStringLiteral("No address book to open the file in"));
        }
        const QString path = QFileInfo(file).absoluteFilePath();
        // Both sides are made absolute, so a relative spelling of the current file still counts as
        // a reload.
        const bool reload = path == QFileInfo(book->GetFile()).absoluteFilePath();
        const QString title = Utils::FileTitle(QFileInfo(path).fileName());
        FXQuestion question;
        question.icon = FXQuestion::Icon::Note;
        question.message = reload ? Text("SelectAddressBookReloadMessage", {title})
                                  : Text("SelectAddressBookReplaceMessage", {ShownName(*book), title});
        question.actionButton = Text(reload ? "SelectAddressBookReload" : "SelectAddressBookContinue");
        question.cancelButton = Text("CancelButton");
        // Everything is captured by value, as the answer may come after this method has returned;
        // the shared pointer keeps the book alive until then.
        FXSessionPrompts::AskWithin(question, window, [book, path, reload, done](FXQuestion::Answer answer) {
            try {
                if (answer == FXQuestion::Answer::Action) {
                    // A reload reads the file as it is on disk: changes not saved are dropped.
                    if (!reload)
                        book->Save();
                    // Reached only once a needed save went through: if Save raises, the book stays
                    // on its current file.
                    book->SetFilepath(Utils::FormatJavaFilepath(path));
                    book->SetFile(path);
                }
            } catch (...) {
                if (done)
                    done();
                ExceptionExtensions::CascadeAs(QStringLiteral("App.OpenAddressBook"));
            }
            if (done)
                done();
        });
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("App.OpenAddressBook"));
    }
}

QString FXSelectAddressBookAction::ShownName(const FXAddressBook& book) {
    return book.Name().isEmpty() ? Utils::FileTitle(QFileInfo(book.GetFile()).fileName()) : book.Name();
}
