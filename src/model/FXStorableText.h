#pragma once

#include <QDomNode>
#include <QString>

class QXmlStreamWriter;

// Text as an XML file can hold it. A server may send characters that XML 1.0 cannot carry (C0
// controls other than TAB, LF and CR, lone surrogates, U+FFFE and U+FFFF); written raw they
// make the whole file unreadable at the next start, so they are dropped on the way into a file.
class FXStorableText {
public:
    static QString Clean(const QString& text);
    // Cleans every text, CDATA and attribute value below node.
    static void CleanTree(QDomNode node);
    // Writes the cleaned text as character data, each carriage return as a reference: a parser
    // turns a raw one into a line feed.
    static void WriteCharacters(QXmlStreamWriter& writer, const QString& text);
    // The text cut to at most that many bytes of UTF-8, at the end of a whole character: a
    // damaged file can hold a name of any length, which the file system and the lists the
    // user sees cannot take.
    static QString Bounded(const QString& text, qsizetype utf8Bytes);
};
