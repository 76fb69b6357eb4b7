#include "FXFaxPrinterSpool.h"

#include "base/AppServices.h"
#include "base/FXWorker.h"
#include "faxprinter/FaxJobName.h"
#include "platform/CancelToken.h"
#include "platform/RunLockReleaser.h"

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

// A cancel of the pass (the client closes) ends the copy as failed.
bool CopyContent(int input, int output) {
    const platform::CancelToken token = platform::CancelToken::Current();
    char buffer[65536];
    for (;;) {
        if (token.Cancelled()) {
            errno = ECANCELED;
            return false;
        }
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

// What one pass over the folder found and did: made on the worker, read on the UI thread.
struct FXFaxPrinterSpool::Pass {
    enum class Folder { Missing, Own, Refused };
    Folder folder = Folder::Missing;
    // Why the folder could not be listed; empty when it was.
    QString unreadable;
    // The jobs' files in the target folder, in the order they were printed.
    QStringList taken;
    // The jobs that stay, with why.
    QList<std::pair<QByteArray, QString>> setAside;
    // Those among them that are too large, which the user is told of.
    QList<QByteArray> tooLarge;
};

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

FXFaxPrinterSpool::~FXFaxPrinterSpool() {
    FXWorker::EndWork(this);
}

int FXFaxPrinterSpool::OpenOwnFolder(const QString& path, Pass& pass) {
    const int folder =
        open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0 && errno == ENOENT)
        return -1;
    struct stat status {};
    const bool own = folder >= 0 && fstat(folder, &status) == 0 && status.st_uid == getuid() &&
                     (status.st_mode & 07777) == 0700;
    if (own) {
        pass.folder = Pass::Folder::Own;
        return folder;
    }
    if (folder >= 0)
        close(folder);
    pass.folder = Pass::Folder::Refused;
    return -1;
}

void FXFaxPrinterSpool::Scan() {
    // One pass at a time, so that no job is taken twice; a change meanwhile brings another.
    if (mPassing) {
        mScanAgain = true;
        return;
    }
    mPassing = true;
    auto pass = std::make_shared<Pass>();
    FXWorker::Start(
        this,
        [pass, path = mFolder, target = mTarget, setAside = mSetAside] {
            // Files alone, however long a copy takes: the program goes on meanwhile.
            const platform::RunLockReleaser released;
            Walk(path, target, setAside, *pass);
        },
        [this, pass](const std::exception_ptr& failure) {
            mPassing = false;
            Passed(*pass);
            if (std::exchange(mScanAgain, false))
                Scan();
            FXWorker::Raise(failure);
        });
}

void FXFaxPrinterSpool::Walk(const QString& path, const QString& target, const QSet<QByteArray>& setAside,
                             Pass& pass) {
    const Descriptor folder(OpenOwnFolder(path, pass));
    if (folder.Get() < 0)
        return;
    DIR* listing = fdopendir(dup(folder.Get()));
    if (!listing) {
        pass.unreadable = ErrorText();
        return;
    }
    // Oldest first, so that the jobs come in the order they were printed.
    std::vector<std::tuple<timespec, QByteArray, off_t>> jobs;
    while (const dirent* entry = readdir(listing)) {
        const QByteArray name(entry->d_name);
        struct stat status {};
        if (name.startsWith('.') || setAside.contains(name) ||
            fstatat(folder.Get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        jobs.emplace_back(status.st_mtim, name, status.st_size);
    }
    closedir(listing);
    std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a).tv_sec, std::get<0>(a).tv_nsec, std::get<1>(a)) <
               std::tie(std::get<0>(b).tv_sec, std::get<0>(b).tv_nsec, std::get<1>(b));
    });
    for (const auto& [time, name, size] : jobs) {
        if (size > kMostJobBytes) {
            pass.setAside.append({name, QStringLiteral("it is larger than %1 bytes").arg(kMostJobBytes)});
            pass.tooLarge << name;
            continue;
        }
        Take(folder.Get(), name, target, pass);
    }
}

