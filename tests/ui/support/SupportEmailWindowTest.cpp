/*
 * Drives the support mail window through its own widgets, against a simulated fax server that
 * serves the settings and an SMTP sink that takes the mail. A typical test serves the settings,
 * opens the window, waits for its collection to end, fills in the sender, clicks Send and waits
 * for the notice. It then compares what the sink recorded with what was typed, and checks whether
 * the packed support files were kept or moved to the Trash.
 */
#include "SupportFixture.h"

#include "base/AppServices.h"
#include "rpc/support/FXEmail.h"
#include "ui/base/ProgressWheel.h"
#include "ui/support/FXSupportEmailWindow.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Holds the window under test and the helpers that wait on it. The window deletes itself after
// closing, so tests must copy out any names they need later while it is still open.
class SupportEmailWindow : public SupportFixture {
protected:
    void TearDown() override {
        // The pointer is null when the test already saw the window deleted; otherwise the window
        // has to go before the base fixture is torn down.
        if (window)
            FXWindow::Delete(window.data());
        SupportFixture::TearDown();
    }

    // The window shown on the settings text, once its collection has ended.
    void Open(const QByteArray& settings) {
        // The settings must be in place first, because the window fetches them by itself once it
        // is shown.
        ServeSettings(settings);
        window = FXSupportEmailWindow::Instance(LogFolder(), QStringLiteral("6.0.1"));
        window->show();
        // ASSERT_TRUE returns from the function it stands in, which is why Open() returns void.
        ASSERT_TRUE(WaitFor([&] { return !window->WorkersRunning(); }));
    }

    void Fill(const QString& name, const QString& address) {
        window->SupportEmailName()->setText(name);
        window->SupportEmailFromAddress()->setText(address);
    }

    QMessageBox* Notice() const {
        // Boxes that were dismissed may still be children of the window, so only a visible one
        // counts. The result is null while none is up, which lets callers poll for it.
        for (QMessageBox* box : window->findChildren<QMessageBox*>())
            if (box->isVisible())
                return box;
        return nullptr;
    }

    // Waits until the closed window is deleted, which comes after its work ended.
    bool Deleted(int timeoutMs = 20000) {
        return WaitFor(
            [&] {
                // deleteLater() only posts an event, which Qt holds until control returns to an
                // event loop. A test body runs in none of its own, so each poll delivers these
                // events by hand.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return window.isNull();
            },
            timeoutMs);
    }

    static QString Text(const QJsonObject& part) {
        // Mail text has CRLF line ends; folding them to LF lets the expectations be written with
        // plain "\n".
        return part.value(QStringLiteral("text"))
            .toString()
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    // A QPointer turns null when its object is destroyed, and both Deleted() and TearDown() depend
    // on that.
    QPointer<FXSupportEmailWindow> window;
};

} // namespace

