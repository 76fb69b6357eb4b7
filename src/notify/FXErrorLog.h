#pragma once

#include <QString>

#include <exception>

class FXCommandException;

// The notifier's written reports of failures: it runs unwatched and shows no dialog, so every
// failure becomes one entry of the log, worded from the text table.
class FXErrorLog {
public:
    struct Entry {
        QString message;
        QString detail;
    };

    // A failed command by its error number: the transport's and the server's known numbers
    // have texts of their own, any other number the general command text.
    static Entry CommandEntry(int errorNumber, const QString& errorMessage);
    // A failure that no code handled: its number, its kind and its own message.
    static Entry UnhandledEntry(const std::exception_ptr& error);
    // The kind's name as the log tells kinds apart; "Unknown exception" for others.
    static QString KindText(const std::exception_ptr& error);

    // A poll's failure: a command error by its number, any other by the general command text.
    static void LogPollFailure(const std::exception_ptr& error);
    static void LogUnhandled(const std::exception_ptr& error);
};
