/*
 * Runs the requests that act on single faxes against the simulator and checks both ends: the model
 * and local files on one side, the server's record on the other. The fixture lists one incoming
 * and one outgoing fax, which the tests then retrieve, preview, change or delete. To see failures
 * they plant a fault or a whole reply in the simulator, and several repeat the request on the same
 * object. The rule they hold to is that a failed retrieval leaves the fax as it was listed and no
 * file in the temp folder. Requests that change an item share one parameterised test, fed by a
 * table of operations.
 */
#include "QueueFixture.h"

#include "base/FXExceptions.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/TiffFile.h"
#include "rpc/FXAccountRequests.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Keeps the reported percentages in order, repeats included, so that a test can compare the whole
// sequence at once.
class Progress : public FXProgressMonitor {
public:
    void SetProgressAnimated(bool) override {}
    void SetProgressMessage(const QString&) override {}
    void SetProgressValue(int percent) override { values << percent; }
    QList<int> values;
};
} // namespace

// Starts each test with incoming item 1 and outgoing item 7, both listed but not retrieved. The
// IDs matter: later checks look the items up on the server by them.
class FaxItems : public QueueTest {
protected:
    FaxItems() {
        SetQueues({Incoming(1, QStringLiteral("Invoice"))}, {Outgoing(7, QStringLiteral("Contract"))});
        // The queues have to be set before this listing. The two members are then taken from the
        // account's own queues, so what a request writes to them is what the queue shows.
        OnWorker([&] { FXAccountRequests(account).GetQueueItems(); });
        incoming = account->IncomingQueue()->Fax(0);
        outgoing = account->OutgoingQueue()->Fax(0);
    }

    std::shared_ptr<FXIncomingFax> incoming;
    std::shared_ptr<FXOutgoingFax> outgoing;
};

// The three files arrive cover first, then the attachments in order, and the count from the list
// gives way to that of the files: 1 + 1 + 2 pages make 4 where the list said 3.
TEST_F(FaxItems, ARetrievedFaxLandsInTheLocalStoreAsReadableTiffs) {
    Progress progress;
    OnWorker([&] { FXAccountRequests(account).GetFax(incoming, &progress); });

    const QString base = tempFolder + QLatin1Char('/') + incoming->CacheFilename();
    // Names come from the fax's cache name: -c for the cover, then -1 and -2 for attachments 0 and
    // 1.
    EXPECT_EQ(incoming->CoverPageFile(), base + QStringLiteral("-c.tif"));
    ASSERT_EQ(incoming->AttachmentCount(), 2);
    EXPECT_EQ(incoming->Attachment(0)->RenderedFile(), base + QStringLiteral("-1.tif"));
    EXPECT_EQ(incoming->Attachment(1)->RenderedFile(), base + QStringLiteral("-2.tif"));
    EXPECT_EQ(incoming->Attachment(1)->Type(), QStringLiteral("image/tiff"));
    EXPECT_EQ(platform::TiffFile::PageCount(incoming->CoverPageFile()), 1);
    EXPECT_EQ(platform::TiffFile::PageCount(incoming->Attachment(0)->RenderedFile()), 1);
    EXPECT_EQ(platform::TiffFile::PageCount(incoming->Attachment(1)->RenderedFile()), 2);
    EXPECT_FALSE(platform::TiffFile::ReadPage(incoming->Attachment(1)->RenderedFile(), 1).isNull());
    EXPECT_EQ(incoming->PageCount(), 4);
    EXPECT_EQ(incoming->Size(), QFileInfo(incoming->CoverPageFile()).size() +
                                    QFileInfo(incoming->Attachment(0)->RenderedFile()).size() +
                                    QFileInfo(incoming->Attachment(1)->RenderedFile()).size());
    // One step for each of three files, each a third of 100 rounded down: 33, 66, 99. The last
    // file doesn't bring it to 100.
    EXPECT_EQ(progress.values, (QList<int>{0, 33, 66, 99}));
    EXPECT_FALSE(incoming->mRetrievingFax);
    const auto request = simulator.Requests().last().toObject();
    EXPECT_EQ(request.value(QStringLiteral("path")).toString(), QStringLiteral("/fax/in/1/att2.tif"));
    // A fax's pages are the user's alone.
    for (const QString& file : {incoming->CoverPageFile(), incoming->Attachment(1)->RenderedFile()})
        EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                   QFileDevice::ReadOther | QFileDevice::WriteOther),
                  QFileDevice::Permissions())
            << file.toStdString();
}

