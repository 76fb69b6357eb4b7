#include "FaxRenderer.h"

#include "CancelToken.h"
#include "ComputePool.h"
#include "DebugLog.h"
#include "PdfPageDrawing.h"
#include "PlatformExceptions.h"
#include "ShownTexts.h"
#include "UsableMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>

#include <poppler-qt6.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

namespace {

constexpr double MetresPerInch = 0.0254;
constexpr TiffFile::Compression JobCompression = TiffFile::Compression::CcittG4;
// As the page view reads pictures: a picture that would take more decoded is refused.
constexpr int PictureAllocationLimitMB = 128;

QImage Blank(int width, int height) {
    if (qint64(width) * height > FaxRenderer::MaximumPictureBytes)
        throw UnsupportedFormatException(
            QStringLiteral("A page of %1 x %2 is too large").arg(width).arg(height));
    QImage page(width, height, QImage::Format_Grayscale8);
    if (page.isNull())
        throw UnsupportedFormatException(
            QStringLiteral("No memory for a page of %1 x %2").arg(width).arg(height));
    page.fill(255);
    return page;
}

// A page of only pure black and white as 1-bit, or a null image when it holds any grey.
// Error diffusion carries no error from such pixels, so this is what dithering makes of it,
// without dithering's cost on every page of typed text.
QImage PackedBilevel(const QImage& grey) {
    const int width = grey.width();
    QImage page(width, grey.height(), QImage::Format_Mono);
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* from = grey.constScanLine(y);
        // 0 and 255 are the values whose successor has no bit of 0xfe set.
        uchar shades = 0;
        for (int x = 0; x < width; ++x)
            shades |= uchar((from[x] + 1) & 0xfe);
        if (shades)
            return {};
        uchar* to = page.scanLine(y);
        for (int x = 0; x < width; x += 8) {
            uchar byte = 0;
            for (int bit = 0; bit < 8; ++bit)
                byte = uchar(byte << 1 | (x + bit < width && from[x + bit] == 0));
            to[x >> 3] = byte;
        }
    }
    return page;
}

void SetJobResolution(QImage& page) {
    page.setDotsPerMeterX(qRound(FaxRenderer::HorizontalDpi / MetresPerInch));
    page.setDotsPerMeterY(qRound(FaxRenderer::VerticalDpi / MetresPerInch));
}

// Grey and colour to black and white by error diffusion, which keeps the shades of photographs;
// pages already black and white come through unchanged.
QImage ToJobPage(const QImage& grey) {
    QImage page = PackedBilevel(grey);
    if (page.isNull())
        page = grey.convertToFormat(QImage::Format_Mono, Qt::DiffuseDither | Qt::MonoOnly);
    SetJobResolution(page);
    return page;
}

// An opaque rendering of only pure black and white packed straight into a job page, centred
// across the width, or a null image when it holds any other colour. Most pages are typed text,
// and this spares them a grey page of the job's width.
QImage PackedRendering(const QImage& rendered) {
    constexpr int WhiteRun = 32;
    const int width = rendered.width();
    const int left = (FaxRenderer::PageWidth - width) / 2;
    QImage page(FaxRenderer::PageWidth, rendered.height(), QImage::Format_Mono);
    if (page.isNull())
        return {};
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < rendered.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rendered.constScanLine(y));
        uchar* to = page.scanLine(y);
        std::memset(to, 0, size_t(page.bytesPerLine()));
        for (int start = 0; start < width; start += WhiteRun) {
            const int end = std::min(width, start + WhiteRun);
            // A page of text is mostly white: a run of white dots, found a few at a time, is
            // already what the cleared line holds.
            QRgb white = 0xffffffff;
            for (int x = start; x < end; ++x)
                white &= from[x];
            if ((white | 0xff000000) == 0xffffffff)
                continue;
            // The run's black dots, the first the highest bit, and any other colour.
            uint32_t black = 0;
            bool other = false;
            for (int x = start; x < end; ++x) {
                const QRgb colour = from[x] & 0xffffff;
                black |= uint32_t(colour == 0) << (WhiteRun - 1 - (x - start));
                other |= colour != 0 && colour != 0xffffff;
            }
            if (other)
                return {};
            // Into the bytes that hold them: no further than the last black dot.
            const int dot = left + start;
            uint64_t bits = uint64_t(black) << (WhiteRun - (dot & 7));
            for (int byte = dot >> 3; bits != 0; ++byte, bits <<= 8)
                to[byte] |= uchar(bits >> 56);
        }
    }
    SetJobResolution(page);
    return page;
}

