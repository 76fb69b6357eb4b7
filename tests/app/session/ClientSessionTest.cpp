/*
 * Runs client sessions on a temporary home and checks what reaches the disk and what comes back
 * from it. One test saves a session and loads a second one from the same home. The parameterised
 * test damages one file first, then loads and saves, and looks at the defaults, the log and the
 * bytes left over. LoadAll gives both tests the same order of loads, and kFiles holds the path and
 * the broken text for each file, crossed with the two faults. TestServices is built before the
 * sessions and collects the hints, log lines and errors that the checks read.
 */
#include "app/FXClientSession.h"
#include "model/addressbook/FXAddressBook.h"
#include "support/FileFaults.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

// The open event's loads, in the order the application runs them.
void LoadAll(FXClientSession& session) {
    session.LoadPreferences();
    session.LoadAnnotationTools();
    session.LoadAccounts();
    session.LoadAddressBook(nullptr);
    session.LoadUserFolders();
}

// A file that will not open reads as an empty array, so comparing it with the expected bytes fails
// in the test instead of in here.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The assertion returns from this helper alone, and the calling test runs on. The QFile closes at
// the end of the scope, so the bytes are written out before a session loads them.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The copies that a load set aside of the file.
QStringList SetAsideCopies(const QString& file) {
    // The pattern keeps the full file name in front, as in "Client Preferences.unreadable-*". The
    // entries come back as bare names without their folder.
    const QFileInfo info(file);
    return QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral(".unreadable-*")});
}

// One of the session's files, and what is left of it after a write that broke off.
struct SessionFile {
    const char* name;
    // A function and not a string, since the configuration folder is only known from a session
    // while the table is built before the tests run.
    std::function<QString(const FXClientSession&)> path;
    QByteArray truncated;
};

void PrintTo(const SessionFile& file, std::ostream* out) {
    *out << file.name;
}

const SessionFile kFiles[] = {
    {"Preferences",
     [](const FXClientSession&) {
         // Built from the home alone; the three paths below ask the session for its configuration
         // folder.
         return QDir(TemporaryHome::Path())
             .filePath(QStringLiteral(".config/Norvane Fax/Client Preferences"));
     },
     "<?xml version=\"1.0\"?><Preferences><Language>fr</Langu"},
    {"Accounts",
     [](const FXClientSession& session) {
         return QDir(session.ConfigurationFolder())
             .filePath(QStringLiteral("Norvane Ziz Arurod User Logins"));
     },
     "<?xml version=\"1.0\"?><logins version=\"1.1\"><login name=\"Desk\"><server na"},
    {"UserFolders",
     [](const FXClientSession& session) {
         return QDir(session.ConfigurationFolder())
             .filePath(QStringLiteral("Norvane Ziz Arurod User Folders"));
     },
     "<folders version=\"1\"><folder name=\"Lost"},
    {"AddressBooks",
     [](const FXClientSession& session) {
         return QDir(session.ConfigurationFolder()).filePath(QStringLiteral("Norvane Ziz Arurod Books"));
     },
     "<books version=\"1\"><book name=\"Lost"},
};

enum class Fault { Truncated, Unreadable };

// Four files times two faults make eight runs.
class ClientSessionFaults : public ::testing::TestWithParam<std::tuple<SessionFile, Fault>> {};

} // namespace

