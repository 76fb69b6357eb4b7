#include "FaxJobName.h"

#include <algorithm>
#include <cctype>

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, its code point in point;
// 0 when the bytes are not one (overlong forms, surrogates and values past U+10FFFF included).
std::size_t Utf8Sequence(const std::string& text, std::size_t at, char32_t& point) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[at + i]);
    };
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t minimum;
    if (lead < 0x80) {
        point = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, point = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (byte(i) & 0x3F);
    }
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

bool IsControl(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point < 0xA0);
}

bool EndsWithPdf(const std::string& name) {
    static const std::string extension = ".pdf";
    return name.size() >= extension.size() &&
           std::equal(extension.rbegin(), extension.rend(), name.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

std::string FaxJobName::FromTitle(const std::string& title, const std::string& fallback) {
    std::string name;
    for (std::size_t at = 0; at < title.size();) {
        char32_t point = 0;
        const std::size_t length = Utf8Sequence(title, at, point);
        if (length == 0 || point == U'/' || IsControl(point))
            name += ' ';
        else
            name.append(title, at, length);
        at += std::max<std::size_t>(length, 1);
    }
    name.erase(0, name.find_first_not_of(". -"));
    if (name.size() > kMaxTitleBytes) {
        std::size_t cut = kMaxTitleBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    // Every trailing ".pdf", after the cut: the client cleans the name again, and a name that
    // still ended in one would lose it there.
    while (EndsWithPdf(name))
        name.resize(name.size() - 4);
    return name.empty() ? fallback : name;
}

std::string FaxJobName::Candidate(const std::string& name, int attempt, const std::string& extension) {
    const std::string numbered = attempt <= 1 ? name : name + ' ' + std::to_string(attempt);
    return extension.empty() ? numbered : numbered + '.' + extension;
}
