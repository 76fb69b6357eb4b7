// Fax pages: a TIFF file's page count and its first pages, read as the viewer and the
// annotations read them.

#include "FuzzSupport.h"

#include "platform/TiffFile.h"

#include <QDir>

#include <algorithm>

namespace {
// More pages add little but time: every page goes through the same decoder.
constexpr int kPagesRead = 3;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::WriteFile(QDir(fuzz::FreshHome()).filePath(QStringLiteral("page.tif")),
                                         fuzz::Bytes(data, size));
    int pages = 0;
    fuzz::Tolerating([&] { pages = platform::TiffFile::PageCount(path); });
    for (int page = 0; page < std::min(pages, kPagesRead); ++page)
        fuzz::Tolerating([&] { platform::TiffFile::ReadPage(path, page); });
    return 0;
}
