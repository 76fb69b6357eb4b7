#pragma once

#include <QString>

// The client's end of the fax printer: a job file that comes back to the client is attached to
// a composer.
class FXPrintDriver {
public:
    // A job file goes to the frontmost visible composer, or to a new one; any other file is
    // only logged.
    static void FileReceived(const QString& file);
};
