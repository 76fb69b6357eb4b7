/*
 * Moves the application's one address book object to a new file in three steps: question, save
 * dialog, switch. Each step is started by the answer to the one before, so any other answer, or an
 * empty file name, ends the chain with the book untouched.
 */
#include "FXNewAddressBookAction.h"

#include "FXFileDialog.h"
#include "FXSelectAddressBookAction.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/Utils.h"
#include "model/addressbook/FXAddressBook.h"
#include "platform/PlatformExceptions.h"

namespace {

QString Text(const char* key, const QStringList& arguments = {}) {
    return AppServices::LocalizedString(QLatin1String(key), arguments);
}

// Raises rather than returning null, so callers dereference the result at once. StartBook calls it
// again instead of carrying the book over from the question: the book that is current when the
// file is named gets switched.
std::shared_ptr<FXAddressBook> Book() {
    std::shared_ptr<FXAddressBook> book = AppServices::AddressBook();
    if (!book)
        throw NilObjectException(QStringLiteral("No address book to start anew"));
    return book;
}

} // namespace

void FXNewAddressBookAction::Event_Perform() {
    try {
        FXQuestion question;
        question.icon = FXQuestion::Icon::Note;
        question.message =
            Text("NewAddressBookReplaceMessage", {FXSelectAddressBookAction::ShownName(*Book())});
        question.actionButton = Text("NewAddressBookContinue");
        question.cancelButton = Text("CancelButton");
        AskWithin(question, [this](FXQuestion::Answer answer) {
            if (answer == FXQuestion::Answer::Action)
                ChooseFile();
        });
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXNewAddressBookAction.Perform"));
    }
}

void FXNewAddressBookAction::ChooseFile() {
    FXFileDialogRequest request;
    request.mode = FXFileDialogRequest::Mode::Save;
    request.title = Text("NewAddressBookTitle");
    request.actionCaption = Text("NewAddressBookCreate");
    request.cancelCaption = Text("CancelButton");
    request.suggestedName = Text("Untitled") + QStringLiteral(".nvb");
    request.defaultSuffix = QStringLiteral("nvb");
    FXFileDialog::Show(request, TargetWindow(), Awaited<const QString&>([](const QString& file) {
                           if (!file.isEmpty())
                               StartBook(file);
                       }));
}

// Called from the dialog's answer, it has its own handler, and it reports under the same name as
// Event_Perform.
void FXNewAddressBookAction::StartBook(const QString& file) {
    try {
        const std::shared_ptr<FXAddressBook> book = Book();
        // What the old file lacks goes there first; the switch itself has the application write
        // the books list, so that the next start opens the new file.
        book->Save();
        book->SetFilepath(Utils::FormatJavaFilepath(file));
        book->SetFile(file);
        // This save has to follow both path calls, as the first one has to precede them: each save
        // goes to the file the book has at that moment.
        book->Save();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXNewAddressBookAction.Perform"));
    }
}
