#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A named kind of file that the client's open and save dialogs filter by.
struct FXFileType {
    // The name the client's code asks for.
    QString name;
    // The key of the name the user reads.
    QString textKey;
    // Without the dot; none for a type of any name.
    QStringList extensions;
};

// The file types of the client's dialogs, fixed for the program's life.
class FXFileTypes {
public:
    // "All files" first: the filter of the Open command.
    static const QList<FXFileType>& All();
    // Every type as a file dialog's name filter, "Fax attachment (*.nvt *.nvx)", in the user's
    // language, in the order of All.
    static QStringList Filters();
    // The named types' filters in the given order; an unknown name is left out.
    static QStringList Filters(const QStringList& names);
};
