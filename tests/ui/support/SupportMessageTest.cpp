/*
 * Sends a support mail from a client whose log folder does not exist and examines what arrived.
 * The sink supplies a settings text that names itself, the simulator serves it, and FXEmail
 * fetches it, looks for files and sends, in that order and on a worker.
 */
#include "SupportFixture.h"

#include "rpc/support/FXEmail.h"
#include "support/OnWorker.h"

#include <QJsonArray>

using SupportMessage = SupportFixture;

// Without a support folder nothing is packed: the message goes out as plain UTF-8 text that says
// so, and a blank description is named as missing.
TEST_F(SupportMessage, WithoutAnArchiveTheTextSaysSoInAPlainMessage) {
    SmtpSink sink;
    ServeSettings(sink.SettingsText());
    FXEmail email(TemporaryHome::Path() + QStringLiteral("/no such folder/Client"), QStringLiteral("6.0.1"));
    const auto result = OnWorker([&] {
        EXPECT_TRUE(email.RetrieveSMTPInfo());
        EXPECT_TRUE(email.LocateFiles().isEmpty());
        // The description is not empty but holds nothing except blanks, a newline and a tab, which
        // has to count as none given.
        return email.SendSupportEmail(QStringLiteral("Zo\u00eb"), QStringLiteral("Report"),
                                      QStringLiteral("zoe@example.org"), QStringLiteral(" \n\t "));
    });
    ASSERT_TRUE(result.Ok()) << result.error.toStdString();
    EXPECT_TRUE(email.filZippedFile().isEmpty());

    const QList<QJsonObject> messages = sink.Messages();
    ASSERT_EQ(messages.size(), 1);
    const QJsonObject message = messages[0];
    EXPECT_EQ(message.value(QStringLiteral("content_type")).toString(), QStringLiteral("text/plain"));
    // The sink lists the body of an undivided message as a part too, so the first part is the
    // whole text.
    const QJsonObject part = message.value(QStringLiteral("parts")).toArray().first().toObject();
    EXPECT_EQ(part.value(QStringLiteral("charset")).toString(), QStringLiteral("utf-8"));
    EXPECT_EQ(part.value(QStringLiteral("transfer_encoding")).toString(), QStringLiteral("base64"));
    // Mail text travels with CRLF line ends; they become plain newlines so that the comparisons
    // below can be written with \n.
    const QString text =
        part.value(QStringLiteral("text")).toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("From: Zo\u00eb\n"))) << text.toStdString();
    EXPECT_TRUE(
        text.endsWith(QStringLiteral("\n\n<<no description provided>>\n(There was a problem generating the "
                                     "Support Files Archive, and as a result it was not attached.)")))
        << text.toStdString();
}