TEST_F(SupportEmailWindow, SendDeliversOneMessageWithTheLogAndTheProfileOnly) {
    SmtpSink sink;
    // Fax files lie beside the log: none of them leaves.
    QFile fax(QDir(LogFolder()).filePath(QStringLiteral("Faxes/fax-1.tif")));
    // Constructing a QFile touches nothing on disk, so the folder can still be made here, but it
    // must exist before open().
    QDir().mkpath(QFileInfo(fax).absolutePath());
    ASSERT_TRUE(fax.open(QIODevice::WriteOnly));
    fax.write("II*\0");
    fax.close();
    Open(sink.SettingsText());
    EXPECT_EQ(window->SupportEmailSubject()->text(), QStringLiteral("Norvane Client Report"));
    EXPECT_TRUE(window->SupportEmailStatus()->text().isEmpty());
    // The list of packed files, the archive path and the profile name are taken now, because
    // delivery empties the folder and the window is gone at the end.
    const QStringList packed = SupportFiles();
    ASSERT_EQ(packed.size(), 2);
    const QString archive = window->Email().filZippedFile();
    const QString profile = QFileInfo(window->Email().ProfileFile()).fileName();
    EXPECT_EQ(window->AttachmentNames(), QStringLiteral("Log.txt ") + profile + QLatin1Char(' '));
    EXPECT_TRUE(window->SupportEmailAttachmentsNames()->text().contains(
        QUrl::fromLocalFile(window->Email().ProfileFile()).toString(QUrl::FullyEncoded)))
        << "the names open their files";

    Fill(QStringLiteral("J\u00fcrgen M\u00fcller"), QStringLiteral("juergen@example.org"));
    // A line end pasted into the subject starts no header of its own.
    window->SupportEmailSubject()->setText(QStringLiteral("Fax probl\u00e8me\nBcc: evil@example.org"));
    window->SupportEmailComments()->setPlainText(QStringLiteral("It fails.\nTwice."));
    ASSERT_TRUE(window->SupportEmailSend()->isEnabled());
    window->SupportEmailSend()->click();
    // These two checks come straight after the click, before events are processed again, so they
    // see the state while sending.
    EXPECT_FALSE(window->SupportEmailName()->isEnabled());
    EXPECT_EQ(window->SupportEmailStatus()->text(), QStringLiteral("SupportEmailSending"));
    ASSERT_TRUE(WaitFor([&] { return Notice() != nullptr; }));
    EXPECT_EQ(Notice()->text(), QStringLiteral("Email to Technical Support sent."));

    const QList<QJsonObject> messages = sink.Messages();
    ASSERT_EQ(messages.size(), 1) << "the notice follows the server's acceptance";
    const QJsonObject message = messages[0];
    EXPECT_EQ(message.value(QStringLiteral("mail_from")).toString(), QStringLiteral("<juergen@example.org>"));
    // Comparing the whole array also proves that the address pasted into the subject did not
    // become a second recipient.
    EXPECT_EQ(message.value(QStringLiteral("rcpt_to")).toArray(),
              QJsonArray{QStringLiteral("<help@norvane.test>")});
    EXPECT_EQ(message.value(QStringLiteral("login")).toString(), SmtpSink::kUser);
    EXPECT_TRUE(message.value(QStringLiteral("tls")).toBool());
    EXPECT_EQ(message.value(QStringLiteral("to")).toString(), QStringLiteral("help@norvane.test"));
    EXPECT_EQ(message.value(QStringLiteral("subject")).toString(),
              QStringLiteral("Fax probl\u00e8me Bcc: evil@example.org juergen@example.org"));
    EXPECT_FALSE(message.value(QStringLiteral("headers")).toArray().contains(QStringLiteral("Bcc")));
    EXPECT_FALSE(message.value(QStringLiteral("date")).toString().isEmpty());
    EXPECT_EQ(message.value(QStringLiteral("boundary")).toString(), FXEmail::kBoundary);
    // 998 characters, without the CRLF, is the longest line the mail standard allows, and a line
    // feed without its carriage return is not a valid line end.
    EXPECT_LE(message.value(QStringLiteral("longest_line")).toInt(), 998);
    EXPECT_FALSE(message.value(QStringLiteral("bare_line_feed")).toBool());

    const QJsonArray parts = message.value(QStringLiteral("parts")).toArray();
    ASSERT_EQ(parts.size(), 2);
    const QJsonObject text = parts[0].toObject();
    EXPECT_EQ(text.value(QStringLiteral("charset")).toString(), QStringLiteral("utf-8"));
    const QString body = Text(text);
    EXPECT_TRUE(
        body.startsWith(QStringLiteral("From: J\u00fcrgen M\u00fcller\nSubject: Fax probl\u00e8me Bcc: "
                                       "evil@example.org\n\nNorvane Client Version: 6.0.1\n"
                                       "Norvane Fax PPD File Version: ")))
        << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("\n\nIt fails.\nTwice."))) << body.toStdString();

    const QJsonObject attachment = parts[1].toObject();
    EXPECT_EQ(attachment.value(QStringLiteral("filename")).toString(), QFileInfo(archive).fileName());
    EXPECT_EQ(attachment.value(QStringLiteral("zip_comment")).toString(), FXEmail::kArchiveComment);
    const QJsonArray lines = attachment.value(QStringLiteral("line_lengths")).toArray();
    ASSERT_FALSE(lines.isEmpty());
    // Base64 in MIME is wrapped at 76 characters. Every line but the last must be full, so the
    // loop stops one short and the last line is only held to the limit.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        ASSERT_EQ(lines[i].toInt(), 76) << "line " << i;
    EXPECT_LE(lines.last().toInt(), 76);
    const QJsonArray entries = attachment.value(QStringLiteral("zip_entries")).toArray();
    // Exactly two entries, the log and the profile, is what shows that the fax file created above
    // stayed behind.
    ASSERT_EQ(entries.size(), 2);
    const QJsonObject log = entries[0].toObject();
    EXPECT_EQ(log.value(QStringLiteral("name")).toString(), QStringLiteral("Log.txt"));
    EXPECT_EQ(log.value(QStringLiteral("text")).toString().toUtf8(), kLog);
    EXPECT_EQ(log.value(QStringLiteral("compress_type")).toInt(), 8);
    EXPECT_EQ(log.value(QStringLiteral("extra")).toInt(), 0);
    const QDateTime logDate = QFileInfo(QDir(LogFolder()).filePath(QStringLiteral("Log.txt"))).lastModified();
    const QJsonArray stamp = log.value(QStringLiteral("date_time")).toArray();
    // Seconds are left out of the comparison because a ZIP time stamp keeps them in steps of two.
    ASSERT_EQ(stamp.size(), 6);
    EXPECT_EQ(QDate(stamp[0].toInt(), stamp[1].toInt(), stamp[2].toInt()), logDate.date());
    EXPECT_EQ(stamp[3].toInt(), logDate.time().hour());
    EXPECT_EQ(stamp[4].toInt(), logDate.time().minute());
    const QJsonObject profileEntry = entries[1].toObject();
    EXPECT_EQ(profileEntry.value(QStringLiteral("name")).toString(), profile);
    const QString profileText = profileEntry.value(QStringLiteral("text")).toString();
    for (const char* line : {"Distribution: ", "Kernel: ", "Processor: ", "Memory: ", "Network interfaces:",
                             "Printer queues (lpstat -p -d):", "Norvane Fax PPD File Version: "})
        EXPECT_TRUE(profileText.contains(QLatin1String(line))) << line;
    // The interfaces by name and state only: no address of the machine.
    EXPECT_FALSE(profileText.contains(QStringLiteral("127.0.0.1")));

    // Delivered: the files went to the Trash, and the notice's OK closes the window.
    EXPECT_TRUE(SupportFiles().isEmpty());
    // The files must already be in the Trash while the notice is still open, before its button is
    // clicked.
    for (const QString& file : packed)
        EXPECT_TRUE(TrashedFiles().contains(file)) << file.toStdString();
    Notice()->buttons().first()->click();
    EXPECT_TRUE(Deleted());
}

