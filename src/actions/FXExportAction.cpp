/*
 * Saves the address book or a report to a text file chosen in a save sheet. Event_Perform first
 * fixes the suggested name and a write function for the kind of window, then shows one common
 * dialog whose answer runs that function. The writing therefore happens in the dialog's callback
 * and not in the body of the command.
 */
#include "FXExportAction.h"

#include "FXBrowserTarget.h"
#include "FXFileDialog.h"
#include "FXReporterTarget.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "model/addressbook/FXAddressBook.h"
#include "platform/PlatformExceptions.h"

namespace {

// The title of a book or report as a plain file name in the dialog's folder.
QString SuggestedFile(const QString& title) {
    return FolderItemExtensions::SuggestedName(title) + QStringLiteral(".txt");
}

} // namespace

bool FXExportAction::Event_ShouldEnable() {
    // A main window is judged by its folder alone; with no folder selected the cast gives null and
    // the command is disabled.
    if (FXBrowserTarget* browser = TargetAs<FXBrowserTarget>())
        return std::dynamic_pointer_cast<FXAddressBook>(browser->SelectedFolder()) != nullptr;
    return TargetAs<FXReporterTarget>() != nullptr;
}

void FXExportAction::Event_Perform() {
    try {
        FXFileDialogRequest request;
        request.mode = FXFileDialogRequest::Mode::Save;
        request.actionCaption = AppServices::LocalizedString(QStringLiteral("ExportExport"));
        request.cancelCaption = AppServices::LocalizedString(QStringLiteral("CancelButton"));
        request.sheet = true;
        std::function<void(const QString&)> write;
        if (TargetAs<FXBrowserTarget>()) {
            // The book the main window shows; the selection only enables the export.
            const std::shared_ptr<FXAddressBook> book = AppServices::AddressBook();
            if (!book)
                throw NilObjectException(QStringLiteral("No address book to export"));
            request.suggestedName = SuggestedFile(book->ShownName());
            // Holding the shared pointer keeps this book alive until the dialog answers, and the
            // export writes that book even if another has taken its place.
            write = [book](const QString& file) {
                book->SaveAsTabDelimited(file);
            };
        } else if (FXReporterTarget* reporter = TargetAs<FXReporterTarget>()) {
            request.suggestedName = SuggestedFile(reporter->TitleFieldText());
            write = [this](const QString& file) {
                // Looked up again when the answer comes, as the report window may be gone by then;
                // in that case nothing is written.
                if (FXReporterTarget* window = TargetAs<FXReporterTarget>())
                    window->Export(file);
            };
        } else {
            return;
        }
        // The write function is captured by value because the local one ends with this method. The
        // callback has its own try block, since the outer one no longer covers it once
        // Event_Perform has returned. An empty file name means there is nothing to write.
        FXFileDialog::Show(request, TargetWindow(), Awaited<const QString&>([write](const QString& file) {
                               try {
                                   if (!file.isEmpty())
                                       write(file);
                               } catch (...) {
                                   ExceptionExtensions::Cascade();
                               }
                           }));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