// What one session saves, the next one on the same home loads.
TEST(ClientSession, WhatItSavesTheNextSessionLoads) {
    TestServices services;
    {
        // The block ends the first session before the next one is built, so what the second holds
        // has come through the files.
        FXClientSession session;
        LoadAll(session);
        EXPECT_EQ(session.AccountCount(), 0);
        EXPECT_EQ(session.UserFolderCount(), 0);
        auto account = FXAccount::New();
        account->SetName(QStringLiteral("Desk"));
        account->User()->SetName(QStringLiteral("ann"));
        session.AppendAccount(account);
        auto folder = std::make_shared<FXLocalIncomingFolder>();
        folder->SetName(QStringLiteral("Orders"));
        folder->SetFolder(QDir(session.UserFaxesFolder()).filePath(QStringLiteral("Orders")));
        session.AppendUserFolder(folder);
        session.Preferences()->SetSetting(QStringLiteral("Country"), QStringLiteral("CH"));
        session.SaveAll();
        EXPECT_TRUE(account->ParentIsApplication());
    }
    // The comparison is exact: one hint for each append, in that order, and none from the loads or
    // from SaveAll.
    EXPECT_EQ(services.ApplicationHints(), (QStringList{"AccountAdded", "UserFolderAdded"}));

    FXClientSession next;
    LoadAll(next);
    ASSERT_EQ(next.AccountCount(), 1);
    EXPECT_EQ(next.Account(0)->Name(), QStringLiteral("Desk"));
    EXPECT_EQ(next.Account(0)->User()->Name(), QStringLiteral("ann"));
    ASSERT_EQ(next.UserFolderCount(), 1);
    EXPECT_EQ(next.UserFolder(0)->Name(), QStringLiteral("Orders"));
    EXPECT_EQ(next.Preferences()->StringSetting(QStringLiteral("Country")), QStringLiteral("CH"));
}

// A file that breaks off is set aside whole, one that cannot be read stays in its place; either
// way the session goes on with the defaults, the log names the file and the user's bytes survive
// the saves.
TEST_P(ClientSessionFaults, ABrokenFileGivesTheDefaultsAndKeepsTheUsersData) {
    const auto& [file, fault] = GetParam();
    TestServices services;
    FXClientSession session;
    // The session comes first because it supplies the path, and the damage has to be done before
    // LoadAll reads the file.
    const QString path = file.path(session);
    if (fault == Fault::Truncated) {
        WriteBytes(path, file.truncated);
    } else {
        services.ExpectErrors();
        Unloadable(path);
    }
    LoadAll(session);

    // The broken texts already name a "Desk" login and a "Lost" folder, so zero shows that entries
    // read before the break are dropped.
    EXPECT_EQ(session.AccountCount(), 0);
    EXPECT_EQ(session.UserFolderCount(), 0);
    // The truncated preferences ask for "fr"; "en" shows that the half-read value was not taken
    // over.
    EXPECT_EQ(session.Preferences()->StringSetting(QStringLiteral("Language")), QStringLiteral("en"));
    EXPECT_NE(session.AddressBook(), nullptr);
    // Memory now holds defaults in place of the damaged file's content, so this save is the moment
    // that could overwrite the user's bytes. The checks on the file only mean something after it.
    session.SaveAll();

    const QStringList logged = services.LogLines();
    if (fault == Fault::Truncated) {
        const QStringList copies = SetAsideCopies(path);
        ASSERT_EQ(copies.size(), 1);
        const QString copy = QDir(QFileInfo(path).absolutePath()).filePath(copies[0]);
        EXPECT_EQ(ReadBytes(copy), file.truncated);
        EXPECT_EQ(
            logged.filter(QStringLiteral("could not be read completely and was kept as ") + copy).size(), 1)
            << logged.join(QLatin1Char('|')).toStdString();
    } else {
        EXPECT_TRUE(QFileInfo(path).isDir()) << "the save left it as it was";
        EXPECT_TRUE(logged.contains(QStringLiteral("Left %1 as it was: it did not load").arg(path)))
            << logged.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(services.ReportedErrors().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Load, ClientSessionFaults,
                         ::testing::Combine(::testing::ValuesIn(kFiles),
                                            ::testing::Values(Fault::Truncated, Fault::Unreadable)),
                         [](const auto& info) {
                             // Gives names such as "AccountsTruncated". GoogleTest accepts
                             // letters, digits and underscores here and wants each name once, so a
                             // new row in kFiles needs a unique name without blanks.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Fault::Truncated ? "Truncated"
                                                                                 : "Unreadable");
                         });