// The picture in grey into page from the dot (left, top) on, transparent parts white.
void Paint(const QImage& content, QImage& page, int left, int top) {
    // Grey and opaque pictures (all that the PDF pages are) skip the conversion to ARGB.
    if (content.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < content.height(); ++y)
            std::memcpy(page.scanLine(top + y) + left, content.constScanLine(y), size_t(content.width()));
        return;
    }
    const bool opaque = content.format() == QImage::Format_RGB32;
    const QImage source = opaque ? content : content.convertToFormat(QImage::Format_ARGB32);
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* to = page.scanLine(top + y) + left;
        if (opaque) {
            for (int x = 0; x < width; ++x)
                to[x] = uchar(qGray(from[x]));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const int alpha = qAlpha(from[x]);
            to[x] = uchar((qGray(from[x]) * alpha + 255 * (255 - alpha) + 127) / 255);
        }
    }
}

// The picture centred across the job's width on white, transparent parts white.
QImage Centred(const QImage& content) {
    QImage page = Blank(FaxRenderer::PageWidth, content.height());
    Paint(content, page, (FaxRenderer::PageWidth - content.width()) / 2, 0);
    return page;
}

// Smooth scaling works on a 32-bit copy of what it scales, whatever the picture's depth: a 1-bit
// page of 10,000 dots square would take 400 MB so. A larger picture is scaled a band of its
// rows at a time, each band's copy at most this large.
constexpr qint64 ScalingBandBytes = qint64(16) << 20;
constexpr int ScalingBytesPerDot = 4;

bool IsJobForm(const QImage& page) {
    const auto dpi = [](int dotsPerMetre) {
        return dotsPerMetre * MetresPerInch;
    };
    return page.depth() == 1 && page.width() == FaxRenderer::PageWidth &&
           std::abs(dpi(page.dotsPerMeterX()) - FaxRenderer::HorizontalDpi) < 1 &&
           std::abs(dpi(page.dotsPerMeterY()) - FaxRenderer::VerticalDpi) < 1;
}

void CheckCancelled() {
    CancelToken::Current().ThrowIfCancelled();
}

// Pages of a PDF made ahead at most: more keep no more processors busy, only more memory.
constexpr int MostPagesAhead = 16;

std::unique_ptr<Poppler::Document> OpenPdf(const QString& document) {
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(document);
    if (!pdf)
        throw UnsupportedFormatException(QStringLiteral("%1 is not a readable PDF document").arg(document));
    if (pdf->isLocked())
        throw UnsupportedFormatException(QStringLiteral("%1 is protected by a password").arg(document));
    return pdf;
}

// A page's size in points; none when the page cannot be read.
std::optional<QSizeF> PagePoints(Poppler::Document& pdf, int index) {
    const std::unique_ptr<Poppler::Page> page = pdf.page(index);
    if (!page)
        return std::nullopt;
    return page->pageSizeF();
}

// A page of a PDF made ahead, and who makes it: the first thread to claim it. The state
// outlives the call, so that a pool thread that comes to a page late finds it claimed and
// touches nothing else.
struct PageAhead {
    enum Maker { Nobody, Pool, Caller };
    bool Claim(Maker by) {
        int nobody = Nobody;
        return maker.compare_exchange_strong(nobody, by);
    }
    std::atomic<int> maker = Nobody;
    TiffFile::EncodedPage encoded{};
};

} // namespace

