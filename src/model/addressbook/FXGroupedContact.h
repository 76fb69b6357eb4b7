#pragma once

#include "model/FXObject.h"

#include <memory>

class FXContact;
class FXContactGroup;

// One member row under an expanded group of an address book list: the member together with
// the group it is shown under, so that deleting the row takes the contact out of that group
// only. It lives as the row's tag, in no address book and no group.
class FXGroupedContact : public FXObject {
public:
    // Leaving a group is always possible, whatever the contact itself allows.
    bool Deletable() const override { return true; }

    std::shared_ptr<FXContact> Contact() const { return mContact; }
    void SetContact(const std::shared_ptr<FXContact>& contact) { mContact = contact; }
    std::shared_ptr<FXContactGroup> Group() const { return mGroup; }
    void SetGroup(const std::shared_ptr<FXContactGroup>& group) { mGroup = group; }

private:
    std::shared_ptr<FXContact> mContact;
    std::shared_ptr<FXContactGroup> mGroup;
};