TEST_F(FaxItems, AFailedPageLeavesNoFileAndRecordsNothingSoThatARetryStartsClean) {
    // The fault hits the last of the three files, when the cover and the first attachment have
    // already been fetched and have to go again. With times at 1 it is used up by then, so the
    // retry needs no clearing.
    simulator.SetFault(QStringLiteral("/fax/in/1/att2.tif"),
                       {{QStringLiteral("http_status"), 500}, {QStringLiteral("times"), 1}});
    try {
        OnWorker([&] { FXAccountRequests(account).GetFax(incoming, nullptr); });
        FAIL();
    } catch (const FXHTTPException& error) {
        EXPECT_EQ(error.ErrorNumber(), 500);
    }
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(incoming->AttachmentCount(), 0);
    EXPECT_TRUE(incoming->CoverPageFile().isEmpty());
    EXPECT_EQ(incoming->PageCount(), 3) << "the list's page count stays";
    EXPECT_FALSE(incoming->mRetrievingFax);

    OnWorker([&] { FXAccountRequests(account).GetFax(incoming, nullptr); });
    EXPECT_EQ(incoming->AttachmentCount(), 2);
    EXPECT_EQ(TempFiles().size(), 3);
}

TEST_F(FaxItems, AnErrorPageWithStatus200NeverBecomesAFaxPage) {
    // The transfer itself succeeds here, so the refusal has to come from looking at the content.
    simulator.SetFault(QStringLiteral("file:page"), {{QStringLiteral("non_xml"), true}});
    EXPECT_THROW(OnWorker([&] { FXAccountRequests(account).GetFax(incoming, nullptr); }),
                 UnsupportedFormatException);
    EXPECT_TRUE(TempFiles().isEmpty());
    EXPECT_EQ(incoming->AttachmentCount(), 0);
}

TEST_F(FaxItems, AReceiptReplacesThePagesOfAnOutgoingFaxWhenThePreferenceAsks) {
    FXPreferences preferences;
    preferences.SetSetting("ViewFaxReceipt", true);
    // The preferences live on the stack while services holds their address, so services is given
    // nullptr straight after the request, before an assertion can end the test early.
    services.SetPreferences(&preferences);
    Progress progress;
    OnWorker([&] { FXAccountRequests(account).GetFax(outgoing, &progress); });
    services.SetPreferences(nullptr);

    ASSERT_EQ(outgoing->AttachmentCount(), 1);
    EXPECT_EQ(outgoing->Attachment(0)->RenderedFile(),
              tempFolder + QLatin1Char('/') + outgoing->CacheFilename() + QStringLiteral("-1.nvt"));
    EXPECT_EQ(outgoing->PageCount(), 1);
    // A receipt is a single file, so progress goes from 0 straight to 100.
    EXPECT_EQ(progress.values, (QList<int>{0, 100}));
    // The last request fetches the file, so the command that asked for it is the one before. Its
    // Flags of 1 carry the preference.
    const auto params =
        simulator.Requests()[simulator.Requests().size() - 2].toObject().value(QStringLiteral("params"));
    EXPECT_EQ(params.toArray()[0].toObject().value(QStringLiteral("Flags")).toInt(), 1);
}

