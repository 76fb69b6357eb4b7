#pragma once

#include "FXInspectorPane.h"

#include <memory>

class FXContactGroup;

// The group panel: a group of the local address book and its name.
class FXInspectorGroupPane : public FXInspectorPane {
public:
    using FXInspectorPane::FXInspectorPane;

    std::shared_ptr<FXContactGroup> Group() const { return mGroup; }
    void SetGroup(const std::shared_ptr<FXContactGroup>& group);
    // Renames the group; a name that another group has is refused, with a note when
    // warnDuplicate is set.
    bool ApplyGroupChanges(bool warnDuplicate);

    void Clear() override { mGroup.reset(); }
    bool Apply() override { return ApplyGroupChanges(true); }

private:
    std::shared_ptr<FXContactGroup> mGroup;
};
