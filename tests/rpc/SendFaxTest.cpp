/*
 * Sends a prepared fax through FXAccountRequests to a simulated server, then checks what the
 * server recorded or how the send failed. The fixture builds the fax with its recipients and page
 * files, a test may set a fault on the simulator before sending, and the server's record is read
 * back as JSON. A send goes in stages: the command that announces the fax, the recipients list,
 * then the attachments one by one. A failure at one stage must keep the later ones from starting,
 * and the error must tell whether the server already holds the fax.
 */
#include "QueueFixture.h"

#include "base/FXExceptions.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/TiffFile.h"
#include "rpc/FXAccountRequests.h"
#include "support/OnWorker.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

namespace {
// Writes a TIFF of small one-bit pages and returns the path, so that the call can stand where the
// path is needed.
QString WriteTiff(const QString& path, int pages) {
    QList<QImage> images;
    for (int i = 0; i < pages; ++i) {
        QImage page(400, 200, QImage::Format_Mono);
        // In a one-bit image the fill value is the pixel itself, so the pages alternate between 0
        // and 1 and neighbours differ.
        page.fill(i % 2);
        images << page;
    }
    platform::TiffFile::Write(path, images);
    return path;
}

// The hash as lowercase hex, the form in which the simulator reports what it received.
QString Sha256(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

// The values are QVariants, so a field can hold a bool, as SmartDialing does, or a null string, as
// one Email does.
std::shared_ptr<FXContact> Contact(std::initializer_list<std::pair<const char*, QVariant>> fields) {
    auto contact = std::make_shared<FXContact>();
    for (const auto& [name, value] : fields)
        contact->SetValue(QLatin1String(name), value);
    return contact;
}
} // namespace

// GoogleTest constructs the fixture anew for each test, so a test may alter or delete the fax and
// its page files without affecting the next one.
class SendFax : public QueueTest {
protected:
    SendFax() {
        fax = std::make_shared<FXOutgoingFax>();
        fax->SetSender(QStringLiteral("Demo User"));
        fax->SetSubject(QStringLiteral("Quarterly report – Q4"));
        // The tab here must arrive unchanged, because the comment travels in the request. The
        // recipients travel as tab-separated rows, where the tab in Company and the line break in
        // a name below would break the table, so those are expected back as spaces.
        fax->SetComment(QStringLiteral("Please sign\tand return"));
        fax->SetBilling({QStringLiteral("Client 7")});
        fax->SetPriority(75);
        fax->SetFineResolution(true);
        fax->SetSendMode(3);
        fax->SetDateTime(QDateTime(QDate(2027, 1, 4), QTime(14, 30)));
        // Has both a fax number and an email address, so this one recipient is expected to become
        // two rows.
        fax->AppendRecipient(Contact({{"FullName", QStringLiteral("Zoë Ångström")},
                                      {"Company", QStringLiteral("Acme\tInc")},
                                      {"FaxNumber", QStringLiteral("+1 212 555 0101")},
                                      {"Email", QStringLiteral("zoe@example.com")}}),
                             FXFax::ModeTo);
        // An empty email address must not produce an email row, so this recipient gives a fax row
        // only.
        fax->AppendRecipient(Contact({{"FullName", QStringLiteral("Line\nBreak")},
                                      {"FaxNumber", QStringLiteral("555-0102")},
                                      {"Email", QString()}}),
                             FXFax::ModeCC);
        // A blind copy with an address of its own. The address is expected in EmailBcc of the
        // first recipient's email row, not in a further row, while the number still gets its fax
        // row.
        fax->AppendRecipient(Contact({{"FullName", QStringLiteral("Bob")},
                                      {"FaxNumber", QStringLiteral("555 0103")},
                                      {"SmartDialing", true},
                                      {"Email", QStringLiteral("bob@example.com")}}),
                             FXFax::ModeBCC);
        for (int i = 0; i < 2; ++i) {
            auto attachment = std::make_shared<FXAttachment>();
            // The file name in this path, report0.pdf, is what the error messages below must show,
            // not the name report0 set on the next line.
            attachment->SetOriginalFile(QStringLiteral("/home/demo/report%1.pdf").arg(i));
            attachment->SetName(QStringLiteral("report%1").arg(i));
            // The first file gets one page and the second two, so their contents differ and a
            // mix-up shows in the hashes.
            attachment->SetRenderedFile(WriteTiff(tempFolder + QStringLiteral("/page%1.tif").arg(i), i + 1));
            attachment->SetType(QStringLiteral("image/tiff"));
            fax->AppendAttachment(attachment);
        }
    }