// A transfer cut short counts as a failure even though bytes may have arrived: PreviewFile stays
// empty and no partial file remains, so a name found there stands for a complete file.
TEST_F(FaxItems, APreviewIsNamedOnlyOnceItHasArrivedWhole) {
    simulator.SetFault(QStringLiteral("file:preview"),
                       {{QStringLiteral("truncate"), true}, {QStringLiteral("times"), 1}});
    EXPECT_THROW(OnWorker([&] { FXAccountRequests(account).GetFaxPreview(incoming); }), FXHTTPException);
    EXPECT_TRUE(incoming->PreviewFile().isEmpty());
    EXPECT_TRUE(TempFiles().isEmpty());

    OnWorker([&] { FXAccountRequests(account).GetFaxPreview(incoming); });
    // No suffix follows the cache name, unlike -c or -1, so the preview can't collide with a page
    // file of the same fax.
    EXPECT_EQ(incoming->PreviewFile(),
              tempFolder + QLatin1Char('/') + incoming->CacheFilename() + QStringLiteral(".tif"));
    EXPECT_EQ(platform::TiffFile::PageCount(incoming->PreviewFile()), 1);
}

TEST_F(FaxItems, DetailsBringTheServersFullRecord) {
    // Empties what the listing brought, so that the one recipient found afterwards must come from
    // the details reply.
    outgoing->DeleteAllRecipients();
    OnWorker([&] { FXAccountRequests(account).GetFaxDetails(outgoing); });
    ASSERT_EQ(outgoing->RecipientCount(), 1);
    const auto recipient = outgoing->Recipient(0);
    EXPECT_EQ(recipient->Value(QStringLiteral("FullName")).toString(), QStringLiteral("Harbour Legal"));
    EXPECT_EQ(recipient->Value(QStringLiteral("Company")).toString(), QStringLiteral("Harbour Legal LLP"));
    EXPECT_EQ(recipient->Value(QStringLiteral("Address1")).toString(), QStringLiteral("1 Pier Road"));
    EXPECT_EQ(outgoing->DateTime(), QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
    EXPECT_EQ(outgoing->PageCount(), 2);
    EXPECT_EQ(outgoing->Status(), QStringLiteral("Queued"));
}

// A reply's page counts are claims. One that no fax has is refused before anything is fetched;
// one within reason counts no more pages than its file holds, so that filing the fax walks no
// further than the pages fetched.
TEST_F(FaxItems, ARetrievalCountsNoMorePagesThanItFetched) {
    QFile file(QStringLiteral(NV_TEST_SOURCE_DIR
                              "/tests/fixtures/fuzz-cases/xmlrpc-retrieve-fax-pagecount-max.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray reproducer = file.readAll();
    // Puts the given reply in place of the server's answer for one command; the page files named
    // in it are still requested from the simulator.
    const auto retrieve = [&](const QByteArray& reply) {
        simulator.SetFault(
            QStringLiteral("cmdRetrieveFax"),
            {{QStringLiteral("reply"), QString::fromUtf8(reply)}, {QStringLiteral("times"), 1}});
        OnWorker([&] { FXAccountRequests(account).GetFax(incoming, nullptr); });
    };

    simulator.ResetCalls();
    try {
        retrieve(reproducer);
        FAIL() << "the reply was taken";
    } catch (const OutOfBoundsException& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("2147483647"))) << error.Message().toStdString();
    }
    // The refusal comes before the first download, so there is nothing to clean up.
    EXPECT_EQ(simulator.CallCount(QStringLiteral("/fax/a.tif")), 0);
    EXPECT_TRUE(TempFiles().isEmpty());
    EXPECT_EQ(incoming->AttachmentCount(), 0);
    EXPECT_EQ(incoming->PageCount(), 3) << "the list's page count stays";

    // The same reply within reason, naming the server's file of two pages twice.
    retrieve(QByteArray(reproducer).replace("2147483647", "10000").replace("fax/a.tif", "fax/in/1/att2.tif"));
    ASSERT_EQ(incoming->AttachmentCount(), 2);
    // The claim of 10000 gives way to the 2 pages that the file holds, and the fax's total is 2 +
    // 2 = 4. Both attachments name the same server file but count separately.
    EXPECT_EQ(incoming->Attachment(0)->PageCount(), 2);
    EXPECT_EQ(incoming->Attachment(1)->PageCount(), 2);
    EXPECT_EQ(incoming->PageCount(), 4);

    // Filing goes through the pages by count, so it shows whether the corrected counts were stored
    // with the attachments: with 10000 it would look for pages that the file doesn't have.
    const QString filed = TemporaryHome::Path() + QStringLiteral("/Filed");
    QDir().mkpath(filed);
    auto folder = std::make_shared<FXLocalIncomingFolder>();
    folder->SetFolder(filed);
    incoming->CopyTo(folder);
    ASSERT_EQ(folder->Count(), 1);
    EXPECT_EQ(folder->Fax(0)->PageCount(), 4);
    EXPECT_FALSE(folder->Fax(0)->Attachment(1)->HasAnnotations());
}

// A file with a TIFF's signature and no page that can be read would be recorded as a fax of no
// pages and fail its filing half-way: the run fails, whichever file it is, and keeps nothing.
TEST_F(FaxItems, AFileOfNoReadablePageFailsTheRetrieval) {
    // The length 8 is given because a NUL follows the signature; without it the QByteArray would
    // end after three bytes.
    const QString broken = QString::fromLatin1(QByteArray("II*\0\x7f\x7f\x7f\x7f", 8));
    const QString empty = QString::fromLatin1(QByteArray("II*\0\0\0\0\0", 8));
    simulator.MergeData(
        {{QStringLiteral("files"),
          QJsonObject{{QStringLiteral("/pages/broken.tif"), QJsonObject{{"content", broken}}},
                      {QStringLiteral("/pages/empty.tif"), QJsonObject{{"content", empty}}}}}});
    // Builds one element of the Attachments array. The claimed page count of 1 is plausible, so a
    // refusal must be down to the file.
    const auto attachment = [](const char* uri) {
        return QStringLiteral(
                   "<value><struct><member><name>URI</name><value><string>%1</string></value></member>"
                   "<member><name>PageCount</name><value><int>1</int></value></member></struct></value>")
            .arg(QLatin1String(uri));
    };
    struct Case {
        const char* name;
        QString members;
    };
    // The unreadable file comes after a good attachment, as the one attachment there is, and as
    // the cover of a fax whose attachment is good. In the first case a good file precedes it and
    // must not stay behind either.
    const Case cases[] = {
        {"the second attachment", QStringLiteral("<member><name>Attachments</name><value><array><data>%1%2"
                                                 "</data></array></value></member>")
                                      .arg(attachment("fax/in/1/att1.tif"), attachment("pages/broken.tif"))},
        {"an attachment of no page", QStringLiteral("<member><name>Attachments</name><value><array><data>%1"
                                                    "</data></array></value></member>")
                                         .arg(attachment("pages/empty.tif"))},
        {"the cover page", QStringLiteral("<member><name>CoverPageURI</name><value><string>pages/broken.tif"
                                          "</string></value></member><member><name>Attachments</name><value>"
                                          "<array><data>%1</data></array></value></member>")
                               .arg(attachment("fax/in/1/att1.tif"))},
    };
    // All three runs use the same fax object, which works because each failure leaves it as it was
    // listed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result of 0 lets the command itself pass, so the failure can come from the files
        // alone.
        simulator.SetFault(
            QStringLiteral("cmdRetrieveFax"),
            {{QStringLiteral("reply"),
              QStringLiteral("<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
                             "<member><name>result</name><value><int>0</int></value></member>%1"
                             "</struct></value></param></params></methodResponse>")
                  .arg(c.members)},
             {QStringLiteral("times"), 1}});
        EXPECT_THROW(OnWorker([&] { FXAccountRequests(account).GetFax(incoming, nullptr); }),
                     UnsupportedFormatException);
        EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(incoming->AttachmentCount(), 0);
        EXPECT_TRUE(incoming->CoverPageFile().isEmpty());
        EXPECT_FALSE(incoming->Cached()) << "a filing fetches it again, and fails before it files";
        EXPECT_EQ(incoming->PageCount(), 3) << "the list's page count stays";
        EXPECT_FALSE(incoming->mRetrievingFax);
    }
}

