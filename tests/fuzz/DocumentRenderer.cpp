// A document attached in the composer or printed to the fax printer, rendered into a fax job
// file. The first byte chooses the page length (its lowest bit set: Letter, else A4); the rest is
// the document. A page gets a second to draw: the renderer's own budget, not the fuzzer's
// timeout, must end a page that costs without bound. A job file that is made holds the pages the
// renderer counted, each a fax page.

#include "FuzzSupport.h"

#include "platform/FaxRenderer.h"
#include "platform/TiffFile.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr double LetterLengthInches = 11;
constexpr std::chrono::milliseconds PageTimeBudget = std::chrono::seconds(1);
// More pages add little but time: every page goes through the same encoder.
constexpr int PagesChecked = 3;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QDir home(fuzz::FreshHome());
    const QString document =
        fuzz::WriteFile(home.filePath(QStringLiteral("document")), fuzz::Bytes(data + 1, size - 1));
    const QString job = home.filePath(QStringLiteral("job.tif"));
    const platform::FaxRenderer renderer(data[0] & 1 ? LetterLengthInches
                                                     : platform::FaxRenderer::DefaultPageLengthInches,
                                         PageTimeBudget, QStringLiteral(NV_DRAWING_PROGRAM));
    int pages = 0;
    fuzz::Tolerating([&] { pages = renderer.Render(document, job); });
    if (pages == 0)
        return 0;
    if (platform::TiffFile::PageCount(job) != pages) {
        std::fprintf(stderr, "The job file holds another number of pages than the %d rendered\n", pages);
        std::abort();
    }
    for (int page = 0; page < std::min(pages, PagesChecked); ++page) {
        const QImage read = platform::TiffFile::ReadPage(job, page);
        if (read.width() != platform::FaxRenderer::PageWidth || read.depth() != 1) {
            std::fprintf(stderr, "Page %d of the job is %d dots wide at %d bits\n", page + 1, read.width(),
                         read.depth());
            std::abort();
        }
    }
    return 0;
}