void FXFaxPrinterSpool::Take(int folder, const QByteArray& name, const QString& targetPath, Pass& pass) {
    const auto setAside = [&](const QString& why) {
        pass.setAside.append({name, why});
    };
    const Descriptor target(
        open(QFile::encodeName(targetPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (target.Get() < 0)
        return setAside(QStringLiteral("no folder ") + targetPath + QStringLiteral(": ") + ErrorText());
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
            return setAside(ErrorText());
    }
    // The spool and the target lie on different file systems: a copy, then the job goes.
    if (copy) {
        const Descriptor input(
            openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {};
        if (input.Get() < 0 || fstat(input.Get(), &status) != 0)
            return setAside(ErrorText());
        if (!S_ISREG(status.st_mode))
            return setAside(QStringLiteral("no plain file"));
        for (int attempt = 1; moved.empty() && attempt <= kMaxNameAttempts; ++attempt) {
            const std::string candidate = FaxJobName::Candidate(base, attempt, extension);
            const Descriptor output(openat(target.Get(), candidate.c_str(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (output.Get() < 0 && errno == EEXIST)
                continue;
            if (output.Get() < 0)
                return setAside(ErrorText());
            if (!CopyContent(input.Get(), output.Get())) {
                const QString why = ErrorText();
                unlinkat(target.Get(), candidate.c_str(), 0);
                return setAside(why);
            }
            moved = candidate;
        }
        // The copy is handed on either way; a job that stays must not come twice.
        if (!moved.empty() && unlinkat(folder, name.constData(), 0) != 0)
            setAside(QStringLiteral("its copy was taken, but it stays: ") + ErrorText());
    }
    if (moved.empty())
        return setAside(QStringLiteral("every name is taken in ") + targetPath);
    pass.taken << QDir(targetPath).filePath(QFile::decodeName(QByteArray::fromStdString(moved)));
}

void FXFaxPrinterSpool::Passed(const Pass& pass) {
    if (pass.folder == Pass::Folder::Refused) {
        // Another user's folder, a link or one that others may read: its files are not this
        // user's jobs.
        if (!mRefusalLogged)
            AppServices::Log(
                QStringLiteral("The fax printer folder ") + mFolder +
                QStringLiteral(" is not the user's own folder (mode 0700, no link): its files are left"));
        mRefusalLogged = true;
        return;
    }
    mRefusalLogged = false;
    if (pass.folder == Pass::Folder::Missing)
        return;
    // A job that came after the listing and before the watch brings no change: one more pass,
    // with the watch on, finds it.
    if (!mWatcher.directories().contains(mFolder) && mWatcher.addPath(mFolder))
        mScanAgain = true;
    if (!pass.unreadable.isEmpty())
        AppServices::Log(QStringLiteral("The fax printer folder ") + mFolder +
                         QStringLiteral(" cannot be read: ") + pass.unreadable);
    for (const auto& [name, why] : pass.setAside)
        SetAside(name, why);
    for (const QByteArray& name : pass.tooLarge)
        AppServices::Notice(
            AppServices::LocalizedString(QStringLiteral("FaxPrinterJobTooLarge")),
            AppServices::LocalizedString(QStringLiteral("FaxPrinterJobTooLargeMessage"),
                                         {QFile::decodeName(name), QString::number(kMostJobBytes >> 20)}));
    for (const QString& file : pass.taken) {
        AppServices::Log(QStringLiteral("Took the fax printer job ") + file);
        mReceiver(file);
    }
}

void FXFaxPrinterSpool::SetAside(const QByteArray& name, const QString& why) {
    mSetAside.insert(name);
    AppServices::Log(QStringLiteral("The fax printer job ") +
                     QDir(mFolder).filePath(QFile::decodeName(name)) +
                     QStringLiteral(" is left where it is: ") + why);
}
