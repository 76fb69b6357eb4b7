/*
 * Fetches the support settings once per table row and checks which ones FXEmail holds afterwards.
 * A row first loads the text at /earlier.txt and then points the same FXEmail at its own path, so
 * a refused reply shows as port 1025 and a taken one as port 2525. The simulator and the
 * preferences live through all rows, which is why a row has a path of its own and sets the URL
 * twice.
 */
#include "SupportFixture.h"

#include "rpc/support/FXEmail.h"
#include "support/OnWorker.h"

namespace {

using SupportSettings = SupportFixture;

// Of these seven lines the test reads back the host (first), the port (second), the recipient
// (fourth) and the login (sixth). The row "six lines" lacks the seventh and is refused.
const QByteArray kPlain = "127.0.0.1\n2525\nsender@example.org\nhelp@norvane.test\n1\nsupport\ns3cret\n";

} // namespace

// Each fetch starts from the settings of an earlier good one: only a usable reply replaces
// them, whole; any other leaves them as they were.
TEST_F(SupportSettings, OnlyAUsableHttpsReplyReplacesTheSettings) {
    // Apart from the host, each value differs from kPlain, so a mixture of two replies would fail
    // the checks on port, recipient or login.
    const QByteArray earlier = "127.0.0.1\n1025\nold@example.org\nold@norvane.test\n0\nold\nold\n";
    ServeSettings(earlier, QStringLiteral("text/plain"), QStringLiteral("/earlier.txt"));
    const struct {
        const char* name;
        QByteArray content; // empty: nothing served at the path
        QString type = QStringLiteral("text/plain");
        // An empty object means that the simulator answers without a fault.
        QJsonObject fault = {};
        bool plainHttp = false;
        // What RetrieveSMTPInfo is expected to return, and with it which of the two sets of values
        // must be held afterwards.
        bool taken;
    } rows[] = {
        {"plain", kPlain, {}, {}, false, true},
        {"base64", kPlain.toBase64(), {}, {}, false, true},
        {"base64 in lines", kPlain.toBase64().insert(20, "\r\n"), {}, {}, false, true},
        {"CRLF line ends", QByteArray(kPlain).replace("\n", "\r\n"), {}, {}, false, true},
        {"six lines",
         "127.0.0.1\n2525\nsender@example.org\nhelp@norvane.test\n1\nsupport",
         {},
         {},
         false,
         false},
        {"404", {}, {}, {}, false, false},
        {"an error page with status 500", kPlain, {}, {{QStringLiteral("http_status"), 500}}, false, false},
        {"an HTML page", "<html><body>Moved</body></html>", QStringLiteral("text/html"), {}, false, false},
        {"http://", kPlain, {}, {}, true, false},
        {"no reply within the limit", kPlain, {}, {{QStringLiteral("delay"), 3}}, false, false},
        {"port 0", "127.0.0.1\nsmtp\na@b.c\nhelp@norvane.test\n1\nu\np\n", {}, {}, false, false},
        {"port past 65535", "127.0.0.1\n70000\na@b.c\nhelp@norvane.test\n1\nu\np\n", {}, {}, false, false},
        {"a control character",
         "127.0.0.1\n2525\na@b.c\nhelp@norvane.test\n1\nu\x1b\np\n",
         {},
         {},
         false,
         false},
        {"two recipients",
         "127.0.0.1\n2525\na@b.c\nhelp@norvane.test, x@y.z\n1\nu\np\n",
         {},
         {},
         false,
         false},
    };
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The first row gets /settings-1.txt, the next /settings-2.txt, so neither content nor a
        // fault set for one row can reach another.
        const QString path = QStringLiteral("/settings-%1.txt").arg(++number);
        if (!row.content.isEmpty())
            ServeSettings(row.content, row.type, path);
        if (!row.fault.isEmpty())
            simulator->SetFault(path, row.fault);
        // A new object per row starts without settings; those it holds before the second fetch
        // come from /earlier.txt alone.
        FXEmail email(LogFolder(), QStringLiteral("6.0"));
        // The limit is the test's, so that a late reply does not cost the whole default.
        email.SetSettingsTimeout(1000);
        preferences.SetSetting(QStringLiteral("SupportSettingsURL"),
                               simulator->BaseUrl() + QStringLiteral("/earlier.txt"));
        // If this fetch failed, a refused row could not show that the earlier values are kept, so
        // the failure ends the test.
        ASSERT_TRUE(OnWorker([&] { return email.RetrieveSMTPInfo(); }));
        // The clear-text address has the same host, port and path as the HTTPS one, so the scheme
        // alone decides that row.
        const QString url = (row.plainHttp ? QStringLiteral("http://127.0.0.1:%1").arg(simulator->Port())
                                           : simulator->BaseUrl()) +
                            path;
        preferences.SetSetting(QStringLiteral("SupportSettingsURL"), url);
        // Forgets the fetch of /earlier.txt, so that the count below covers the second fetch
        // alone.
        simulator->ResetCalls();

        EXPECT_EQ(OnWorker([&] { return email.RetrieveSMTPInfo(); }), row.taken);

        // Settings are held in either case: the new ones, or the earlier ones after a refusal.
        EXPECT_TRUE(email.HasSettings());
        EXPECT_EQ(email.SMTPPort(), row.taken ? 2525 : 1025);
        EXPECT_EQ(email.SMTPHost(), QStringLiteral("127.0.0.1")) << "no CR is left at a value's end";
        EXPECT_EQ(email.SMTPToAddress(),
                  row.taken ? QStringLiteral("help@norvane.test") : QStringLiteral("old@norvane.test"));
        EXPECT_EQ(email.SMTPLoginID(), row.taken ? QStringLiteral("support") : QStringLiteral("old"));
        if (row.plainHttp) {
            EXPECT_EQ(simulator->CallCount(path), 0) << "nothing is fetched in clear text";
        }
    }
}
