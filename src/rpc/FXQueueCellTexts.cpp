#include "FXQueueCellTexts.h"

#include <QHashSeed>

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Distinct texts a column keeps at most; later new cells are decoded without being kept.
constexpr qsizetype kLimit = 1 << 16;
// Lookups after which a column whose cells hardly repeat stops sharing.
constexpr qsizetype kTrial = 1 << 10;
constexpr qsizetype kBlockSize = 1 << 16;
constexpr size_t kLeastSlots = 64;
// Slots a lookup reads at most: cells crafted to collide are decoded each, as new texts would
// be, instead of making every lookup walk them. At most half the slots are taken, so honest
// cells all but never meet a run this long.
constexpr size_t kLongestProbe = 128;

// A few multiplications per eight bytes: the texts' hash costs far less than SipHash, and the
// process's seed still varies it from run to run.
size_t HashOf(QByteArrayView cell) {
    static const uint64_t seed = uint64_t(QHashSeed::globalSeed());
    uint64_t hash = seed ^ (uint64_t(cell.size()) * 0x9e3779b97f4a7c15ULL);
    const char* at = cell.data();
    qsizetype left = cell.size();
    for (; left >= 8; at += 8, left -= 8) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        hash = (hash ^ word) * 0xff51afd7ed558ccdULL;
        hash ^= hash >> 32;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, at, size_t(left));
    // Every bit of the input reaches the low bits, which place the entry.
    hash ^= tail;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ULL;
    return size_t(hash ^ (hash >> 33));
}
// How many of the first count bytes are ASCII and equal to the unit at their place: where an
// equal text's bytes stop matching, at a byte that is not ASCII or at a difference.
qsizetype AsciiMatch(const uchar* bytes, const char16_t* units, qsizetype count) {
    qsizetype at = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, widened to units; most cells are ASCII through and through.
    const __m128i zero = _mm_setzero_si128();
    // A mask of the sixteen places from block on that match.
    auto matchedFrom = [&](qsizetype block) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + block));
        const __m128i low = _mm_cmpeq_epi16(_mm_unpacklo_epi8(chunk, zero),
                                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + block)));
        const __m128i high =
            _mm_cmpeq_epi16(_mm_unpackhi_epi8(chunk, zero),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + block + 8)));
        const unsigned equal = unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
        return equal & ~unsigned(_mm_movemask_epi8(chunk)) & 0xFFFFu;
    };
    for (; count - at >= 16; at += 16) {
        const unsigned matched = matchedFrom(at);
        if (matched != 0xFFFFu)
            return at + std::countr_one(matched);
    }
    // The rest as the end of the last sixteen places, which matched up to at: cells are short,
    // and their ends would otherwise go a byte at a time.
    if (at < count && count >= 16) {
        const unsigned matched = (matchedFrom(count - 16) >> (at - (count - 16))) | ~0u << (count - at);
        return at + std::min<qsizetype>(std::countr_one(matched), count - at);
    }
#endif
    while (at < count && bytes[at] < 0x80 && units[at] == bytes[at])
        ++at;
    return at;
}
} // namespace

QString FXQueueCellTexts::Text(int column, QByteArrayView cell) {
    if (cell.isEmpty())
        return {};
    if (column >= int(mColumns.size()))
        mColumns.resize(column + 1);
    Column& texts = mColumns[column];
    if (!texts.shared)
        return QString::fromUtf8(cell);
    const size_t hash = HashOf(cell);
    if (!texts.places.empty()) {
        const size_t mask = texts.places.size() - 1;
        for (size_t probe = 0, at = hash & mask; probe < kLongestProbe; ++probe, at = (at + 1) & mask) {
            const Slot& slot = texts.places[at];
            if (slot.entry == 0)
                break;
            const Entry& entry = texts.entries[slot.entry - 1];
            if (slot.hash == uint32_t(hash) && entry.cell == cell) {
                ++texts.hits;
                return entry.text;
            }
        }
    }
    const QString made = QString::fromUtf8(cell);
    if (qsizetype(texts.entries.size()) >= kLimit)
        return made;
    Insert(texts, hash, cell, made);
    ++texts.misses;
    // Fewer than one hit in four lookups: sharing saves too little to pay for the lookups.
    if (texts.hits + texts.misses >= kTrial && texts.hits * 3 < texts.misses) {
        texts.shared = false;
        texts.places = {};
        texts.entries = {};
    }
    return made;
}

bool FXQueueCellTexts::Same(const QString& text, QByteArrayView cell) {
    const char16_t* unit = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const units = unit + text.size();
    const auto* byte = reinterpret_cast<const uchar*>(cell.data());
    const auto* const end = byte + cell.size();
    if (end - byte >= 3 && byte[0] == 0xEF && byte[1] == 0xBB && byte[2] == 0xBF)
        return false;
    // The continuation bytes of a sequence, each 10xxxxxx, into code; false when one is missing.
    auto continued = [&byte, end](int count, char32_t& code) {
        for (int i = 0; i < count; ++i, ++byte) {
            if (byte == end || (*byte & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (*byte & 0x3F);
        }
        return true;
    };
    while (byte != end) {
        const qsizetype matched = AsciiMatch(byte, unit, std::min(end - byte, units - unit));
        byte += matched;
        unit += matched;
        if (byte == end)
            break;
        if (unit == units || *byte < 0x80)
            return false;
        const uchar lead = *byte++;
        const int count = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (count == 0)
            return false;
        char32_t code = lead & (0x3F >> count);
        if (!continued(count, code))
            return false;
        // Overlong forms, surrogates and code points past U+10FFFF are no well-formed UTF-8.
        static constexpr char32_t kLeast[] = {0x80, 0x800, 0x10000};
        if (code < kLeast[count - 1] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        if (code < 0x10000) {
            if (*unit++ != code)
                return false;
            continue;
        }
        if (units - unit < 2 || unit[0] != QChar::highSurrogate(code) || unit[1] != QChar::lowSurrogate(code))
            return false;
        unit += 2;
    }
    return unit == units;
}

void FXQueueCellTexts::Insert(Column& texts, size_t hash, QByteArrayView cell, const QString& text) {
    // At most half the slots are taken, which keeps the runs of taken slots short.
    if ((texts.entries.size() + 1) * 2 > texts.places.size())
        Grow(texts);
    const size_t mask = texts.places.size() - 1;
    for (size_t probe = 0, at = hash & mask; probe < kLongestProbe; ++probe, at = (at + 1) & mask) {
        Slot& slot = texts.places[at];
        if (slot.entry == 0) {
            texts.entries.push_back(Entry{Keep(cell), text});
            slot = Slot{uint32_t(hash), uint32_t(texts.entries.size())};
            return;
        }
    }
}

void FXQueueCellTexts::Grow(Column& texts) {
    std::vector<Slot> old(std::max(kLeastSlots, texts.places.size() * 2));
    old.swap(texts.places);
    // Far fewer than 2^32 slots: the kept low bits of the hash place an entry as the whole would.
    const size_t mask = texts.places.size() - 1;
    for (const Slot& slot : old) {
        if (slot.entry == 0)
            continue;
        size_t at = slot.hash & mask;
        while (texts.places[at].entry != 0)
            at = (at + 1) & mask;
        texts.places[at] = slot;
    }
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