// The drawing processes of one document, each drawing one page at a time and holding a slot of
// the budget while it lives: a page takes one that is idle, or gets a new one while the budget
// has a slot for the document, and gives it back once it has drawn the page. The program started
// first draws the first page, its first request, and forks every other process, warm; once the
// forks cannot be had, it draws the pages left itself, one at a time. A process whose slot another
// document is owed ends as soon as it is idle, a fork first, the program once it is the last: a
// page that comes after starts a program again when the budget gives the document a slot in turn.
// Once closed, the pages under way stop and none is kept: whatever ends the document, no process
// of its pages goes on.
class FaxRenderer::Drawers {
public:
    // Waits for the first program's slot; CancelledException when the rendering is cancelled
    // first. The processes take their slots from share, each capped at cap; forks tells whether
    // a program forks.
    Drawers(const QString& program, const QString& document, qint64 cap, bool forks,
            DrawingBudget::Share& share)
        : mProgram(program), mDocument(document), mCap(cap), mShare(share), mForksLost(!forks) {
        const CancelToken token = CancelToken::Current();
        if (!share.Acquire([&] { return token.Cancelled(); }))
            token.ThrowIfCancelled();
        mFirst = StartProgram();
    }
    Drawers(const Drawers&) = delete;
    Drawers& operator=(const Drawers&) = delete;

    // None once stopped() holds or the drawers are closed. Each drawer taken comes back by Back.
    std::unique_ptr<PdfPageDrawer> Take(int index, const std::function<bool()>& stopped) {
        std::unique_lock guard(mLock);
        std::optional<DrawingBudget::Share::Waiting> waiting;
        for (;;) {
            if (mClosed || stopped())
                return nullptr;
            if (mFirst && (index == 0 || mForksLost))
                return std::move(mFirst);
            if (std::unique_ptr<PdfPageDrawer> owed = Owed()) {
                guard.unlock();
                End(std::move(owed));
                guard.lock();
                continue;
            }
            if (!mIdle.empty()) {
                std::unique_ptr<PdfPageDrawer> drawer = std::move(mIdle.back());
                mIdle.pop_back();
                return drawer;
            }
            // A program that failed at a page has failed the document.
            if (!mForks && !mStarting && mProgramEnd)
                return nullptr;
            const bool forking = mForks && !mForksLost;
            if ((forking || (!mForks && !mStarting)) && mShare.TryAcquire()) {
                if (forking) {
                    if (std::unique_ptr<PdfPageDrawer> fork = Fork(guard))
                        return fork;
                    continue;
                }
                mStarting = true;
                guard.unlock();
                std::unique_ptr<PdfPageDrawer> program = StartProgram();
                guard.lock();
                mStarting = false;
                mGiven.notify_all();
                if (!mClosed && !stopped())
                    return program;
                Leave(*program);
                guard.unlock();
                End(std::move(program));
                return nullptr;
            }
            // While the page waits for a slot, its document is one that waits for one; a program
            // that draws alone is waited for, not a slot.
            if (mForksLost && (mForks || mStarting))
                waiting.reset();
            else if (!waiting)
                waiting.emplace(mShare);
            // Another page's drawer comes back, or another document's process ends; a stop is
            // seen as the drawing's own waits see it.
            mGiven.wait_for(guard, std::chrono::milliseconds(100));
        }
    }
    // A drawer back from its page, which failed, for the reason why, unless failure is None: a
    // failed one ends. True when a fork failed, so that the page is to be drawn again, as the
    // pages left, by the program: the fork may never have come, or the process that forks may
    // have gone and ended it with itself, which its end does not tell apart from a page that
    // fails it (and that fails the program in turn).
    bool Back(std::unique_ptr<PdfPageDrawer> drawer, PdfPageDrawer::Failure failure,
              const std::exception_ptr& why = {}) {
        if (failure == PdfPageDrawer::Failure::None) {
            std::unique_ptr<PdfPageDrawer> owed;
            {
                std::lock_guard guard(mLock);
                if (mClosed)
                    Leave(*drawer);
                else
                    mIdle.push_back(std::move(drawer));
                owed = Owed();
            }
            mGiven.notify_all();
            if (drawer)
                End(std::move(drawer));
            if (owed)
                End(std::move(owed));
            return false;
        }
        const bool program = bool(drawer->Forks());
        const bool forksFailed = !program && failure == PdfPageDrawer::Failure::Failed;
        {
            std::lock_guard guard(mLock);
            Leave(*drawer);
            mForksLost = mForksLost || forksFailed;
            if (program)
                mProgramEnd = why;
        }
        End(std::move(drawer));
        return forksFailed;
    }
    // Why the program ended, when it failed at a page: the pages that wait for it fail so.
    std::exception_ptr ProgramEnd() {
        std::lock_guard guard(mLock);
        return mProgramEnd;
    }
    void Close() {
        std::vector<std::unique_ptr<PdfPageDrawer>> ending;
        {
            std::lock_guard guard(mLock);
            mClosed = true;
            ending.swap(mIdle);
            if (mFirst)
                ending.push_back(std::move(mFirst));
            for (const std::unique_ptr<PdfPageDrawer>& drawer : ending)
                Leave(*drawer);
        }
        mGiven.notify_all();
        // The forked processes end before the program they were forked for, whose end would
        // leave them to whoever inherits orphans; the program is the drawer that forks.
        const auto program = std::stable_partition(ending.begin(), ending.end(),
                                                   [](const auto& drawer) { return !drawer->Forks(); });
        // The forked processes end side by side, each in the time of one.
        for (auto fork = ending.begin(); fork != program; ++fork)
            (*fork)->Hangup();
        for (std::unique_ptr<PdfPageDrawer>& drawer : ending)
            End(std::move(drawer));
    }
    bool Closed() const { return mClosed; }

private:
    // A program of the document in a slot the share holds.
    std::unique_ptr<PdfPageDrawer> StartProgram() {
        auto program = std::make_unique<PdfPageDrawer>(mProgram, mDocument, mCap, !mForksLost);
        std::lock_guard guard(mLock);
        mForks = program->Forks();
        return program;
    }
    // A process forked for the page in the slot just taken, none when the forks cannot be had;
    // under guard, which it holds again after.
    std::unique_ptr<PdfPageDrawer> Fork(std::unique_lock<std::mutex>& guard) {
        const std::shared_ptr<const PdfPageForks> forks = mForks;
        ++mForksLive;
        guard.unlock();
        std::unique_ptr<PdfPageDrawer> fork = forks->Fork();
        if (!fork)
            mShare.Release();
        guard.lock();
        if (!fork) {
            --mForksLive;
            mForksLost = true;
        }
        return fork;
    }
    // An idle process whose slot another document is owed, taken out to be ended: a fork, or the
    // program once it is the document's last process; under mLock.
    std::unique_ptr<PdfPageDrawer> Owed() {
        const auto forks = [](const auto& drawer) {
            return bool(drawer->Forks());
        };
        auto owed = std::find_if_not(mIdle.begin(), mIdle.end(), forks);
        if (owed == mIdle.end() && mForksLive == 0)
            owed = std::find_if(mIdle.begin(), mIdle.end(), forks);
        if (owed == mIdle.end() || !mShare.Owe())
            return nullptr;
        std::unique_ptr<PdfPageDrawer> drawer = std::move(*owed);
        mIdle.erase(owed);
        Leave(*drawer);
        return drawer;
    }
    // The drawer is no longer the document's, to be ended; under mLock.
    void Leave(const PdfPageDrawer& drawer) {
        if (drawer.Forks())
            mForks.reset();
        else
            --mForksLive;
    }
    // The drawer's process ends, and its slot is free once it has.
    void End(std::unique_ptr<PdfPageDrawer> drawer) {
        drawer.reset();
        mShare.Release();
        mGiven.notify_all();
    }

