/*
 * Lays out a folder tree and two configuration files, starts a cupsd on them as a child process
 * and drives it with command line programs. The constructor has to finish first: it puts the
 * socket and the spool into this process's environment, and the destructor restores what was
 * there. The installer and the CUPS tools go through RunProgram, which puts reading and exit under
 * one time limit. Printing only queues a job, so a test follows Print with a wait for its effect
 * or with WaitForJobsDone.
 */
#include "PrivateCupsd.h"

#include "support/EventWait.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <cstdlib>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QStringList kSystemFolders{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                 QStringLiteral("/usr/bin"), QStringLiteral("/bin")};

// PATH wins; the system folders are searched only when it has no match. Empty when neither has the
// program.
QString Find(const QString& program) {
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QStandardPaths::findExecutable(program, kSystemFolders) : found;
}

// cupsd starts its children through this helper of its own program folder.
QString CupsExec() {
    for (const char* folder : {"/usr/lib/cups", "/usr/libexec/cups"}) {
        const QString helper = QLatin1String(folder) + QStringLiteral("/daemon/cups-exec");
        if (QFileInfo(helper).isExecutable())
            return helper;
    }
    return {};
}

void Write(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Only a connection is tried, no request sent. A socket file alone is not enough: connect fails
// until a process listens on it.
bool Answers(const QString& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    // The path and its closing null must fit in sun_path, which on Linux leaves 107 bytes for the
    // path.
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

} // namespace

ProgramResult RunProgram(const QString& program, const QStringList& arguments, int timeoutMs) {
    ChildProcess child(program, arguments, ChildProcess::Output::CaptureWithErrors);
    ProgramResult result;
    QElapsedTimer clock;
    clock.start();
    // Reading and waiting share one budget: with 20000 ms, output that ends after 15000 leaves
    // 5000 for the exit. Once the time is used up, the lower bound of 1 keeps a zero or negative
    // timeout from reaching the child.
    while (const auto line =
               child.ReadLine(static_cast<int>(std::max<qint64>(1, timeoutMs - clock.elapsed()))))
        result.output += *line + '\n';
    result.status = child.WaitForExit(static_cast<int>(std::max<qint64>(1, timeoutMs - clock.elapsed())));
    // No status means the program outlived its time; it is killed, and the output read so far is
    // still returned.
    if (!result.status)
        child.Kill();
    return result;
}

unsigned FileMode(const QString& path) {
    struct stat status {};
    // The mask drops the file type and keeps the set-id and sticky bits: 0100700 gives 0700.
    return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

QString PrivateCupsd::Unavailable() {
    if (Find(QStringLiteral("cupsd")).isEmpty())
        return QStringLiteral("no cupsd here (package cups-daemon)");
    if (CupsExec().isEmpty())
        return QStringLiteral("no cups-exec beside cupsd");
    for (const char* tool : {"lp", "lpadmin", "lpstat", "lpoptions"})
        if (Find(QLatin1String(tool)).isEmpty())
            return QStringLiteral("no %1 here (package cups-client)").arg(QLatin1String(tool));
    if (geteuid() != 0)
        return QStringLiteral(
            "cupsd must run as root to run the backend as root, which becomes the job's user");
    return {};
}

QString PrivateCupsd::Tool(const QString& name) {
    return Find(name);
}

QString PrivateCupsd::Backend() {
    return QStringLiteral(NV_TEST_BINARY_DIR "/bin/norvane-fax");
}

PrivateCupsd::PrivateCupsd() : mFolder(QDir(TemporaryHome::Path()).filePath(QStringLiteral("cups"))) {
    // The socket and the spool must be reachable for the other users a test prints as.
    QFile::setPermissions(TemporaryHome::Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                     QFileDevice::ExeOther);
    // The drivers' and the backends' folders too, as every installed cupsd has them.
    for (const char* folder : {"", "/root", "/root/ppd", "/requests", "/temp", "/state", "/cache", "/log",
                               "/bin/daemon", "/bin/backend"})
        if (!QDir().mkpath(mFolder + QLatin1String(folder)))
            throw std::runtime_error("cannot make the cupsd folders");
    // ServerBin below names the private bin folder, so the helper has to be found there.
    // QFile::link fails on an existing name, so the folder must not hold the link from an earlier
    // instance.
    if (!QFile::link(CupsExec(), mFolder + QStringLiteral("/bin/daemon/cups-exec")))
        throw std::runtime_error("cannot link cups-exec");
    // arg() fills in every %1 at once. The spool in SetEnv must stay the same path as SpoolRoot(),
    // or the backend and the client would use different folders.
    Write(mFolder + QStringLiteral("/root/cups-files.conf"),
          QStringLiteral(
              "ServerRoot %1/root\nServerBin %1/bin\nDataDir /usr/share/cups\nRequestRoot %1/requests\n"
              "TempDir %1/temp\nStateDir %1/state\nCacheDir %1/cache\nErrorLog %1/log/error_log\n"
              "AccessLog %1/log/access_log\nPageLog %1/log/page_log\nPrintcap %1/printcap\n"
              "SystemGroup root\nPeerCred on\nSetEnv NORVANE_FAX_SPOOL %1/spool\n")
              .arg(mFolder));
    // The Listen path is also the one CUPS_SERVER gets and Answers() tries; change all of them
    // together.
    Write(mFolder + QStringLiteral("/root/cupsd.conf"),
          QStringLiteral("LogLevel info\nListen %1/cups.sock\nBrowsing No\nBrowseLocalProtocols none\n"
                         "WebInterface No\nDefaultAuthType Basic\n<Location />\n  Order allow,deny\n"
                         "  Allow localhost\n</Location>\n")
              .arg(mFolder));
    mPreviousServer = qgetenv("CUPS_SERVER");
    mPreviousSpool = qgetenv("NORVANE_FAX_SPOOL");
    qputenv("CUPS_SERVER", QFile::encodeName(mFolder + QStringLiteral("/cups.sock")));
    qputenv("NORVANE_FAX_SPOOL", QFile::encodeName(SpoolRoot()));
    // With -f cupsd stays in the foreground, so the child process watched and stopped here is the
    // daemon itself.
    QStringList command{Find(QStringLiteral("cupsd")), QStringLiteral("-f"),
                        QStringLiteral("-c"),          mFolder + QStringLiteral("/root/cupsd.conf"),
                        QStringLiteral("-s"),          mFolder + QStringLiteral("/root/cups-files.conf")};
    // A test that crashes takes its cupsd along.
    if (const QString setpriv = Find(QStringLiteral("setpriv")); !setpriv.isEmpty())
        command = QStringList{setpriv, QStringLiteral("--pdeathsig"), QStringLiteral("KILL")} + command;
    // The first entry is setpriv where it was found, else cupsd. setpriv replaces itself with the
    // command it is given, so the child is still cupsd.
    const QString program = command.takeFirst();
    mCupsd = std::make_unique<ChildProcess>(program, command);
    // The wait also ends when the process exits, so that a bad configuration fails at once and not
    // after 20 seconds. The second Running() tells that exit from an answer.
    if (!WaitFor([this] { return !mCupsd->Running() || Answers(mFolder + QStringLiteral("/cups.sock")); },
                 20000) ||
        !mCupsd->Running())
        throw std::runtime_error("the private cupsd did not start: " + ErrorLog().toStdString());
}

PrivateCupsd::~PrivateCupsd() {
    mCupsd->Stop();
    // Null means the variable was not set before. Setting it to an empty value would leave it
    // defined, so it is removed.
    if (mPreviousServer.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", mPreviousServer);
    if (mPreviousSpool.isNull())
        qunsetenv("NORVANE_FAX_SPOOL");
    else
        qputenv("NORVANE_FAX_SPOOL", mPreviousSpool);
}

bool PrivateCupsd::InstallFaxPrinter() {
    const ProgramResult result = RunInstaller(SpoolRoot());
    if (result.status != 0)
        qWarning("install-fax-printer failed: %s", result.output.constData());
    return result.status == 0;
}

void PrivateCupsd::Stop() {
    // Read before the daemon ends, so that RunInstaller can name the process even if its pid file
    // goes with it.
    ReadPid();
    mCupsd->Stop();
}

void PrivateCupsd::ReadPid() {
    QFile pidFile(mFolder + QStringLiteral("/state/cupsd.pid"));
    // Once read, the id is kept; while it is empty, each call tries the file again.
    if (mPid.isEmpty() && pidFile.open(QIODevice::ReadOnly))
        mPid = pidFile.readAll().trimmed();
}

ProgramResult PrivateCupsd::RunInstaller(const QString& spool, const QStringList& options) {
    ReadPid();
    if (mPid.isEmpty())
        return {std::nullopt, "no cupsd.pid"};
    const QStringList arguments{QStringLiteral(NV_TEST_SOURCE_DIR "/scripts/install-fax-printer"),
                                QStringLiteral("--server-root"),
                                mFolder + QStringLiteral("/root"),
                                QStringLiteral("--server-bin"),
                                mFolder + QStringLiteral("/bin"),
                                QStringLiteral("--socket"),
                                mFolder + QStringLiteral("/cups.sock"),
                                QStringLiteral("--cupsd-pid"),
                                QString::fromLatin1(mPid),
                                QStringLiteral("--spool"),
                                spool,
                                QStringLiteral("--backend"),
                                Backend()};
    // Run through bash, the script needs no execute permission. The further options come after the
    // fixed ones.
    return RunProgram(QStringLiteral("bash"), arguments + options);
}

std::optional<int> PrivateCupsd::Print(const QStringList& arguments, unsigned uid) {
    QStringList command{Find(QStringLiteral("lp")), QStringLiteral("-d"), QStringLiteral("_Norvane_Fax")};
    command << arguments;
    // For uid 1000 the command becomes "--reuid=1000 --regid=1000 --clear-groups", then lp and its
    // arguments. The uid serves as the group id too, and root's extra groups are dropped.
    if (uid != 0)
        command = QStringList{QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
                              QStringLiteral("--clear-groups")} +
                  command;
    // RunProgram takes the list by reference, so takeFirst() has removed lp from it before the
    // list is read, whichever argument is evaluated first.
    const ProgramResult result =
        RunProgram(uid != 0 ? Find(QStringLiteral("setpriv")) : command.takeFirst(), command);
    return result.status;
}

bool PrivateCupsd::WaitForJobsDone(int timeoutMs) {
    return WaitFor(
        [] {
            const ProgramResult jobs = RunProgram(Find(QStringLiteral("lpstat")),
                                                  {QStringLiteral("-o"), QStringLiteral("_Norvane_Fax")});
            // A failed lpstat does not count as an empty queue. Error text is captured as well, so
            // a warning also keeps the wait going.
            return jobs.status == 0 && jobs.output.trimmed().isEmpty();
        },
        timeoutMs);
}

QByteArray PrivateCupsd::ErrorLog() const {
    QFile log(mFolder + QStringLiteral("/log/error_log"));
    // A log that cannot be opened gives the same empty result as an empty one.
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}