    // Runs the send on a worker and rethrows its exception here, which the catch blocks of the
    // tests rely on. The ten seconds leave ample room for the slow upload of about 2.5 s in the
    // last test.
    void Send() {
        OnWorker([&] { FXAccountRequests(account).SendFax(fax); }, std::chrono::seconds(10));
    }

    // Gives an empty object when the server recorded no send, so lookups in it yield empty values
    // and the expectations fail in the ordinary way.
    QJsonObject LastSend() const {
        const QJsonArray sends = ServerQueues().value(QStringLiteral("sends")).toArray();
        return sends.isEmpty() ? QJsonObject() : sends.last().toObject();
    }

    std::shared_ptr<FXOutgoingFax> fax;
};

TEST_F(SendFax, TheServerReceivesTheFaxItsRecipientsAndItsAttachmentsExactly) {
    OnWorker([&] { FXAccountRequests(account).SendFax(fax); });
    const QJsonObject send = LastSend();
    const QJsonObject request = send.value(QStringLiteral("request")).toObject();
    EXPECT_EQ(request.value(QStringLiteral("From")).toString(), QStringLiteral("Demo User"));
    EXPECT_EQ(request.value(QStringLiteral("Subject")).toString(), QStringLiteral("Quarterly report – Q4"));
    EXPECT_EQ(request.value(QStringLiteral("Comment")).toString(), QStringLiteral("Please sign\tand return"));
    EXPECT_EQ(request.value(QStringLiteral("SendDateTime")).toString(), QStringLiteral("20270104T14:30:00"));
    EXPECT_EQ(request.value(QStringLiteral("Priority")).toInt(), 75);
    EXPECT_EQ(request.value(QStringLiteral("Resolution")).toInt(), 1);
    EXPECT_EQ(request.value(QStringLiteral("Billing1")).toString(), QStringLiteral("Client 7"));
    // A missing key reads as an empty string too, so this holds whether the field is sent empty or
    // left out.
    EXPECT_EQ(request.value(QStringLiteral("Billing3")).toString(), QString());
    EXPECT_FALSE(request.contains(QStringLiteral("LineUse"))) << "the user may not choose a line";
    EXPECT_EQ(request.value(QStringLiteral("NumAttachments")).toInt(), 2);
    // JSON numbers are read as doubles, so the sum of the two file sizes is converted before
    // comparing.
    EXPECT_EQ(request.value(QStringLiteral("AttachmentsSize")).toDouble(),
              double(QFile(fax->Attachment(0)->RenderedFile()).size() +
                     QFile(fax->Attachment(1)->RenderedFile()).size()));

    const QJsonObject recipients = send.value(QStringLiteral("recipients")).toObject();
    EXPECT_EQ(recipients.value(QStringLiteral("content_type")).toString(),
              QStringLiteral("tab-separated-values"));
    EXPECT_TRUE(
        recipients.value(QStringLiteral("user_agent")).toString().startsWith(QLatin1String("Norvane")));
    const QJsonArray rows = recipients.value(QStringLiteral("rows")).toArray();
    // Three recipients make four rows: one email row and three fax rows. The loop below indexes
    // all four, so a wrong count must end the test here, and the received text is printed with it.
    ASSERT_EQ(rows.size(), 4) << recipients.value(QStringLiteral("text")).toString().toStdString();
    struct Expected {
        const char* fullName;
        const char* company;
        const char* number;
        const char* email;
        const char* cc;
        const char* bcc;
        const char* commType;
        const char* smart;
    };
    // The first row is the email row, with CommType 2 and the blind copy's address. The fax rows
    // follow in the order of the recipients with CommType 1, and their email cells are empty.
    const Expected expected[] = {
        {"Zoë Ångström", "Acme Inc", "+1 212 555 0101", "zoe@example.com", "", "bob@example.com", "2", "0"},
        {"Zoë Ångström", "Acme Inc", "+1 212 555 0101", "", "", "", "1", "0"},
        {"Line Break", "", "555-0102", "", "", "", "1", "0"},
        {"Bob", "", "555 0103", "", "", "", "1", "1"},
    };
    for (int i = 0; i < 4; ++i) {
        const QJsonObject row = rows[i].toObject();
        SCOPED_TRACE(i);
        // Only eight cells are compared below. The count also catches a column that was added or
        // lost among the rest.
        EXPECT_EQ(row.size(), 23);
        // This is the one column with letters outside ASCII, so its expected text is decoded as
        // UTF-8.
        EXPECT_EQ(row.value(QStringLiteral("FullName")).toString(), QString::fromUtf8(expected[i].fullName));
        EXPECT_EQ(row.value(QStringLiteral("Company")).toString(), QLatin1String(expected[i].company));
        EXPECT_EQ(row.value(QStringLiteral("Number")).toString(), QLatin1String(expected[i].number));
        EXPECT_EQ(row.value(QStringLiteral("Email")).toString(), QLatin1String(expected[i].email));
        EXPECT_EQ(row.value(QStringLiteral("EmailCc")).toString(), QLatin1String(expected[i].cc));
        EXPECT_EQ(row.value(QStringLiteral("EmailBcc")).toString(), QLatin1String(expected[i].bcc));
        EXPECT_EQ(row.value(QStringLiteral("CommType")).toString(), QLatin1String(expected[i].commType));
        EXPECT_EQ(row.value(QStringLiteral("SmartDialing")).toString(), QLatin1String(expected[i].smart));
    }

    const QJsonArray attachments = send.value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(attachments.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject attachment = attachments[i].toObject();
        EXPECT_EQ(attachment.value(QStringLiteral("content_type")).toString(), QStringLiteral("image/tiff"));
        // Compared index by index, so the attachments must arrive whole and in the order of the
        // fax.
        EXPECT_EQ(attachment.value(QStringLiteral("sha256")).toString(),
                  Sha256(fax->Attachment(i)->RenderedFile()));
    }
}

TEST_F(SendFax, AFailedUploadAfterTheServerTookTheFaxSaysSoAndSendsNothingMore) {
    // The fault is set for one time only. A client that went on after it would get the second
    // attachment through, and the empty list checked at the end would then not be empty.
    simulator.SetFault(QStringLiteral("file:attachments"),
                       {{QStringLiteral("http_status"), 413}, {QStringLiteral("times"), 1}});
    try {
        OnWorker([&] { FXAccountRequests(account).SendFax(fax); });
        FAIL();
    } catch (const FXHTTPException& error) {
        EXPECT_EQ(error.ErrorNumber(), 413);
        EXPECT_EQ(error.Message(), QStringLiteral("sent Quarterly report – Q4 without report0.pdf"))
            << "the document named as the user attached it";
    }
    const QJsonObject send = LastSend();
    // The recipients arrived before the failure, which is why the message says "sent".
    EXPECT_FALSE(send.value(QStringLiteral("recipients")).toObject().isEmpty());
    EXPECT_TRUE(send.value(QStringLiteral("attachments")).toArray().isEmpty());
}

TEST_F(SendFax, ARefusedRecipientsUploadSendsNoAttachment) {
    simulator.SetFault(QStringLiteral("file:recipients"), {{QStringLiteral("http_status"), 500}});
    EXPECT_THROW(OnWorker([&] { FXAccountRequests(account).SendFax(fax); }), FXHTTPException);
    // The refused recipients list is not recorded as an upload, so 0 also means that no attachment
    // followed it.
    EXPECT_EQ(ServerQueues().value(QStringLiteral("uploads")).toArray().size(), 0);
}

TEST_F(SendFax, ARefusedFaxUploadsNothingAndAMissingFaxIsNoSuccess) {
    // The refusal comes in the answer to the command itself, so the error is an FXCommandException
    // and not an HTTP one, and neither recipients nor attachments go out.
    simulator.SetFault(QStringLiteral("cmdSendFax"), {{QStringLiteral("result"), 5}});
    EXPECT_THROW(OnWorker([&] { FXAccountRequests(account).SendFax(fax); }), FXCommandException);
    EXPECT_EQ(ServerQueues().value(QStringLiteral("uploads")).toArray().size(), 0);
    EXPECT_THROW(OnWorker([&] { FXAccountRequests(account).SendFax(nullptr); }), NilObjectException);
}

// Once the server holds the fax, a failed upload is the one failure that says so, with the
// HTTP status when one came.
TEST_F(SendFax, ADroppedUploadAfterTheServerTookTheFaxSaysWhatDidNotArrive) {
    simulator.SetFault(QStringLiteral("file:attachments"),
                       {{QStringLiteral("drop"), true}, {QStringLiteral("times"), 1}});
    try {
        Send();
        ADD_FAILURE() << "the send succeeded";
    } catch (const FXHTTPException& error) {
        // The connection broke before any status came, which is reported as 0.
        EXPECT_EQ(error.ErrorNumber(), 0);
        EXPECT_EQ(error.Message(), QStringLiteral("sent Quarterly report – Q4 without report0.pdf"));
    }
}

// A document whose pages are not on disk would leave the fax short on the server: the server
// hears nothing of the fax.
TEST_F(SendFax, AnAttachmentWithoutItsPagesFailsTheSendBeforeTheServerHearsOfIt) {
    const struct {
        const char* name;
        bool fileGone;
        const char* named;
    } cases[] = {
        {"its page file gone", true, "report1.pdf"},
        {"never stored", false, "Notes"},
    };
    // The order of the cases matters. The first needs the second attachment built by the fixture,
    // and the second case deletes all attachments.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.fileGone) {
            QFile::remove(fax->Attachment(1)->RenderedFile());
        } else {
            fax->DeleteAllAttachments();
            // It has neither a page file nor an original file, so the message can only name it by
            // the name set here.
            auto unstored = std::make_shared<FXAttachment>();
            unstored->SetName(QStringLiteral("Notes"));
            fax->AppendAttachment(unstored);
        }
        // The counter runs on across the cases, so each compares with the value just before its
        // own send.
        const int calls = simulator.CallCount(QStringLiteral("cmdSendFax"));
        try {
            Send();
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "the send succeeded";
        } catch (const FXHTTPException& error) {
            EXPECT_EQ(error.ErrorNumber(), 0);
            EXPECT_EQ(error.Message(), QStringLiteral("not sent Quarterly report – Q4, no pages of %1")
                                           .arg(QLatin1String(row.named)));
        }
        EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdSendFax")), calls);
    }
}