TEST_F(FaxItems, DetailsWithAPageCountThatNoFaxHasAreRefused) {
    // Same ID as the listed fax, so the details request finds this item; the negative count then
    // fails the range check.
    QJsonObject item = Incoming(1, QStringLiteral("Invoice"));
    item.insert(QStringLiteral("Pages"), -1);
    SetQueues({item}, {});
    try {
        OnWorker([&] { FXAccountRequests(account).GetFaxDetails(incoming); });
        FAIL() << "the reply was taken";
    } catch (const OutOfBoundsException& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("page count -1")))
            << error.Message().toStdString();
    }
    EXPECT_EQ(incoming->PageCount(), 3);
}

// The operations that change an item: each against the simulator, then refused.
struct Operation {
    // Becomes the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // Serves twice: as the key of the planted fault and as the last method expected on the server.
    const char* method;
    // Takes the base FaxItems because FaxItemOperations is declared further down and itself needs
    // this type as its parameter. The entries cast back, which holds since the test passes itself,
    // a FaxItemOperations.
    std::function<void(FXAccountRequests&, FaxItems&)> run;
    // The fax and the server's item after success.
    std::function<void(FaxItems&)> check;
};

// Opens the fixture's protected members to the lambdas of the table, which are no members of it.
// Within this class, Incoming() and Outgoing() hide the helpers of the same names that take an ID
// and a subject.
class FaxItemOperations : public FaxItems, public ::testing::WithParamInterface<Operation> {
public:
    std::shared_ptr<FXIncomingFax> Incoming() const { return incoming; }
    std::shared_ptr<FXOutgoingFax> Outgoing() const { return outgoing; }
    QJsonObject Server(const char* queue, int id) const { return ServerItem(QLatin1String(queue), id); }
    QJsonObject All() const { return ServerQueues(); }
    std::shared_ptr<FXIncomingQueue> InQueue() const { return account->IncomingQueue(); }
};

