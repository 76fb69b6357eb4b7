/*
 * Keeps a contact's fields in one dictionary behind a shared pointer and derives the number to
 * dial, the comparison and the default country from them. Later writes go through SetValue, which
 * announces each change, while the constructors and Copy fill the dictionary silently.
 * SetDictionary can store a null pointer, so access goes through Fields, which throws instead of
 * dereferencing it. Group membership lies outside the dictionary, so Clone and Copy do not carry
 * it over.
 */
#include "FXContact.h"

#include "FXContactGroup.h"
#include "FXCountryTable.h"
#include "base/AppServices.h"
#include "base/DictionaryExtensions.h"
#include "base/ExceptionExtensions.h"
#include "platform/PlatformExceptions.h"

namespace {

// The reference leads into the live dictionary and holds only until Copy or SetDictionary puts
// another in its place.
const QVariantMap& Fields(const std::shared_ptr<QVariantMap>& dictionary) {
    if (!dictionary)
        throw NilObjectException(QStringLiteral("The contact has no dictionary"));
    return *dictionary;
}

// Shared by every new contact until its first change of a field.
const QVariantMap& DefaultFields() {
    static const QVariantMap fields{{QStringLiteral("Version"), QStringLiteral("1.0")}};
    return fields;
}

} // namespace

FXContact::FXContact() : mDataDictionary(std::make_shared<QVariantMap>(DefaultFields())) {}

FXContact::FXContact(const QVariantMap& fields) : mDataDictionary(std::make_shared<QVariantMap>(fields)) {
    // A dictionary that has its "Version" already is shared as it is, until its first change.
    const QString version = QStringLiteral("Version");
    if (!mDataDictionary->contains(version))
        mDataDictionary->insert(version, DefaultFields().value(version));
}

std::shared_ptr<FXContactGroupList> FXContact::Groups() const {
    // A null list passed to SetGroups is replaced here at the next call, so callers may
    // dereference the result untested.
    if (!mGroups)
        mGroups = std::make_shared<FXContactGroupList>();
    return mGroups;
}

bool FXContact::Deletable() const {
    // A local contact needs a parent to be deletable, a server contact does not; the system and
    // unattached kinds are not deletable at all.
    return (mKind == KindLocal && Parent()) || mKind == KindServer;
}

std::shared_ptr<FXContact> FXContact::Clone() const {
    auto clone = std::make_shared<FXContact>();
    clone->Copy(*this);
    return clone;
}

void FXContact::Copy(const FXContact& source) {
    // A source without a dictionary throws here, before the kind is taken, so this contact is left
    // unchanged.
    const QVariantMap& fields = Fields(source.mDataDictionary);
    mKind = source.mKind;
    mDataDictionary = std::make_shared<QVariantMap>(DictionaryExtensions::Clone(fields));
}

QString FXContact::FullFaxNumber() const {
    if (!Value(QStringLiteral("SmartDialing")).toBool())
        return Value(QStringLiteral("FaxNumber")).toString();
    const QString country = Value(QStringLiteral("CountryCode")).toString();
    // Code "1" is left out like an empty one: with area "212" and number "5550100" the result is
    // "212-5550100", while code "44" without an area gives "44-5550100".
    const QString prefix =
        country.isEmpty() || country == QStringLiteral("1") ? QString() : country + QLatin1Char('-');
    // A number without an area code has no dash for it.
    const QString area = Value(QStringLiteral("AreaCode")).toString();
    return prefix + (area.isEmpty() ? QString() : area + QLatin1Char('-')) +
           Value(QStringLiteral("FaxNumber")).toString();
}

void FXContact::TakeDefaultCountry() {
    if (!Value(QStringLiteral("SmartDialing")).toBool())
        return;
    const FXCountryTable* table = AppServices::Countries();
    const std::shared_ptr<const FXCountry> country = table ? table->DefaultCountry() : nullptr;
    if (!country)
        return;
    if (Value(QStringLiteral("Country")).toString().isEmpty())
        SetValue(QStringLiteral("Country"), country->Name());
    if (Value(QStringLiteral("CountryCode")).toString().isEmpty())
        SetValue(QStringLiteral("CountryCode"), country->Code());
}

int FXContact::Operator_Compare(const FXContact* other) const {
    try {
        if (!other)
            return 1;
        // Not an ordering: different contacts give -1 whichever side asks, so the result cannot
        // drive a sort.
        if (Value(QStringLiteral("FullName")) != other->Value(QStringLiteral("FullName")))
            return -1;
        if (Value(QStringLiteral("FaxNumber")) == other->Value(QStringLiteral("FaxNumber")))
            return 0;
        return Value(QStringLiteral("Email")) == other->Value(QStringLiteral("Email")) ? 0 : -1;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QVariant FXContact::Value(const QString& name) const {
    const QVariantMap& fields = Fields(mDataDictionary);
    const auto found = fields.constFind(name);
    return found == fields.constEnd() ? QVariant(QString()) : found.value();
}

void FXContact::SetValue(const QString& name, const QVariant& value) {
    try {
        const QVariantMap& fields = Fields(mDataDictionary);
        const auto found = fields.constFind(name);
        // An absent field is stored and announced even when the new value is empty text, although
        // Value reads the same before and after.
        if (found != fields.constEnd() && found.value() == value)
            return;
        // Stored before the notice, so that whoever hears it reads the new value.
        mDataDictionary->insert(name, value);
        Changed(nullptr, name);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXContact.ValueSetter"));
    }
}

void FXContact::LeaveGroups() {
    // A copy: each removal takes the group out of the contact's own list.
    const FXContactGroupList groups = *Groups();
    // Needs the contact to be owned by a shared_ptr already; self then keeps it alive while the
    // groups let go of it.
    const auto self = std::static_pointer_cast<FXContact>(shared_from_this());
    for (auto group = groups.crbegin(); group != groups.crend(); ++group) {
        // A group that no longer exists leaves an expired reference in the list, which is passed
        // over.
        if (const std::shared_ptr<FXContactGroup> held = group->lock())
            held->Remove(self);
    }
}
