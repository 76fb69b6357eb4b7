#pragma once

#include <QByteArray>
#include <QString>

class QDomDocument;

// The characters of an XML file of settings (the accounts, the preferences, the lists of
// address books and user folders, the annotation tools), decoded here for every reader of the
// client and the notifier alike, so that what a load gives is what a save writes back and both
// programs read the same. Every such file is saved in UTF-8, and a save drops what XML cannot
// hold (FXStorableText).
class FXXmlFileText {
public:
    // Decodes content by its byte-order mark or the UTF-16 or UTF-32 form of its first "<",
    // else by the encoding its declaration names, else as UTF-8. A lone surrogate, which no
    // save could write back, reads as U+FFFD, as do bytes that a converter beyond Qt's own
    // Unicode forms cannot read (it stands its substitute in for them); either is logged.
    // The text ends at a fault, as a truncated file would: malformed bytes of a Unicode form, a
    // declaration that does not read or names an unknown encoding, or a C0 control character
    // other than TAB, LF and CR, which XML cannot hold and the parser lets through in places.
    FXXmlFileText(const QByteArray& content, const QString& file);

    // The characters before the fault, if any: a reader that keeps what it read before an
    // error keeps what it read before the fault.
    const QString& Text() const { return mText; }
    // Why the file does not read past the text, naming it; empty when it reads to its end.
    const QString& Fault() const { return mFault; }
    // The document of the whole text; IOException naming the file for a fault, or when it is
    // not well-formed.
    QDomDocument Document() const;

private:
    // Each answers whether U+FFFD now stands in for something.
    bool Decode(const QByteArray& content);
    bool CheckCharacters();

    QString mFile;
    QString mText;
    QString mFault;
};