TEST_F(SupportEmailWindow, AServerWithoutStartTlsGetsNeitherLoginNorMessage) {
    // This sink does not offer STARTTLS, so the client has to give up before it sends the password
    // or the message in plain text.
    SmtpSink sink(SmtpSink::Mode::NoStartTls);
    preferences.SetSetting(QStringLiteral("SupportMailboxAddress"), QStringLiteral("help@norvane.test"));
    Open(sink.SettingsText());
    Fill(QStringLiteral("Jane"), QStringLiteral("jane@example.org"));
    window->SupportEmailSend()->click();
    ASSERT_TRUE(WaitFor([&] { return Notice() != nullptr; }));

    // The explanation has three lines: the support address, the path of the archive and the error
    // code.
    const QStringList explanation = Notice()->informativeText().split(QLatin1Char('\n'));
    ASSERT_EQ(explanation.size(), 3);
    EXPECT_TRUE(explanation[0].contains(QStringLiteral("help@norvane.test")));
    EXPECT_EQ(explanation[1], window->Email().filZippedFile());
    EXPECT_EQ(explanation[2], QStringLiteral("Error Code: 64")) << "CURLE_USE_SSL_FAILED";
    // EHLO shows that the client did connect. Without it, the missing commands below would prove
    // nothing.
    EXPECT_TRUE(sink.Saw(QStringLiteral("EHLO")));
    for (const char* command : {"AUTH", "MAIL", "DATA"})
        EXPECT_FALSE(sink.Saw(QLatin1String(command))) << command;
    // Kept for sending by hand, and the user may try again.
    EXPECT_TRUE(QFileInfo::exists(window->Email().filZippedFile()));
    // Unlike after a delivery, the window stays open, with its status cleared and Send enabled
    // again.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->SupportEmailStatus()->text().isEmpty());
    EXPECT_TRUE(window->SupportEmailSend()->isEnabled());
    Notice()->buttons().first()->click();
}

