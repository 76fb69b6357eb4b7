#pragma once

#include "support/ChildProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The captured output and exit status of a program run to its end within the time.
struct ProgramResult {
    std::optional<int> status;
    QByteArray output;
};

// A cupsd of the test's own: configuration, requests, logs and the fax spool under the temporary
// home, one domain socket and no port. While it lives, CUPS_SERVER points the CUPS tools at it
// and NORVANE_FAX_SPOOL the backend and the client at its spool.
class PrivateCupsd {
public:
    // Why this machine cannot run one (no cupsd, no CUPS tools, not root: cupsd runs the backend
    // as root, which then becomes the job's user); empty when it can.
    static QString Unavailable();

    // Starts it and waits until it answers; raises std::runtime_error when it does not.
    PrivateCupsd();
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    QString Folder() const { return mFolder; }
    QString SpoolRoot() const { return mFolder + QStringLiteral("/spool"); }
    // The spool folder of the user with that uid.
    QString UserFolder(unsigned uid) const { return SpoolRoot() + QLatin1Char('/') + QString::number(uid); }
    // The full path of a CUPS program, also where PATH leaves out the system's folders.
    static QString Tool(const QString& name);
    // The built backend, for running it directly.
    static QString Backend();

    // Ends the cupsd, as an administrator stops it; the installer still names it.
    void Stop();
    // Stops it with SIGSTOP, and lets it go on: stopped, its socket still takes connections,
    // and no request is answered.
    void Pause();
    void Resume();

    // scripts/install-fax-printer on this cupsd; true when it succeeded.
    bool InstallFaxPrinter();
    // The same with the spool folder and further options given, its exit status and output;
    // no status when it did not end within the time.
    ProgramResult RunInstaller(const QString& spool, const QStringList& options = {}, int timeoutMs = 20000);
    // "lp -d _Norvane_Fax" with the arguments, as uid (through setpriv) unless it is root's; the
    // exit status, none when it did not end in time.
    std::optional<int> Print(const QStringList& arguments, unsigned uid = 0);
    // Until no job of the fax queue is left, at most for the time.
    bool WaitForJobsDone(int timeoutMs);
    // What the cupsd logged, to show with a failure.
    QByteArray ErrorLog() const;

private:
    void ReadPid();

    QString mFolder;
    QByteArray mPreviousServer;
    QByteArray mPreviousSpool;
    // Its process id, from its pid file, once read.
    QByteArray mPid;
    std::unique_ptr<ChildProcess> mCupsd;
};

ProgramResult RunProgram(const QString& program, const QStringList& arguments, int timeoutMs = 20000);

// The permission bits of the file itself (a link's own), 0 when it is missing.
unsigned FileMode(const QString& path);
