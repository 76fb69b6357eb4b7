/*
 * Holds one country's dialling data as given and works out two values on demand: the name from its
 * key, the long-distance prefix from the rule's first character.
 */
#include "FXCountry.h"

#include "base/AppServices.h"

FXCountry::FXCountry(const QString& nameKey, const QString& identifier, const QString& code,
                     const QString& longDistanceRule, int minAreaCodeLength, int maxAreaCodeLength)
    : mCode(code), mIdentifier(identifier), mLongDistanceRule(longDistanceRule),
      mMaxAreaCodeLength(maxAreaCodeLength), mMinAreaCodeLength(minAreaCodeLength), mNameKey(nameKey) {}

QString FXCountry::Name() const {
    return AppServices::LocalizedString(mNameKey);
}

QString FXCountry::LongDistancePrefix() const {
    if (mLongDistanceRule.isEmpty())
        return {};
    const QChar first = mLongDistanceRule.front();
    // Rule "0FG" gives "0". The range admits ASCII digits only.
    return first >= QLatin1Char('0') && first <= QLatin1Char('9') ? QString(first) : QString();
}