TEST_F(SupportEmailWindow, SendNeedsANameOneAddressAndSettings) {
    SmtpSink sink;
    Open(sink.SettingsText());
    // Each row gives the two fields and whether Send should then be on. The name only has to be
    // non-empty, so blanks pass, while the address must be a single plain ASCII one. The length
    // limit is 254 bytes: "@example.org" takes 12, so 242 letters before it just fit and 243 do
    // not.
    const struct {
        const char* name;
        QString sender;
        QString address;
        bool enabled;
    } rows[] = {
        {"nothing typed", {}, {}, false},
        {"a name alone", QStringLiteral("Jane"), {}, false},
        {"an address alone", {}, QStringLiteral("jane@example.org"), false},
        {"both", QStringLiteral("Jane"), QStringLiteral("jane@example.org"), true},
        {"a name of blanks", QStringLiteral("  "), QStringLiteral("jane@example.org"), true},
        {"an address of blanks", QStringLiteral("Jane"), QStringLiteral("   "), false},
        {"no at sign", QStringLiteral("Jane"), QStringLiteral("jane.example.org"), false},
        {"a blank inside", QStringLiteral("Jane"), QStringLiteral("jane doe@example.org"), false},
        {"angle brackets", QStringLiteral("Jane"), QStringLiteral("<jane@example.org>"), false},
        {"a line end", QStringLiteral("Jane"), QStringLiteral("jane@example.org\r\nRCPT TO:<x@y.z>"), false},
        {"two addresses", QStringLiteral("Jane"), QStringLiteral("jane@example.org,x@y.z"), false},
        {"two at signs", QStringLiteral("Jane"), QStringLiteral("jane@x@example.org"), false},
        {"a quoted name", QStringLiteral("Jane"), QStringLiteral("\"Jane\"@example.org"), false},
        {"a letter beyond ASCII", QStringLiteral("Jane"), QString::fromUtf8("zo\xc3\xab@example.org"), false},
        {"a control character", QStringLiteral("Jane"), QStringLiteral("jane@example.org\x7f"), false},
        {"254 bytes", QStringLiteral("Jane"), QString(242, QLatin1Char('j')) + QStringLiteral("@example.org"),
         true},
        {"255 bytes", QStringLiteral("Jane"), QString(243, QLatin1Char('j')) + QStringLiteral("@example.org"),
         false},
        {"dots and plus signs", QStringLiteral("Jane"), QStringLiteral("jane.doe+fax@mail.example.org"),
         true},
    };
    // One window serves all rows, so Send must follow every edit in both directions, turning off
    // again after a valid row.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Fill(row.sender, row.address);
        EXPECT_EQ(window->SupportEmailSend()->isEnabled(), row.enabled);
    }
    // A valid sender is set again first, so that clearing the other two fields is the only thing
    // that could turn Send off.
    Fill(QStringLiteral("Jane"), QStringLiteral("jane@example.org"));
    window->SupportEmailComments()->setPlainText({});
    window->SupportEmailSubject()->clear();
    EXPECT_TRUE(window->SupportEmailSend()->isEnabled()) << "the subject and the description do not count";
}

TEST_F(SupportEmailWindow, SettingsThatCannotBeFetchedLeaveSendOff) {
    // The server does answer, but with a page that is no settings text, and that has to count as
    // unavailable.
    Open("<html><body>Not here</body></html>");
    Fill(QStringLiteral("Jane"), QStringLiteral("jane@example.org"));
    EXPECT_EQ(window->SupportEmailStatus()->text(), QStringLiteral("SupportEmailSettingsUnavailable"));
    EXPECT_FALSE(window->SupportEmailSend()->isEnabled());
    // The shipped message shows whole beside the buttons.
    QLabel* status = window->SupportEmailStatus();
    // Up to here the status showed the text's key; the shipped wording is needed to measure its
    // real size.
    services.SetShippedTexts();
    status->setText(AppServices::LocalizedString(QStringLiteral("SupportEmailSettingsUnavailable")));
    const QRect room(QPoint(), status->size());
    // The text is measured with the label's own alignment and wrapping, since a wrapped text needs
    // more height and less width than a single line.
    const int flags = int(status->alignment()) | (status->wordWrap() ? Qt::TextWordWrap : 0);
    EXPECT_TRUE(room.contains(status->fontMetrics().boundingRect(room, flags, status->text())));
    EXPECT_LE(status->geometry().right(), window->CancelButton()->geometry().left());
    EXPECT_EQ(SupportFiles().size(), 2) << "the files are still packed for sending by hand";
}

