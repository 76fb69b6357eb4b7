#pragma once

#include <QMap>
#include <QString>

#include <functional>

class QWidget;

// What a document that reaches the client is, by its file name.
enum class FXDocumentKind { AddressBook, PrintJob, FaxImage, Stationery, Other };

// The one way in for every file opened as a document (a command line's files, a second launch's,
// File ▸ Open...): logs it and hands it to the receiver of its kind. A kind whose receiver is not
// registered is only logged.
class FXDocumentRouter {
public:
    using Receiver = std::function<void(const QString& file)>;

    // Tested in this order; a folder is always Other.
    static FXDocumentKind KindOf(const QString& item);

    void Register(FXDocumentKind kind, Receiver receiver) { mReceivers.insert(kind, std::move(receiver)); }
    // Nothing at all while the client quits; a file that does not exist is logged and skipped.
    // A receiver's failure reaches the caller.
    void Open(const QString& item);
    // File ▸ Open...: the files chosen in a dialog of the client's file types are opened in
    // turn once it closes; returns at once.
    void ChooseAndOpen(QWidget* parent);

private:
    QMap<FXDocumentKind, Receiver> mReceivers;
};