// An error page of a web server in front of the fax server is no acceptance, whatever stands
// before its first tag, and the failure says what came in the user's terms.
TEST_F(SendFax, AnUploadAnsweredWithAnErrorPageFailsWhateverStandsBeforeItsFirstTag) {
    const QString bom(QChar(0xFEFF));
    const QString pages[] = {
        QStringLiteral("<!DOCTYPE html><html><body>Proxy error</body></html>"),
        bom + QStringLiteral("<!DOCTYPE html><html><body>Proxy error</body></html>"),
        bom + QStringLiteral("\r\n  <html><body>Proxy error</body></html>"),
    };
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        simulator.SetFault(QStringLiteral("file:attachments"),
                           {{QStringLiteral("page"), page}, {QStringLiteral("times"), 1}});
        try {
            Send();
            ADD_FAILURE() << "the page counted as an accepted upload";
        } catch (const FXHTTPException& error) {
            // The page comes with status 200, so the status alone looks like success and only the
            // body gives the failure away.
            EXPECT_EQ(error.ErrorNumber(), 200);
            EXPECT_EQ(error.Message(),
                      QStringLiteral("sent Quarterly report – Q4, an error page for report0.pdf"));
        }
    }
}

// The server took the body and never answers: the wait ends once nothing moved for the stall
// limit, while a slow upload that keeps moving goes on past it.
TEST_F(SendFax, AnUnansweredUploadEndsAtTheStallLimitAndASteadyOneOutlastsIt) {
    constexpr int kLimitMs = 500;
    // Set on the session before sending, and it applies to both sends of this test.
    session.SetStallLimit(kLimitMs);
    simulator.SetFault(QStringLiteral("file:attachments"),
                       {{QStringLiteral("silent"), true}, {QStringLiteral("times"), 1}});
    EXPECT_THROW(Send(), FXHTTPException);

    // Some 2 MB taken in 16 KB pieces 20 ms apart: about 2.5 s, never the limit without a byte.
    QFile large(fax->Attachment(0)->RenderedFile());
    // Opening for writing empties the file, so the attachment's page is replaced by plain bytes.
    // The upload passes them on as they are.
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(QByteArray(2 * 1024 * 1024, 'x'));
    // Closing writes out what is still buffered, which has to happen before the send reads the
    // file.
    large.close();
    // 2 MB in pieces of 16 KB makes 128 pieces, and 128 pauses of 20 ms add up to about 2.56 s.
    // Each pause is far below the limit of 500 ms.
    simulator.SetFault(QStringLiteral("file:attachments"), {{QStringLiteral("chunk"), 16384},
                                                            {QStringLiteral("chunk_pause"), 0.02},
                                                            {QStringLiteral("times"), 1}});
    QElapsedTimer clock;
    clock.start();
    Send();
    // Shows that the upload really took longer than the limit. Had it been faster, the success
    // would prove nothing.
    EXPECT_GT(clock.elapsed(), kLimitMs);
    const QJsonArray attachments = LastSend().value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments[0].toObject().value(QStringLiteral("length")).toInt(), 2 * 1024 * 1024);
}