    const QString mProgram;
    const QString mDocument;
    const qint64 mCap;
    DrawingBudget::Share& mShare;
    std::mutex mLock;
    std::condition_variable mGiven;
    std::unique_ptr<PdfPageDrawer> mFirst;
    // What forks for the program that lives; none while none does.
    std::shared_ptr<const PdfPageForks> mForks;
    // The forks that live or are being forked.
    int mForksLive = 0;
    // A program is being started for a page.
    bool mStarting = false;
    std::vector<std::unique_ptr<PdfPageDrawer>> mIdle;
    bool mForksLost;
    std::exception_ptr mProgramEnd;
    std::atomic<bool> mClosed = false;
};

FaxRenderer::FaxRenderer(double pageLengthInches, std::chrono::milliseconds pageTimeBudget,
                         QString drawingProgram, DrawingBudget& budget)
    : mPageLengthInches(pageLengthInches), mPageTimeBudget(pageTimeBudget),
      mDrawingProgram(std::move(drawingProgram)), mBudget(&budget) {}

QString FaxRenderer::DefaultDrawingProgram() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("norvane-render"));
}

DrawingBudget& FaxRenderer::SharedDrawingBudget() {
    static const qint64 memory = UsableMemory::OfThisProcess();
    static DrawingBudget budget(DrawingBudget::ShareOfMemory(memory),
                                std::min(ComputePool::Shared().ThreadCount(), MostPagesAhead), memory);
    return budget;
}