// However the window closes unsent, the archive and the profile go to the Trash.
TEST_F(SupportEmailWindow, CancelAndClosingTrashTheSupportFiles) {
    SmtpSink sink;
    // Shared by two rows, which differ only in whether the data home exists.
    const auto cancel = [](FXSupportEmailWindow& w) {
        w.CancelButton()->click();
    };
    const struct {
        const char* name;
        // Each way of closing is a function run on the open window, so the checks in the loop are
        // the same for all of them.
        std::function<void(FXSupportEmailWindow&)> close;
        bool dataHome = true;
    } rows[] = {
        {"Cancel", cancel},
        {"MenuClose",
         [](FXSupportEmailWindow& w) {
             w.MenuHandlers().Run(QStringLiteral("MenuClose"));
         }},
        {"the window manager",
         [](FXSupportEmailWindow& w) {
             w.close();
         }},
        // Qt then made a Trash of its own in the current folder.
        {"Cancel before the data home exists", cancel, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each round opens a new window and packs new files. This works because the round before
        // waited for its window to be deleted, as Instance() hands back one that is still there.
        Open(sink.SettingsText());
        const QStringList packed = SupportFiles();
        ASSERT_EQ(packed.size(), 2);
        // The folder is removed after packing and just before closing, so the move to the Trash
        // itself has to cope with its absence.
        if (!row.dataHome) {
            ASSERT_TRUE(QDir(TemporaryHome::Path() + QStringLiteral("/.local")).removeRecursively());
        }
        row.close(*window);
        EXPECT_TRUE(Deleted());
        EXPECT_TRUE(SupportFiles().isEmpty());
        for (const QString& file : packed)
            EXPECT_TRUE(TrashedFiles().contains(file)) << file.toStdString();
    }
    EXPECT_TRUE(sink.Messages().isEmpty());
}

TEST_F(SupportEmailWindow, TheWindowStaysLiveWhileTheSettingsLoadAndCancelLeavesNoFiles) {
    SmtpSink sink;
    // Open() is not used here because it waits for the workers to end, and this test needs the
    // window while the fetch is still running.
    ServeSettings(sink.SettingsText());
    simulator->SetFault(kSettingsPath, {{QStringLiteral("delay"), 10}});
    window = FXSupportEmailWindow::Instance(LogFolder(), QStringLiteral("6.0.1"));
    window->show();
    // Waiting for the server to count the call makes sure that a request is really under way, both
    // for the checks below and for the cancel.
    ASSERT_TRUE(WaitFor([&] { return simulator->CallCount(kSettingsPath) == 1; }));
    EXPECT_TRUE(window->WorkersRunning());
    EXPECT_TRUE(window->Wheel()->isVisible());
    // Both fields are valid, so only the missing settings can be keeping Send off.
    Fill(QStringLiteral("Jane"), QStringLiteral("jane@example.org"));
    EXPECT_EQ(window->SupportEmailName()->text(), QStringLiteral("Jane"));
    EXPECT_FALSE(window->SupportEmailSend()->isEnabled());
    EXPECT_EQ(FXSupportEmailWindow::Instance(LogFolder(), QStringLiteral("6.0.1")), window.data())
        << "one window at a time";

    // The window hides at once, but it is deleted only after its worker has ended.
    window->CancelButton()->click();
    EXPECT_FALSE(window->isVisible());
    // The fetch is cancelled rather than waited for.
    EXPECT_TRUE(Deleted(5000));
    EXPECT_TRUE(SupportFiles().isEmpty());
}