// Runs the operation twice on the same fax: refused first, then accepted.
TEST_P(FaxItemOperations, ReachTheServerAndWriteBackOnlyAfterSuccess) {
    const Operation& operation = GetParam();
    // Five fields joined into one text, enough to notice an operation that writes one of them to
    // the model before the reply is in.
    const QString before = outgoing->Status() + QString::number(outgoing->State()) + outgoing->Subject() +
                           incoming->Subject() + incoming->SenderNumber();
    // A fault reply: the server refuses before it changes anything.
    simulator.SetFault(
        QLatin1String(operation.method),
        {{QStringLiteral("fault"), QJsonArray{5, QStringLiteral("Refused")}}, {QStringLiteral("times"), 1}});
    FXAccountRequests requests(account);
    EXPECT_THROW(OnWorker([&] { operation.run(requests, *this); }), FXCommandException) << operation.method;
    EXPECT_EQ(outgoing->Status() + QString::number(outgoing->State()) + outgoing->Subject() +
                  incoming->Subject() + incoming->SenderNumber(),
              before);
    // The fault was used up by the first run, so this one reaches the simulator's normal handling.
    OnWorker([&] { operation.run(requests, *this); });
    EXPECT_EQ(Methods().last(), QLatin1String(operation.method));
    operation.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FaxItemOperations,
    ::testing::Values(
        Operation{"Hold", "cmdSuspendQueueItem",
                  [](FXAccountRequests& a, FaxItems& t) {
                      a.HoldFax(static_cast<FaxItemOperations&>(t).Outgoing());
                  },
                  [](FaxItems& t) {
                      auto& o = static_cast<FaxItemOperations&>(t);
                      // State 2 is a held fax, 0 a released one; model and server have to agree.
                      EXPECT_EQ(o.Outgoing()->State(), 2);
                      EXPECT_EQ(o.Server("outgoing", 7).value(QStringLiteral("State")).toInt(), 2);
                  }},
        Operation{"Release", "cmdUnsuspendQueueItem",
                  [](FXAccountRequests& a, FaxItems& t) {
                      a.ReleaseFax(static_cast<FaxItemOperations&>(t).Outgoing());
                  },
                  [](FaxItems& t) {
                      auto& o = static_cast<FaxItemOperations&>(t);
                      EXPECT_EQ(o.Outgoing()->State(), 0);
                      EXPECT_EQ(o.Server("outgoing", 7).value(QStringLiteral("Status")).toString(),
                                QStringLiteral("Queued"));
                  }},
        Operation{"Resend", "cmdResendQueueItem",
                  [](FXAccountRequests& a, FaxItems& t) {
                      a.ResendFax(static_cast<FaxItemOperations&>(t).Outgoing());
                  },
                  [](FaxItems& t) {
                      EXPECT_EQ(static_cast<FaxItemOperations&>(t)
                                    .Server("outgoing", 7)
                                    .value(QStringLiteral("Status"))
                                    .toString(),
                                QStringLiteral("Resend"));
                  }},
        Operation{"Reject", "cmdRejectQueueItem",
                  [](FXAccountRequests& a, FaxItems& t) {
                      // The accent shows that text beyond ASCII survives the way to the server and
                      // into the model.
                      a.RejectFax(static_cast<FaxItemOperations&>(t).Outgoing(),
                                  QStringLiteral("Wrong número"));
                  },
                  [](FaxItems& t) {
                      auto& o = static_cast<FaxItemOperations&>(t);
                      EXPECT_EQ(o.Outgoing()->Status(), QStringLiteral("Rejected"));
                      EXPECT_EQ(o.Outgoing()->StatusMessage(), QStringLiteral("Wrong número"));
                      EXPECT_EQ(o.Server("outgoing", 7).value(QStringLiteral("Reason")).toString(),
                                QStringLiteral("Wrong número"));
                  }},
        Operation{"Delete", "cmdDeleteQueueItem",
                  [](FXAccountRequests& a, FaxItems& t) {
                      a.DeleteFax(static_cast<FaxItemOperations&>(t).Incoming());
                  },
                  [](FaxItems& t) {
                      auto& o = static_cast<FaxItemOperations&>(t);
                      EXPECT_TRUE(o.Server("incoming", 1).isEmpty());
                      EXPECT_EQ(o.Incoming()->Parent(), o.InQueue()) << "the caller removes it";
                  }},
        Operation{"Assign", "cmdAssignFax",
                  [](FXAccountRequests& a, FaxItems& t) {
                      // The two empty texts show up in the server's record as Unknown in angle
                      // brackets, while the model keeps an empty subject. The name given as owner
                      // also becomes the fax's one recipient.
                      a.AssignFax(static_cast<FaxItemOperations&>(t).Incoming(), QString(),
                                  QStringLiteral("+1 555"), QStringLiteral("reception"), QString());
                  },
                  [](FaxItems& t) {
                      auto& o = static_cast<FaxItemOperations&>(t);
                      const auto fax = o.Incoming();
                      ASSERT_EQ(fax->RecipientCount(), 1);
                      EXPECT_EQ(fax->Recipient(0)->Value(QStringLiteral("FullName")).toString(),
                                QStringLiteral("reception"));
                      EXPECT_EQ(fax->SenderNumber(), QStringLiteral("+1 555"));
                      EXPECT_TRUE(fax->Subject().isEmpty());
                      const auto server = o.Server("incoming", 1);
                      EXPECT_EQ(server.value(QStringLiteral("From")).toString(), QStringLiteral("<Unknown>"));
                      EXPECT_EQ(server.value(QStringLiteral("Subject")).toString(),
                                QStringLiteral("<Unknown>"));
                      EXPECT_EQ(server.value(QStringLiteral("Owner")).toString(),
                                QStringLiteral("reception"));
                  }},
        Operation{
            "SetDetails", "cmdSetQueueItemDetails",
            [](FXAccountRequests& a, FaxItems& t) {
                auto& o = static_cast<FaxItemOperations&>(t);
                // Gives the present recipient an address that the new contact lacks, to show that
                // the change carries it over.
                o.Outgoing()->Recipient(0)->SetValue(QStringLiteral("Address1"),
                                                     QStringLiteral("1 Pier Road"));
                auto contact = std::make_shared<FXContact>();
                contact->SetValue(QStringLiteral("FullName"), QStringLiteral("Ann Lee"));
                contact->SetValue(QStringLiteral("FaxNumber"), QStringLiteral("+44 20 7946 0000"));
                a.SetFaxDetails(o.Outgoing(), QStringLiteral("Renewal"), QStringLiteral("Me"), contact,
                                QDateTime(QDate(2027, 1, 2), QTime(14, 30)));
            },
            [](FaxItems& t) {
                auto& o = static_cast<FaxItemOperations&>(t);
                EXPECT_EQ(o.Outgoing()->Subject(), QStringLiteral("Renewal"));
                EXPECT_EQ(o.Outgoing()->Recipient(0)->Value(QStringLiteral("FullName")).toString(),
                          QStringLiteral("Ann Lee"));
                const auto server = o.Server("outgoing", 7);
                EXPECT_EQ(server.value(QStringLiteral("Address1")).toString(), QStringLiteral("1 Pier Road"))
                    << "a contact without an address keeps the item's";
                // Local 14:30 goes out as 14:30, which holds as long as the test's local zone
                // agrees with Greenwich on that date.
                EXPECT_EQ(server.value(QStringLiteral("Date")).toString(),
                          QStringLiteral("20270102T14:30:00"));
                EXPECT_EQ(server.value(QStringLiteral("ToNumber")).toString(),
                          QStringLiteral("+44 20 7946 0000"));
            }},
        Operation{
            "Block", "cmdAddToBlockList",
            [](FXAccountRequests& a, FaxItems& t) {
                a.BlockIncomingFaxNumbers({static_cast<FaxItemOperations&>(t).Incoming()});
            },
            [](FaxItems& t) {
                const auto list =
                    static_cast<FaxItemOperations&>(t).All().value(QStringLiteral("block_list")).toArray();
                // One entry after two runs shows that the refused one added nothing. The number is
                // that of the listed fax's sender.
                ASSERT_EQ(list.size(), 1);
                EXPECT_EQ(list[0].toObject().value(QStringLiteral("Number")).toString(),
                          QStringLiteral("+1 212 555 0100"));
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaxItems, DeletingAFaxThatIsInNeitherQueueIsRefusedBeforeAnythingIsSent) {
    auto local = std::make_shared<FXIncomingFax>();
    // Takes the ID of a real item on the server, so that a delete by ID alone would hit a fax that
    // nobody chose. Not being in a queue is what gets it refused.
    local->SetID(FXFaxID(1));
    simulator.ResetCalls();
    EXPECT_THROW(OnWorker([&] { FXAccountRequests(account).DeleteFax(local); }), PreconditionException);
    EXPECT_EQ(simulator.CallCount(QStringLiteral("cmdDeleteQueueItem")), 0);
    EXPECT_FALSE(ServerItem(QStringLiteral("incoming"), 1).isEmpty());
}