int FaxRenderer::Render(const QString& document, const QString& target) const {
    const Kind kind = KindOf(document);
    TiffFile::Writer writer(target, JobCompression);
    int pages = 0;
    switch (kind) {
    case Kind::Pdf:
        pages = RenderPdf(document, writer);
        break;
    case Kind::Tiff:
        pages = RenderTiff(document, writer);
        break;
    case Kind::Picture:
        pages = RenderPicture(document, writer);
        break;
    }
    CheckCancelled();
    writer.Finish();
    return pages;
}

FaxRenderer::Kind FaxRenderer::KindOf(const QString& document) {
    QFile file(document);
    if (!QFileInfo(document).isFile() || !file.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("Cannot read %1: %2").arg(document, file.errorString()));
    const QByteArray start = file.read(1024);
    // PDF readers take the header anywhere in the first kilobyte, after a mail header say.
    if (start.contains("%PDF-"))
        return Kind::Pdf;
    // Classic and big TIFF in either byte order; the signatures hold a zero byte.
    for (const char* signature : {"II*\0", "MM\0*", "II+\0", "MM\0+"})
        if (start.startsWith(QByteArrayView(signature, 4)))
            return Kind::Tiff;
    return Kind::Picture;
}

double FaxRenderer::FitScale(double widthInches, double heightInches) const {
    double scale = 1;
    if (widthInches * HorizontalDpi > PageWidth)
        scale = PageWidth / (widthInches * HorizontalDpi);
    if (heightInches * scale > mPageLengthInches)
        scale = mPageLengthInches / heightInches;
    return scale;
}

QImage FaxRenderer::JobPage(const QImage& picture) const {
    const double widthInches = picture.width() / (picture.dotsPerMeterX() * MetresPerInch);
    const double heightInches = picture.height() / (picture.dotsPerMeterY() * MetresPerInch);
    const double scale = FitScale(widthInches, heightInches);
    const int width = std::clamp(int(std::lround(widthInches * HorizontalDpi * scale)), 1, PageWidth);
    const int height = std::max(1, int(std::lround(heightInches * VerticalDpi * scale)));
    QImage page = Blank(PageWidth, height);
    const int left = (PageWidth - width) / 2;
    const int rows = picture.height();
    const qint64 bandRows =
        std::max<qint64>(1, ScalingBandBytes / (qint64(picture.width()) * ScalingBytesPerDot));
    // The page's rows that one band makes; all of them when the whole picture fits in a band.
    const int step = bandRows >= rows ? height : int(std::max<qint64>(1, bandRows * height / rows));
    for (int top = 0; top < height; top += step) {
        CheckCancelled();
        const int bottom = std::min(height, top + step);
        const int from = int(qint64(top) * rows / height);
        const int to = int(std::min<qint64>(rows, (qint64(bottom) * rows + height - 1) / height));
        const QImage band = from == 0 && to == rows
                                ? picture
                                : picture.copy(0, from, picture.width(), std::max(1, to - from));
        // Bilevel pictures scale in grey, so that thin lines keep their weight when shrunk.
        const QImage source = band.depth() == 1 ? band.convertToFormat(QImage::Format_Grayscale8) : band;
        Paint(source.scaled(width, bottom - top, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), page, left,
              top);
    }
    return ToJobPage(page);
}

