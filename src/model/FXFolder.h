#pragma once

#include "FXObject.h"

#include <QString>

// A named container of records. The base keeps no items: each concrete folder keeps them in
// its own list, adds or removes there first, then calls the base, which sets or clears the
// item's parent and reports "ItemAdded" or "ItemRemoved".
class FXFolder : public FXObject {
public:
    virtual void Append(const std::shared_ptr<FXObject>& item);
    virtual void Remove(const std::shared_ptr<FXObject>& item);
    virtual int Count() const { return 0; }
    virtual void Empty() {}
    virtual int IndexOf(const FXObject* /*item*/) const { return -1; }
    virtual std::shared_ptr<FXObject> Item(int /*index*/) const { return nullptr; }
    virtual bool Load() { return false; }
    virtual void Save() {}

    virtual QString Name() const { return mName; }
    // Stores a name that differs from the stored one, also in letter case only, and reports
    // "Name".
    virtual void SetName(const QString& name);

    // True while the folder is filled in bulk; monitors then wait for "AllItemsAdded".
    bool Loading() const { return mLoading; }
    void SetLoading(bool loading) { mLoading = loading; }

private:
    QString mName;
    bool mLoading = false;
};
