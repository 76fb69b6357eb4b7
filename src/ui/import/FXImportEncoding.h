#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The text encodings a delimited file of contacts may be read in, and their reading.
class FXImportEncoding {
public:
    enum class Kind { Default, WindowsLatin1, MacRoman, ISOLatin1, MacJapanese, UTF8 };

    struct Entry {
        Kind kind;
        // The label key of the encoding's entry in the mapping window.
        const char* labelKey;
    };
    // The encodings in the order the mapping window offers them, the system's default first.
    static const QList<Entry>& Entries();

    // The bytes as text. A sequence without a character in the encoding reads as U+FFFD, and
    // so does an unfinished one at the end.
    static QString Decode(const QByteArray& bytes, Kind kind);
};