int FaxRenderer::RenderPdf(const QString& document, TiffFile::Writer& writer) const {
    // A budget without a slot never draws a page: the document fails now, saying why.
    if (mBudget->Slots() == 0) {
        constexpr qint64 megabyte = qint64(1) << 20;
        throw UnsupportedFormatException(
            ShownTexts::Text(QStringLiteral("RenderMemoryLimitMessage"),
                             {QFileInfo(document).fileName(), QString::number(mBudget->Memory() / megabyte),
                              QString::number(mBudget->Bytes() / megabyte),
                              QString::number(DrawingBudget::LeastCap / megabyte)}));
    }
    const std::unique_ptr<Poppler::Document> pdf = OpenPdf(document);
    const int count = pdf->numPages();
    if (count < 1)
        throw UnsupportedFormatException(QStringLiteral("%1 has no pages").arg(document));
    // Poppler renders a page and libtiff compresses it at the speed of one processor, so pages
    // are made and compressed ahead on the compute pool, each by a task given the page's size
    // (read here: a document is used on one thread only) and one of the document's drawing
    // processes, while this thread puts them into the job in order. Only a few pages are under
    // way at a time, so that memory stays that of a few pages. A page that no pool thread has
    // started when this thread comes to it, this thread makes itself: it never waits for a task
    // that has not started, even on the pool itself.
    const CancelToken token = CancelToken::Current();
    ComputePool& pool = ComputePool::Shared();
    const int ahead = std::min({count, pool.ThreadCount(), MostPagesAhead});
    struct Queued {
        std::shared_ptr<PageAhead> page;
        std::future<void> made;
        std::optional<QSizeF> points;
    };
    std::deque<Queued> queued;
    // The document's share of the budget: every page's use of it ends in the settling below,
    // while the pool's tasks may hold on to the drawers for longer.
    DrawingBudget::Share share(*mBudget);
    const auto drawers =
        std::make_shared<Drawers>(mDrawingProgram, document, mBudget->Cap(), mBudget->Forks(), share);
    // Whatever ends the document, nothing goes on making its pages: the drawing programs end, a
    // page not yet started is claimed here, one a pool thread makes is waited for.
    const auto settle = qScopeGuard([&] {
        drawers->Close();
        for (Queued& page : queued)
            if (!page.page->Claim(PageAhead::Caller) && page.made.valid())
                page.made.wait();
    });
    int next = 0;
    const auto queueNext = [&] {
        auto page = std::make_shared<PageAhead>();
        const std::optional<QSizeF> points = PagePoints(*pdf, next);
        std::future<void> made =
            pool.Run([page, token, document, drawers, points, index = next, renderer = *this] {
                if (!page->Claim(PageAhead::Pool))
                    return;
                const CancelToken::Scope scope(token);
                page->encoded =
                    TiffFile::Encode(renderer.PdfJobPage(*drawers, index, points, document), JobCompression);
            });
        queued.push_back({std::move(page), std::move(made), points});
        ++next;
    };
    for (int i = 0; i < count; ++i) {
        while (next < count && next < i + ahead)
            queueNext();
        Queued& front = queued.front();
        if (front.page->Claim(PageAhead::Caller)) {
            writer.AppendPage(PdfJobPage(*drawers, i, front.points, document));
        } else {
            front.made.get();
            writer.AppendEncoded(front.page->encoded);
        }
        queued.pop_front();
    }
    return count;
}

QImage FaxRenderer::PdfJobPage(Drawers& drawers, int index, const std::optional<QSizeF>& pagePoints,
                               const QString& document) const {
    CheckCancelled();
    if (!pagePoints)
        throw UnsupportedFormatException(
            QStringLiteral("Cannot read page %1 of %2").arg(index + 1).arg(document));
    const QSizeF points = *pagePoints;
    const auto noSize = [&] {
        return UnsupportedFormatException(
            QStringLiteral("Page %1 of %2 has no size that can be drawn").arg(index + 1).arg(document));
    };
    // Any paper lies well within; beyond, the numbers lose their meaning (a MediaBox of 1e309
    // points is infinite).
    constexpr double leastPoints = 1;
    constexpr double mostPoints = 1e6;
    const auto inRange = [](double length) {
        return length >= leastPoints && length <= mostPoints;
    };
    if (!inRange(points.width()) || !inRange(points.height()))
        throw noSize();
    const double scale = FitScale(points.width() / 72, points.height() / 72);
    const double xDpi = HorizontalDpi * scale;
    const double yDpi = VerticalDpi * scale;
    // A page shrunk to the width or the length can come to less than a dot the other way.
    const int height = qRound(points.height() * yDpi / 72);
    if (qRound(points.width() * xDpi / 72) < 1 || height < 1)
        throw noSize();
    return Draw(drawers, index, document, height, xDpi, yDpi);
}

QImage FaxRenderer::JobPageOfDrawing(const QImage& drawn) {
    // Rounding may make a page shrunk to the width a dot wider.
    const QImage fitted = drawn.width() > PageWidth ? drawn.copy(0, 0, PageWidth, drawn.height()) : drawn;
    if (fitted.format() == QImage::Format_RGB32)
        if (QImage packed = PackedRendering(fitted); !packed.isNull())
            return packed;
    return ToJobPage(Centred(fitted));
}

