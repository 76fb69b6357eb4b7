#include "FuzzSupport.h"

#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace fuzz {

namespace {
// Qt's and the readers' warnings about bad input would drown the fuzzer's own report.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
} // namespace

QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString FreshHome() {
    // Made for the first input and removed, with all in it, when the program ends.
    static struct Environment {
        Environment() {
            qInstallMessageHandler(Quiet);
            // The accounts file looks remembered passwords up in the Secret Service: a session
            // bus that is not there keeps made-up names away from the user's keyring.
            qputenv("DBUS_SESSION_BUS_ADDRESS",
                    QFile::encodeName(QStringLiteral("unix:path=") + TemporaryHome::Path() +
                                      QStringLiteral("/no-session-bus")));
        }
        TemporaryHome home;
    } environment;
    environment.home.Reset();
    return TemporaryHome::Path();
}

QString WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("fuzz: cannot write %s", qPrintable(path));
    return path;
}

} // namespace fuzz
