/*
 * Makes a fresh folder and points this process's home and XDG variables at it. Keep one object
 * alive at a time: the static Path reads gPath, which each constructor overwrites and each
 * destructor clears.
 */
#include "TemporaryHome.h"

#include <QDir>

#include <cstdlib>
#include <stdexcept>

namespace {
QString gPath;

void Point(const char* variable, const QString& path) {
    QDir().mkpath(path);
    ::setenv(variable, QFile::encodeName(path).constData(), 1);
}
} // namespace

TemporaryHome::TemporaryHome() {
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/norvane-test-XXXXXX";
    // mkdtemp writes the chosen name over the six X's in place, so pattern then holds the real
    // path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary home");
    mPath = QString::fromLocal8Bit(pattern);
    gPath = mPath;
    PointVariables();
}

void TemporaryHome::Reset() {
    // The path itself stays the same, so gPath remains right; PointVariables makes the subfolders
    // again.
    QDir(mPath).removeRecursively();
    QDir().mkpath(mPath);
    PointVariables();
}

void TemporaryHome::PointVariables() {
    Point("HOME", mPath);
    Point("XDG_CONFIG_HOME", mPath + QStringLiteral("/.config"));
    Point("XDG_DATA_HOME", mPath + QStringLiteral("/.local/share"));
    Point("XDG_CACHE_HOME", mPath + QStringLiteral("/.cache"));
    Point("XDG_STATE_HOME", mPath + QStringLiteral("/.local/state"));
    Point("XDG_RUNTIME_DIR", mPath + QStringLiteral("/.runtime"));
    // The XDG specification wants the runtime folder open to its owner alone.
    QFile::setPermissions(mPath + QStringLiteral("/.runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TemporaryHome::~TemporaryHome() {
    QDir(mPath).removeRecursively();
    gPath.clear();
}

QString TemporaryHome::Path() {
    return gPath;
}
