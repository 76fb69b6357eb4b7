/*
 * Sorts a file by name into a kind and hands its absolute path to the receiver registered for that
 * kind. The command path and the file dialog both end in Open, so the checks for quitting,
 * existence and a registered receiver hold for each. Receivers must be registered before the first
 * file arrives, since a file without one is dropped after logging.
 */
#include "FXDocumentRouter.h"

#include "base/AppServices.h"
#include "base/FXFileTypes.h"
#include "base/FolderItemExtensions.h"
#include "ui/base/FXWindow.h"

#include <QFileDialog>
#include <QFileInfo>

FXDocumentKind FXDocumentRouter::KindOf(const QString& item) {
    if (FolderItemExtensions::IsNVB(item))
        return FXDocumentKind::AddressBook;
    if (FolderItemExtensions::IsNVT(item))
        return FXDocumentKind::PrintJob;
    if (FolderItemExtensions::IsNVX(item))
        return FXDocumentKind::FaxImage;
    if (FolderItemExtensions::IsNVC(item))
        return FXDocumentKind::Stationery;
    return FXDocumentKind::Other;
}

void FXDocumentRouter::Open(const QString& item) {
    if (AppServices::Quitting())
        return;
    // Receivers get an absolute path, so a later change of the working directory cannot affect
    // them.
    const QString path = QFileInfo(item).absoluteFilePath();
    AppServices::Log(QStringLiteral("OpenDocument, filepath=") + path);
    if (!QFileInfo::exists(path)) {
        AppServices::Log(QStringLiteral("**OpenDocument, file does not exist"));
        return;
    }
    const FXDocumentKind kind = KindOf(path);
    // A driver's job is logged by the hand-over that takes it.
    static const QMap<FXDocumentKind, QString> kLogged = {
        {FXDocumentKind::AddressBook, QStringLiteral("AddressBook")},
        {FXDocumentKind::FaxImage, QStringLiteral("NVX")},
        {FXDocumentKind::Stationery, QStringLiteral("NVC")},
        {FXDocumentKind::Other, QStringLiteral("Other")},
    };
    if (kLogged.contains(kind))
        AppServices::Log(QStringLiteral("OpenDocument, file is ") + kLogged.value(kind));
    // An unregistered kind yields an empty function, which the test below catches before it is
    // called.
    const Receiver receiver = mReceivers.value(kind);
    if (!receiver) {
        AppServices::Log(QStringLiteral("OpenDocument, nothing opens this kind of file"));
        return;
    }
    receiver(path);
}

void FXDocumentRouter::ChooseAndOpen(QWidget* parent) {
    auto* dialog = new QFileDialog(parent, AppServices::LocalizedString(QStringLiteral("OpenDocumentTitle")));
    // The dialog outlives this call, so it lives on the heap and deletes itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    const QStringList filters = FXFileTypes::Filters();
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.first());
    // The connection ends with the dialog, not with the router: the router must outlive an open
    // dialog.
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog, [this](const QStringList& files) {
        // One file that fails to open keeps none of the others from opening.
        for (const QString& file : files)
            FXWindow::Guard([&] { Open(file); });
    });
    dialog->open();
}
