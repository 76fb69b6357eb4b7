#include "FXQueueCellTexts.h"

#include <algorithm>
#include <cstring>

namespace {
// Distinct texts a column keeps at most; later new cells are decoded without being kept.
constexpr qsizetype kLimit = 1 << 16;
// Lookups after which a column whose cells hardly repeat stops sharing.
constexpr qsizetype kTrial = 1 << 12;
constexpr qsizetype kBlockSize = 1 << 16;
} // namespace

QString FXQueueCellTexts::Text(int column, QByteArrayView cell) {
    if (cell.isEmpty())
        return {};
    if (column >= int(mColumns.size()))
        mColumns.resize(column + 1);
    Column& texts = mColumns[column];
    if (!texts.shared)
        return QString::fromUtf8(cell);
    const auto found = texts.texts.constFind(cell);
    if (found != texts.texts.cend()) {
        ++texts.hits;
        return *found;
    }
    const QString made = QString::fromUtf8(cell);
    if (texts.texts.size() >= kLimit)
        return made;
    texts.texts.insert(Keep(cell), made);
    ++texts.misses;
    // Fewer than one hit in four lookups: sharing saves too little to pay for the lookups.
    if (texts.hits + texts.misses >= kTrial && texts.hits * 3 < texts.misses) {
        texts.shared = false;
        texts.texts.clear();
    }
    return made;
}

QByteArrayView FXQueueCellTexts::Keep(QByteArrayView cell) {
    if (mBlocks.empty() || mBlocks.back().size - mBlocks.back().used < cell.size()) {
        const qsizetype size = std::max(kBlockSize, cell.size());
        mBlocks.push_back(Block{std::make_unique<char[]>(size_t(size)), size, 0});
    }
    Block& block = mBlocks.back();
    char* at = block.bytes.get() + block.used;
    std::memcpy(at, cell.data(), size_t(cell.size()));
    block.used += cell.size();
    return QByteArrayView(at, cell.size());
}
