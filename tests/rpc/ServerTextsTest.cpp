#include "SessionFixture.h"

#include "model/FXAccountsFile.h"
#include "rpc/workers/FXLoginThread.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>

#include <vector>

// Texts the server sends at login are stored as they came, except for the characters XML cannot
// hold, which are dropped on the way into the accounts file: written raw, one of them would make
// the whole file unreadable at the next start and cost every account.
namespace {

struct ServerText {
    char16_t code;  // the character inside each of the server's texts
    QString stored; // what the file keeps of it
};

void PrintTo(const ServerText& text, std::ostream* out) {
    *out << "U+" << std::hex << std::uppercase << int(text.code);
}

std::vector<ServerText> EveryUnstorableText() {
    std::vector<ServerText> texts;
    for (char16_t code = 0; code < 0x20; ++code) {
        const bool held = code == u'\t' || code == u'\n' || code == u'\r';
        texts.push_back({code, held ? QString(QChar(code)) : QString()});
    }
    texts.push_back({0xFFFE, QString()});
    texts.push_back({0xFFFF, QString()});
    // A lone surrogate reaches the client as the UTF-8 bytes of its code, which no text has.
    texts.push_back({0xD800, QString(3, QChar(0xFFFD))});
    texts.push_back({0xDC00, QString(3, QChar(0xFFFD))});
    return texts;
}

class ServerTexts : public SessionTest, public ::testing::WithParamInterface<ServerText> {};

} // namespace

TEST_P(ServerTexts, EveryCharacterArrivingAtLoginLeavesTheAccountsFileReadable) {
    const QString code = QStringLiteral("\\u%1").arg(int(GetParam().code), 4, 16, QLatin1Char('0'));
    const QString dataFile = QDir(TemporaryHome::Path()).filePath(QStringLiteral("server-texts.json"));
    {
        QFile data(dataFile);
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write(QStringLiteral(R"({"server": {"Name": "Front%1Office"}, "groups": ["Sales%1"],
                                     "users": {"demo": {"password": "demo", "groups": ["Sales%1"],
                                                        "settings": {"Alias": "Demo%1User"}}}})")
                       .arg(code)
                       .toUtf8());
    }
    FaxServerSimulator server(dataFile);
    auto account = NewAccount();
    account->Server()->SetPort(server.Port());
    OnWorker([&] { FXLoginThread(account, nullptr, false, session).Run(); });
    ASSERT_TRUE(account->Online());
    auto other = NewAccount(QStringLiteral("reception"), QString());

    const QString folder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("accounts"));
    QDir().mkpath(folder);
    OnWorker([&] { FXAccountsFile(folder).Save({account, other}); });
    const auto loaded = FXAccountsFile(folder).Load();
    ASSERT_EQ(loaded.size(), 2) << "every account is kept";
    const QString stored = GetParam().stored;
    EXPECT_EQ(loaded[0]->User()->Alias(), QStringLiteral("Demo") + stored + QStringLiteral("User"));
    EXPECT_EQ(loaded[0]->Server()->Name(), QStringLiteral("Front") + stored + QStringLiteral("Office"));
    ASSERT_EQ(loaded[0]->User()->Groups().size(), 1);
    EXPECT_EQ(loaded[0]->User()->Groups()[0]->Name(), QStringLiteral("Sales") + stored);
    EXPECT_EQ(loaded[1]->User()->Name(), QStringLiteral("reception"));
}

INSTANTIATE_TEST_SUITE_P(
    EachCharacter, ServerTexts, ::testing::ValuesIn(EveryUnstorableText()), [](const auto& info) {
        return (QStringLiteral("U") +
                QString::number(int(info.param.code), 16).toUpper().rightJustified(4, QLatin1Char('0')))
            .toStdString();
    });
