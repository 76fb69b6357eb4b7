#pragma once

#include <QString>

namespace platform {

// The two hand-overs of a file to the desktop: a log into the program that shows it, a
// word-processor document to the printer. Each answers empty text on success, else a short
// error text: a text key for the log, the printing system's own words for a document.
class DesktopScripts {
public:
    static QString OpenLogScript(const QString& path);
    // Runs "lp -- <path>": the path is one argument after the options' end, never a shell line,
    // so blanks, "$(…)", ";" or a leading "-" print the file of that name. Waits for lp, at
    // most 30 seconds, with the run lock handed over.
    static QString PrintWordDocumentScript(const QString& path);
};

} // namespace platform
