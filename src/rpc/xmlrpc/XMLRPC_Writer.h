#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

// Writes an XML-RPC document straight into one growing UTF-8 buffer: requests carry whole
// address books and fax attachments, and building text per value costs more than the value.
// Text is escaped as the stream writers of XML do (&, <, >, " and CR as references); a
// character that XML cannot hold spoils the document, which then is not to be sent.
class XMLRPC_Writer {
public:
    explicit XMLRPC_Writer(const QByteArray& prefix = {});

    // An element without content is written as one empty tag.
    template <size_t N> void StartElement(const char (&name)[N]) {
        Tag("<", 1, name, N - 1);
        mStartPending = true;
    }
    template <size_t N> void EndElement(const char (&name)[N]) {
        if (mStartPending) {
            // "<name>" becomes "<name/>".
            --mSize;
            Put("/>", 2);
            mStartPending = false;
            return;
        }
        Tag("</", 2, name, N - 1);
    }
    // An element holding the text; an empty text still writes a start and an end tag.
    template <size_t N> void TextElement(const char (&name)[N], QStringView text) {
        Tag("<", 1, name, N - 1);
        Characters(text);
        Tag("</", 2, name, N - 1);
        mStartPending = false;
    }
    // An element holding ASCII that needs no escaping, as numbers and dates are.
    template <size_t N> void AsciiElement(const char (&name)[N], const char* text, qsizetype length) {
        Tag("<", 1, name, N - 1);
        Put(text, length);
        Tag("</", 2, name, N - 1);
        mStartPending = false;
    }
    template <size_t N> void IntegerElement(const char (&name)[N], int64_t value) {
        char digits[24];
        AsciiElement(name, digits, Digits(digits, value));
    }
    // An element holding the bytes in base64, broken into lines of 76 characters.
    template <size_t N> void Base64Element(const char (&name)[N], const QByteArray& bytes) {
        Tag("<", 1, name, N - 1);
        Base64(bytes);
        Tag("</", 2, name, N - 1);
        mStartPending = false;
    }

    bool HasError() const { return mError; }
    // The document written so far; the writer is spent after Take.
    QByteArray Take();

private:
    // Room for count more bytes at the end of what is written.
    char* Room(qsizetype count) {
        if (mSize + count > mBytes.size())
            Grow(count);
        return mData + mSize;
    }
    void Put(const char* bytes, qsizetype count) {
        if (count == 0)
            return;
        std::memcpy(Room(count), bytes, count);
        mSize += count;
    }
    void Tag(const char* open, qsizetype openLength, const char* name, qsizetype nameLength) {
        char* out = Room(openLength + nameLength + 1);
        std::memcpy(out, open, openLength);
        std::memcpy(out + openLength, name, nameLength);
        out[openLength + nameLength] = '>';
        mSize += openLength + nameLength + 1;
    }
    void Grow(qsizetype count);
    static qsizetype Digits(char* out, int64_t value);
    void Characters(QStringView text);
    void Base64(const QByteArray& bytes);

    QByteArray mBytes;
    char* mData = nullptr;
    qsizetype mSize = 0;
    bool mError = false;
    // The last start tag has nothing written after it yet.
    bool mStartPending = false;
};
