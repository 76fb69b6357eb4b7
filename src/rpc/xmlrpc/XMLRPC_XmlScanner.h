#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// A pull scanner for the XML that XML-RPC replies use: elements, text, character and the five
// predefined entity references, CDATA, comments and processing instructions. Attributes are
// checked and passed over; a document type declaration is refused (replies need none, and it
// is the door to entity expansion). Well-formedness is checked as far as nesting, names and
// references go, and no character that XML forbids may appear, raw or as a reference. It works
// on UTF-8; a document declared in another encoding is converted first, and bytes that are not
// valid in their encoding make the document unusable.
//
// It exists because the general stream reader spends most of a large reply's time on
// generality these documents never use.
class XMLRPC_XmlScanner {
public:
    enum class Token { StartElement, EndElement, Characters, EndDocument, Error };

    explicit XMLRPC_XmlScanner(const QByteArray& document);

    // With passBlanks, text of only blanks and line feeds between tags gives no token: readers
    // that skip whitespace between elements are spared a token per line break.
    Token Next(bool passBlanks = false);
    bool AtEnd() const { return mToken == Token::EndDocument || mToken == Token::Error; }
    bool HasError() const { return mToken == Token::Error; }
    QString ErrorString() const { return mError; }

    // The current element's name (start or end).
    QByteArrayView Name() const { return mName; }
    bool IsWhitespace() const;
    // Appends the current text as UTF-8: each CR LF and lone CR as LF, then references resolved,
    // so that "&#13;" stays a CR.
    void AppendText(QByteArray& utf8) const;
    // The current text needs no change: its bytes are its UTF-8.
    bool IsPlain() const { return mPlain; }
    QByteArrayView Text() const { return mText; }

private:
    Token Fail(const QString& why);
    Token ScanMarkup();
    Token PassOver(qsizetype opening, const char* terminator, const QString& unterminated);
    Token ScanStartTag();
    Token ScanEndTag();
    bool SkipPast(const char* terminator);
    QByteArrayView ScanName();
    // Passes over name when it is the whole name at mAt.
    bool SkipName(QByteArrayView name);
    void SkipSpace();
    bool SkipAttributes(bool& selfClosing);

    QByteArray mDocument;
    const char* mAt = nullptr;
    const char* mEnd = nullptr;
    Token mToken = Token::Characters;
    QByteArrayView mName;
    QByteArrayView mText;
    // No reference to resolve and no line end to fix: the text is its bytes.
    bool mPlain = true;
    bool mCData = false;
    // The text is only blanks and line feeds.
    bool mBlank = false;
    bool mPendingEnd = false;
    bool mSeenRoot = false;
    std::vector<QByteArrayView> mOpen;
    QString mError;
};
