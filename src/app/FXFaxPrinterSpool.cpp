#include "FXFaxPrinterSpool.h"

#include "base/AppServices.h"
#include "faxprinter/FaxJobName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const QString kDefaultRoot = QStringLiteral("/var/spool/norvane-fax");
constexpr int kMaxNameAttempts = 10000;

// Closes the descriptor at the end of the scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : mFd(fd) {}
    ~Descriptor() {
        if (mFd >= 0)
            close(mFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return mFd; }

private:
    int mFd;
};

QString ErrorText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The name the job gets in the target folder, by the backend's rule: whoever can write to the
// user's folder may have put any name there. A plain extension stays.
std::pair<std::string, std::string> CleanedName(const QByteArray& name) {
    static const QRegularExpression plainExtension(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    const qsizetype dot = name.lastIndexOf('.');
    if (dot > 0 && plainExtension.match(QString::fromLatin1(name.mid(dot + 1))).hasMatch())
        return {FaxJobName::FromTitle(name.left(dot).toStdString(), "Job"), name.mid(dot + 1).toStdString()};
    return {FaxJobName::FromTitle(name.toStdString(), "Job"), {}};
}

bool CopyContent(int input, int output) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(input, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = write(output, buffer + done, static_cast<std::size_t>(got - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += written;
        }
    }
}

} // namespace

FXFaxPrinterSpool::FXFaxPrinterSpool(QString target, Receiver receiver, QString root, QObject* parent)
    : QObject(parent), mTarget(std::move(target)), mReceiver(std::move(receiver)),
      mRoot(root.isEmpty() ? DefaultRoot() : std::move(root)),
      mFolder(QDir(mRoot).filePath(QString::number(getuid()))) {
    connect(&mWatcher, &QFileSystemWatcher::directoryChanged, this, &FXFaxPrinterSpool::Scan);
}

QString FXFaxPrinterSpool::DefaultRoot() {
    const QString root = qEnvironmentVariable("NORVANE_FAX_SPOOL");
    return root.isEmpty() ? kDefaultRoot : root;
}

void FXFaxPrinterSpool::Start() {
    // The backend makes the user's folder with the user's first job.
    if (QFileInfo(mRoot).isDir())
        mWatcher.addPath(mRoot);
    Scan();
}

int FXFaxPrinterSpool::OpenOwnFolder() {
    const int folder =
        open(QFile::encodeName(mFolder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0 && errno == ENOENT) {
        mRefusalLogged = false;
        return -1;
    }
    struct stat status {};
    const bool own = folder >= 0 && fstat(folder, &status) == 0 && status.st_uid == getuid() &&
                     (status.st_mode & 07777) == 0700;
    if (own) {
        mRefusalLogged = false;
        return folder;
    }
    if (folder >= 0)
        close(folder);
    // Another user's folder, a link or one that others may read: its files are not this user's jobs.
    if (!mRefusalLogged)
        AppServices::Log(
            QStringLiteral("The fax printer folder ") + mFolder +
            QStringLiteral(" is not the user's own folder (mode 0700, no link): its files are left"));
    mRefusalLogged = true;
    return -1;
}

void FXFaxPrinterSpool::Scan() {
    const Descriptor folder(OpenOwnFolder());
    if (folder.Get() < 0)
        return;
    if (!mWatcher.directories().contains(mFolder))
        mWatcher.addPath(mFolder);
    DIR* listing = fdopendir(dup(folder.Get()));
    if (!listing) {
        AppServices::Log(QStringLiteral("The fax printer folder ") + mFolder +
                         QStringLiteral(" cannot be read: ") + ErrorText());
        return;
    }
    // Oldest first, so that the jobs come in the order they were printed.
    std::vector<std::pair<timespec, QByteArray>> jobs;
    while (const dirent* entry = readdir(listing)) {
        const QByteArray name(entry->d_name);
        struct stat status {};
        if (name.startsWith('.') || mSetAside.contains(name) ||
            fstatat(folder.Get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        jobs.emplace_back(status.st_mtim, name);
    }
    closedir(listing);
    std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.tv_sec, a.first.tv_nsec, a.second) <
               std::tie(b.first.tv_sec, b.first.tv_nsec, b.second);
    });
    for (const auto& job : jobs)
        Take(folder.Get(), job.second);
}

void FXFaxPrinterSpool::Take(int folder, const QByteArray& name) {
    const Descriptor target(open(QFile::encodeName(mTarget).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (target.Get() < 0)
        return SetAside(name, QStringLiteral("no folder ") + mTarget + QStringLiteral(": ") + ErrorText());
    const auto [base, extension] = CleanedName(name);
    std::string moved;
    bool copy = false;
    for (int attempt = 1; moved.empty() && !copy && attempt <= kMaxNameAttempts; ++attempt) {
        const std::string candidate = FaxJobName::Candidate(base, attempt, extension);
        if (renameat2(folder, name.constData(), target.Get(), candidate.c_str(), RENAME_NOREPLACE) == 0)
            moved = candidate;
        else if (errno == EXDEV || errno == EINVAL)
            copy = true;
        else if (errno != EEXIST)
            return SetAside(name, ErrorText());
    }
    // The spool and the target lie on different file systems: a copy, then the job goes.
    if (copy) {
        const Descriptor input(
            openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {};
        if (input.Get() < 0 || fstat(input.Get(), &status) != 0)
            return SetAside(name, ErrorText());
        if (!S_ISREG(status.st_mode))
            return SetAside(name, QStringLiteral("no plain file"));
        for (int attempt = 1; moved.empty() && attempt <= kMaxNameAttempts; ++attempt) {
            const std::string candidate = FaxJobName::Candidate(base, attempt, extension);
            const Descriptor output(openat(target.Get(), candidate.c_str(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (output.Get() < 0 && errno == EEXIST)
                continue;
            if (output.Get() < 0)
                return SetAside(name, ErrorText());
            if (!CopyContent(input.Get(), output.Get())) {
                const QString why = ErrorText();
                unlinkat(target.Get(), candidate.c_str(), 0);
                return SetAside(name, why);
            }
            moved = candidate;
        }
        // The copy is handed on either way; a job that stays must not come twice.
        if (!moved.empty() && unlinkat(folder, name.constData(), 0) != 0)
            SetAside(name, QStringLiteral("its copy was taken, but it stays: ") + ErrorText());
    }
    if (moved.empty())
        return SetAside(name, QStringLiteral("every name is taken in ") + mTarget);
    const QString file = QDir(mTarget).filePath(QFile::decodeName(QByteArray::fromStdString(moved)));
    AppServices::Log(QStringLiteral("Took the fax printer job ") + file);
    mReceiver(file);
}

void FXFaxPrinterSpool::SetAside(const QByteArray& name, const QString& why) {
    mSetAside.insert(name);
    AppServices::Log(QStringLiteral("The fax printer job ") +
                     QDir(mFolder).filePath(QFile::decodeName(name)) +
                     QStringLiteral(" is left where it is: ") + why);
}