QImage FaxRenderer::Draw(Drawers& drawers, int index, const QString& document, int height, double xDpi,
                         double yDpi) const {
    const CancelToken token = CancelToken::Current();
    const auto stopped = [&] {
        return token.Cancelled() || drawers.Closed();
    };
    const auto ended = [&] {
        CheckCancelled();
        if (const std::exception_ptr programEnd = drawers.ProgramEnd())
            std::rethrow_exception(programEnd);
        // The document has failed at another page.
        throw CancelledException(QStringLiteral("The rendering of %1 has ended").arg(document));
    };
    const auto failure = [&](const PdfPageDrawer::Drawn& drawn) {
        if (drawn.failure == PdfPageDrawer::Failure::TimedOut)
            return std::make_exception_ptr(
                UnsupportedFormatException(QStringLiteral("Page %1 of %2 takes more than %3 ms to draw")
                                               .arg(index + 1)
                                               .arg(document)
                                               .arg(mPageTimeBudget.count())));
        DebugLog::Write(
            QStringLiteral("Drawing page %1 of %2 failed: %3").arg(index + 1).arg(document, drawn.reason));
        if (drawn.failure == PdfPageDrawer::Failure::Ended)
            return std::make_exception_ptr(DrawingProgramEndedException(ShownTexts::Text(
                QStringLiteral("RenderDrawingEndedMessage"),
                {QString::number(index + 1), QFileInfo(document).fileName(), drawn.reason})));
        return std::make_exception_ptr(UnsupportedFormatException(
            QStringLiteral("Cannot render page %1 of %2").arg(index + 1).arg(document)));
    };
    for (;;) {
        std::unique_ptr<PdfPageDrawer> drawer = drawers.Take(index, stopped);
        if (!drawer)
            ended();
        PdfPageDrawer::Drawn drawn = drawer->Draw(index, xDpi, yDpi, QSize(PageWidth, height),
                                                  MaximumPictureBytes, mPageTimeBudget, stopped);
        switch (drawn.failure) {
        case PdfPageDrawer::Failure::None:
            drawers.Back(std::move(drawer), drawn.failure);
            SetJobResolution(drawn.picture);
            return std::move(drawn.picture);
        case PdfPageDrawer::Failure::Stopped:
            drawers.Back(std::move(drawer), drawn.failure);
            ended();
            break;
        case PdfPageDrawer::Failure::TimedOut:
        case PdfPageDrawer::Failure::Failed:
        case PdfPageDrawer::Failure::Ended: {
            const std::exception_ptr why = failure(drawn);
            if (!drawers.Back(std::move(drawer), drawn.failure, why))
                std::rethrow_exception(why);
            break;
        }
        }
    }
}

int FaxRenderer::RenderTiff(const QString& document, TiffFile::Writer& writer) const {
    TiffFile::Reader reader(document);
    const int count = reader.PageCount();
    for (int i = 0; i < count; ++i) {
        CheckCancelled();
        if (!reader.SelectPage(i))
            throw UnsupportedFormatException(reader.LastError());
        const QImage page = reader.ReadPage();
        writer.AppendPage(IsJobForm(page) ? page : JobPage(page));
    }
    return count;
}

int FaxRenderer::RenderPicture(const QString& document, TiffFile::Writer& writer) const {
    QImageReader reader(document);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(PictureAllocationLimitMB);
    QImage picture = reader.read();
    if (picture.isNull())
        throw UnsupportedFormatException(
            QStringLiteral("Cannot read %1 as a picture: %2").arg(document, reader.errorString()));
    // Qt gives a picture without a resolution its default one; such a picture is sized at
    // 72 dpi, a pixel a point, as other programs print it.
    const QImage unstated(1, 1, QImage::Format_Mono);
    if (picture.dotsPerMeterX() == unstated.dotsPerMeterX() &&
        picture.dotsPerMeterY() == unstated.dotsPerMeterY()) {
        picture.setDotsPerMeterX(qRound(72 / MetresPerInch));
        picture.setDotsPerMeterY(qRound(72 / MetresPerInch));
    }
    CheckCancelled();
    writer.AppendPage(JobPage(picture));
    return 1;
}

} // namespace platform
