#include "FXRetrieveFaxCmd.h"

#include "FXPageCount.h"
#include "base/ExceptionExtensions.h"
#include "base/Utils.h"
#include "model/FXProgressMonitor.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"
#include "platform/TiffFile.h"
#include "rpc/FXQueueItem.h"
#include "rpc/FXSessionContext.h"
#include "rpc/xmlrpc/XMLRPC_Array.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

#include <QFile>

#include <algorithm>
#include <limits>

struct FXRetrieveFaxCmd::Fetched {
    enum class Kind { CoverPage, Receipt, Attachment } kind;
    QString path;
    int pages;
    qint64 bytes;
};

namespace {
// The pages that a fetched file holds. A file of no readable page fails the run: recorded, it
// would be filed and viewed as a fax of no pages.
int HeldPages(const QString& path) {
    const int pages = platform::TiffFile::PageCount(path);
    if (pages < 1)
        throw UnsupportedFormatException(QStringLiteral("The fetched file %1 holds no page").arg(path));
    return pages;
}
} // namespace

FXRetrieveFaxCmd::FXRetrieveFaxCmd(std::shared_ptr<FXAccount> account, std::shared_ptr<FXFax> fax,
                                   FXProgressMonitor* monitor)
    : FXCommand(std::move(account)), mFax(std::move(fax)), mProgressMonitor(monitor) {}

void FXRetrieveFaxCmd::Execute() {
    std::vector<Fetched> fetched;
    try {
        if (!mFax)
            throw NilObjectException(QStringLiteral("No fax to retrieve"));
        mFax->mRetrievingFax = true;
        const auto reply =
            SendRequest(SessionMessage(QStringLiteral("cmdRetrieveFax"), FXQueueItem::RetrieveMembers(*mFax)),
                        QStringLiteral("CmdRetrieveFaxFailedMessage"));
        Retrieve(*reply, fetched);
        Record(fetched);
        mFax->mRetrievingFax = false;
    } catch (...) {
        for (const Fetched& file : fetched)
            QFile::remove(file.path);
        if (mFax)
            mFax->mRetrievingFax = false;
        ExceptionExtensions::Cascade();
    }
}

void FXRetrieveFaxCmd::Retrieve(const XMLRPC_Dictionary& reply, std::vector<Fetched>& fetched) {
    std::optional<QString> receiptURI;
    if (FXQueueItem::WantsReceipt(*mFax) && reply.HasKey(QStringLiteral("ReceiptURI")))
        receiptURI = reply.Required<XMLRPC_String>(QStringLiteral("ReceiptURI"))->Value();
    std::optional<QString> coverURI;
    std::shared_ptr<XMLRPC_Array> attachments;
    if (!receiptURI) {
        if (reply.HasKey(QStringLiteral("CoverPageURI")))
            coverURI = reply.Required<XMLRPC_String>(QStringLiteral("CoverPageURI"))->Value();
        if (reply.HasKey(QStringLiteral("Attachments")))
            attachments = reply.Required<XMLRPC_Array>(QStringLiteral("Attachments"));
    }
    // Without the list the fax has no attachments, unless the queue counts pages that the
    // files named cannot hold: then the list was lost, and the fax keeps what it has.
    if (!receiptURI && !attachments && mFax->PageCount() > (coverURI ? 1 : 0))
        throw NilObjectException(
            QStringLiteral("Missing member \"Attachments\": the fax counts %1 pages, the files named hold %2")
                .arg(mFax->PageCount())
                .arg(coverURI ? 1 : 0));
    const int count = (receiptURI ? 1 : 0) + (coverURI ? 1 : 0) + (attachments ? attachments->Count() : 0);
    const int step = count > 0 ? 100 / count : 0;
    int progress = 0;
    const auto report = [this, &progress](int value) {
        progress = value;
        if (mProgressMonitor)
            mProgressMonitor->SetProgressValue(progress);
    };
    report(0);
    const auto fetch = [&](Fetched::Kind kind, const QString& uri, const QString& suffix, int pages) {
        const QByteArray body = Download(MakeURLFromURI(uri));
        FXQueueItem::RequireTiff(body);
        const QString path = FXQueueItem::LocalFile(Context().TempFolder(), *mFax, suffix);
        FXQueueItem::WriteNewFile(path, body);
        // Listed before it is read, so that a failure removes it with the others.
        fetched.push_back({kind, path, 0, body.size()});
        // The receipt counts by its own pages; a page count of the reply counts no pages that
        // the file does not hold.
        const int held = HeldPages(path);
        fetched.back().pages = kind == Fetched::Kind::Receipt ? held : std::min(pages, held);
        report(progress + step);
    };
    if (coverURI)
        fetch(Fetched::Kind::CoverPage, *coverURI, QStringLiteral("-c"), 1);
    if (receiptURI)
        fetch(Fetched::Kind::Receipt, *receiptURI, QStringLiteral("-1"), 0);
    for (int i = 0; attachments && i < attachments->Count(); ++i) {
        const auto element = std::dynamic_pointer_cast<XMLRPC_Dictionary>(attachments->Item(i));
        if (!element)
            throw IllegalCastException(QStringLiteral("Attachment %1 is no struct").arg(i + 1));
        const QString uri = element->Required<XMLRPC_String>(QStringLiteral("URI"))->Value();
        const int pages = FXPageCount::Read(*element);
        fetch(Fetched::Kind::Attachment, uri, QStringLiteral("-") + QString::number(i + 1), pages);
        platform::Yield();
    }
}

void FXRetrieveFaxCmd::Record(const std::vector<Fetched>& fetched) {
    qint64 bytes = 0;
    qint64 pages = 0;
    for (const Fetched& file : fetched) {
        bytes += file.bytes;
        pages += file.pages;
        if (file.kind == Fetched::Kind::CoverPage) {
            mFax->SetCoverPageFile(file.path);
            continue;
        }
        auto attachment = std::make_shared<FXAttachment>();
        attachment->SetRenderedFile(file.path);
        attachment->SetRenderedFilepath(Utils::FormatJavaFilepath(file.path));
        attachment->SetType(QStringLiteral("image/tiff"));
        attachment->SetPageCount(file.pages);
        mFax->AppendAttachment(attachment);
    }
    mFax->SetSize(static_cast<int32_t>(bytes));
    mFax->SetPageCount(static_cast<int>(std::min<qint64>(pages, std::numeric_limits<int>::max())));
}
