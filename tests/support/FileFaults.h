#pragma once

#include "support/TemporaryHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/resource.h>

// Limits the size of files this process may write, as a full disk would, while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &mSaved);
        mPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mSaved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mPreviousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mSaved{};
    void (*mPreviousHandler)(int);
};

// Puts a folder in the file's place, which cannot be read, whoever runs the test. Dangling
// links on every name it could be set aside under in the next two minutes (longer than a test
// may run) make setting it aside fail as well, as it does in a folder the user may not write.
inline QString Unloadable(const QString& file) {
    QDir().mkpath(QDir(file).filePath(QStringLiteral("kept")));
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = -1; second <= 120; ++second)
        QFile::link(QDir(TemporaryHome::Path()).filePath(QStringLiteral("nowhere")),
                    file + QStringLiteral(".unreadable-") +
                        now.addSecs(second).toString(QStringLiteral("yyyyMMdd-HHmmss")));
    return file;
}
