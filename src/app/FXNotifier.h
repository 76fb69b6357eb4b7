#pragma once

#include <QString>

#include <optional>

#include <sys/types.h>

class FXClientSession;

// The client's hold on the notifier, the program "norvane-notify" beside it: it is a login
// item of the desktop (an XDG autostart entry) and runs exactly while some account wants
// notifications. Nothing is kept between calls: each reads the entry and the notifier's lock.
class FXNotifier {
public:
    // The notifier's program; empty when the folder of the client's programs lacks it.
    static QString Find();
    // Starts the notifier unless it runs; it keeps running when the client quits.
    static void Launch();
    // Whether a live process holds the notifier's one-instance lock.
    static bool Running();
    // Asks a running notifier to quit (SIGTERM); does not wait for it to end.
    static void QuitNotifier();
    // True when the login item starts the notifier found now, written afresh when it named
    // another program or none; when it cannot be written, no entry is left.
    static bool InstallStartupItem();
    // True when no login item is left.
    static bool UninstallStartupItem();
    // Installs and launches the notifier when any account wants notifications, else removes
    // and quits it. With showAlerts, a login item that cannot be installed or removed is told
    // to the user; either way it is logged.
    static void CheckSetup(const FXClientSession& session, bool showAlerts);

    // "norvane-notify.lock" in the user's runtime folder; the notifier takes it while it runs.
    static QString LockFile();
    // "norvane-notify.desktop" in the user's autostart folder.
    static QString StartupItemFile();
    // The folder of the client's programs: the client's own unless set. For tests.
    static void SetProgramFolder(const QString& folder);

private:
    // The process that holds the lock; none when no live process does.
    static std::optional<pid_t> Holder();
    // The entry's "Exec" line for the program: its path quoted as the desktop entry's rules
    // want; none for a path that no entry can carry.
    static std::optional<QString> ExecLine(const QString& program);
    // An entry that starts another program (a moved or older client's) goes when the new one
    // cannot be written: it would start the wrong notifier, or none, at the next login.
    static void RemoveStaleStartupItem(const QString& entry);
    static QString ProgramFolder();
};
