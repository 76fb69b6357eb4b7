#include "QueueFixture.h"

#include "model/fax/FXAttachment.h"
#include "model/fax/FXIncomingFax.h"
#include "platform/HttpTransfer.h"
#include "rpc/FXAccountRequests.h"
#include "support/OnWorker.h"

#include <QFile>

#include <gtest/gtest.h>

using platform::HttpTransfer;

namespace {

// A server may compress a reply that nobody asked it to compress; the client reads it all the
// same, through the account's requests as through the transport.
using CompressedReplies = QueueTest;

TEST_F(CompressedReplies, XmlRpcRepliesAndFileChannelDownloadsAreDecoded) {
    // The XML-RPC path stands for every method; the kinds for the queue lists and fax pages.
    for (const char* key : {"/RPC2", "file:incoming", "file:outgoing", "file:page"})
        simulator.SetGzipReplies(QLatin1String(key));
    const auto incoming = ListOneIncomingFax();
    ASSERT_TRUE(incoming);
    EXPECT_EQ(incoming->Subject(), QStringLiteral("Invoice"));
    EXPECT_EQ(incoming->PageCount(), 3);
    OnWorker([&] { FXAccountRequests(account).GetFax(incoming, nullptr); });
    ASSERT_EQ(incoming->AttachmentCount(), 2);

    // Each page file holds the TIFF itself, as the server serves it uncompressed.
    simulator.ClearFaults();
    for (const auto& [file, path] :
         {std::pair{incoming->CoverPageFile(), QStringLiteral("/fax/in/1/cover.tif")},
          {incoming->Attachment(0)->RenderedFile(), QStringLiteral("/fax/in/1/att1.tif")},
          {incoming->Attachment(1)->RenderedFile(), QStringLiteral("/fax/in/1/att2.tif")}}) {
        const QByteArray whole = Served(path);
        ASSERT_TRUE(whole.startsWith("II*") || whole.startsWith("MM")) << path.toStdString();
        EXPECT_EQ(FileContent(file), whole) << path.toStdString();
    }
}

TEST_F(CompressedReplies, TheSizeLimitCountsDecodedBytes) {
    // A few hundred bytes on the wire that decode to 300 KB.
    const QByteArray content(300 * 1024, 'z');
    simulator.MergeData(QJsonObject{
        {"files", QJsonObject{{"/large.txt", QJsonObject{{"content", QString::fromLatin1(content)}}}}}});
    simulator.SetGzipReplies(QStringLiteral("/large.txt"));
    const QString url = simulator.BaseUrl() + QStringLiteral("/large.txt");
    const auto limited = OnWorker([&] {
        HttpTransfer transfer;
        transfer.SetMaxBodySize(100 * 1024);
        return transfer.Get(url);
    });
    EXPECT_EQ(limited.failure, HttpTransfer::Failure::TooLarge);
    EXPECT_TRUE(limited.body.isEmpty());

    const auto whole = OnWorker([&] { return HttpTransfer().Get(url); });
    ASSERT_TRUE(whole.Ok()) << whole.error.toStdString();
    EXPECT_EQ(whole.body, content);
}

} // namespace
