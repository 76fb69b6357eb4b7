#pragma once

#include <string>

// The file name a print job gets in its user's spool folder, and again in the client's own
// folder. Titles come from any program the user prints from, so the name keeps none of their
// path separators, control characters or leading dots and dashes.
class FaxJobName {
public:
    static constexpr std::size_t kMaxTitleBytes = 200;

    // The job's name without its extension: the title with "/", control characters and bytes
    // that are no UTF-8 as blanks, leading dots, blanks and "-" removed, cut at kMaxTitleBytes
    // on a character boundary, every trailing ".pdf" dropped (the extension follows anyway);
    // fallback when nothing is left. A name it made comes through it again unchanged.
    static std::string FromTitle(const std::string& title, const std::string& fallback);
    // The file name of the attempt'th candidate (from 1): "<name>.<extension>", then
    // "<name> 2.<extension>", ...; without the dot when the extension is empty.
    static std::string Candidate(const std::string& name, int attempt, const std::string& extension);
};
