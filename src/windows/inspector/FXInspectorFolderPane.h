#pragma once

#include "FXInspectorPane.h"

#include <memory>

class FXLocalIncomingFolder;
class FXSessionContext;

// The folder panel: a local user folder and its name, kept in the session's user folders.
class FXInspectorFolderPane : public FXInspectorPane {
public:
    FXInspectorFolderPane(FXInspectorControls& controls, FXInspectorApply& apply, int panel,
                          const FXSessionContext& session)
        : FXInspectorPane(controls, apply, panel), mSession(session) {}

    std::shared_ptr<FXLocalIncomingFolder> Folder() const { return mFolder; }
    void SetFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder);
    bool ApplyFolderChanges();

    void Clear() override { mFolder.reset(); }
    bool Apply() override { return ApplyFolderChanges(); }

private:
    const FXSessionContext& mSession;
    std::shared_ptr<FXLocalIncomingFolder> mFolder;
};
