#include "AppFixture.h"

#include "support/TemporaryHome.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace {

using StartUp = AppFixture;

mode_t Mode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

QString AccountsFile(const App& app) {
    return QDir(app.ConfigurationFolder()).filePath(QStringLiteral("Norvane Ziz Arurod User Logins"));
}

} // namespace

TEST_F(StartUp, TheClientsFoldersAndFilesAreTheUsersAlone) {
    mApp->Event_Open();
    mApp->Event_Close();
    for (const QString& folder : {mApp->ConfigurationFolder(), mApp->UserDataFolder(), mApp->UserFaxesFolder(),
                                  QFileInfo(mApp->UserDataFolder()).absolutePath()})
        EXPECT_EQ(Mode(folder), 0700u) << folder.toStdString();
    EXPECT_EQ(Mode(AccountsFile(*mApp)), 0600u);
}

TEST_F(StartUp, SavesThatAnInterruptedRunLeftAreRemovedAndNothingElse) {
    const QStringList left = {QDir(mApp->ConfigurationFolder()).filePath(QStringLiteral("temp4711")),
                              QDir(mApp->UserFaxesFolder()).filePath(QStringLiteral("temp12"))};
    const QStringList kept = {QDir(mApp->ConfigurationFolder()).filePath(QStringLiteral("temp4711.tif")),
                              QDir(mApp->UserFaxesFolder()).filePath(QStringLiteral("template"))};
    for (const QString& file : left + kept) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("partial");
    }
    Start();
    mApp->Event_Open();
    for (const QString& file : left)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    for (const QString& file : kept)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(LogMessages(mApp->UserDataFolder())
                    .contains(QStringLiteral("Removed the file an interrupted save left: ") + left[0]));
}
