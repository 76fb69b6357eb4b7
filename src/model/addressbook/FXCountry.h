#pragma once

#include <QString>

// What the client knows about dialling into one country: one entry of the country table, fixed
// when it is made.
class FXCountry {
public:
    // The rule is how long-distance numbers are dialled inside the country, in the table's
    // letter notation (" 1FG", "0FG", ...); empty for a country without area codes. The area
    // code lengths are -1 where the table gives none.
    FXCountry(const QString& nameKey, const QString& identifier, const QString& code,
              const QString& longDistanceRule, int minAreaCodeLength, int maxAreaCodeLength);

    // The international dialling code, digits only: "1", "20", "44".
    QString Code() const { return mCode; }
    // The two-letter identifier ("US"); empty for the dialling zones that have none.
    QString Identifier() const { return mIdentifier; }
    QString NameKey() const { return mNameKey; }
    // The name in the interface language, looked up at each call so that a change of language
    // shows at once.
    QString Name() const;
    bool HasAreaCode() const { return !mLongDistanceRule.isEmpty(); }
    // The rule's first character when that is a digit, else empty: a leading blank in the rule
    // (" 1FG") means no prefix is dialled.
    QString LongDistancePrefix() const;
    QString LongDistanceRule() const { return mLongDistanceRule; }
    int MinAreaCodeLength() const { return mMinAreaCodeLength; }
    int MaxAreaCodeLength() const { return mMaxAreaCodeLength; }

private:
    QString mCode;
    QString mIdentifier;
    QString mLongDistanceRule;
    int mMaxAreaCodeLength;
    int mMinAreaCodeLength;
    QString mNameKey;
};
