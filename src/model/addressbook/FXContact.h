#pragma once

#include "FXAddressBookItem.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class FXContactGroup;

// A contact refers to its groups weakly: the address book owns the groups and each group owns its
// members, so the two-way membership never keeps itself alive.
using FXContactGroupList = QList<std::weak_ptr<FXContactGroup>>;

// One entry of an address book, or a fax's recipient: a dictionary from field name
// ("FullName", "FaxNumber", "Email", ...) to value; an absent field reads as empty text.
class FXContact : public FXAddressBookItem {
public:
    enum KindValue { KindLocal = 1, KindServer = 2, KindSystem = 3, KindUnattached = 4 };

    // Kind unattached, "Version" "1.0".
    FXContact();
    // Kind unattached, a copy of fields ("Version" "1.0" unless they have one), without
    // notices: for a record that nothing hears yet.
    explicit FXContact(const QVariantMap& fields);

    bool Deletable() const override;

    virtual std::shared_ptr<FXContact> Clone() const;
    // Takes the source's kind and a copy of its fields; no notice.
    virtual void Copy(const FXContact& source);
    virtual QString FullFaxNumber() const;
    // A smart-dialling contact read without a country takes the default country's name and
    // dialling code, field by field; any other contact keeps what it was given.
    void TakeDefaultCountry();
    // The contact's own dictionary, not a copy.
    virtual std::shared_ptr<QVariantMap> GetDictionary() const { return mDataDictionary; }
    virtual void SetDictionary(const std::shared_ptr<QVariantMap>& dictionary) {
        mDataDictionary = dictionary;
    }
    // 0 for the same contact (same "FullName" and same "FaxNumber" or "Email"), -1 when not,
    // 1 for none.
    virtual int Operator_Compare(const FXContact* other) const;
    virtual QVariant Value(const QString& name) const;
    // Stores and announces the name as hint only when the value differs.
    virtual void SetValue(const QString& name, const QVariant& value);

    // The groups the contact belongs to, in joining order; only the group operations change it.
    // A copy of a recipient shares the list.
    std::shared_ptr<FXContactGroupList> Groups() const;
    void SetGroups(const std::shared_ptr<FXContactGroupList>& groups) { mGroups = groups; }
    // Leaves every group it belongs to, the last joined first; a group left empty leaves its
    // address book.
    void LeaveGroups();
    int Kind() const { return mKind; }
    void SetKind(int kind) { mKind = kind; }

private:
    // First, in the room the base leaves at its end.
    int mKind = KindUnattached;
    // Made on first use: most contacts are recipients of queue items and never join a group.
    mutable std::shared_ptr<FXContactGroupList> mGroups;
    std::shared_ptr<QVariantMap> mDataDictionary;
};
