#pragma once

#include "FXInspectorPane.h"

#include <QString>

#include <memory>

class FXAccount;
class FXSessionContext;

// The account panel: the account's name, server and login, its options, the user's settings
// that the server keeps, and its notifications. The session's account list checks names and
// saves the applied account.
class FXInspectorAccountPane : public FXInspectorPane {
public:
    FXInspectorAccountPane(FXInspectorControls& controls, FXInspectorApply& apply, int panel,
                           const FXSessionContext& session)
        : FXInspectorPane(controls, apply, panel), mSession(session) {}

    std::shared_ptr<FXAccount> Account() const { return mAccount; }
    void SetAccount(const std::shared_ptr<FXAccount>& account);
    // True when all is done at once; false when refused (the user has been told) or when the
    // server's answer or the user's reading of a note ends it.
    bool ApplyAccountChanges();
    void ConnectAccountHandlers();

    void Clear() override;
    bool Apply() override { return ApplyAccountChanges(); }
    void Localize() override;

private:
    // The pane's values as Apply reads them; a setting the user could not change is not read.
    struct AccountEdits;

    // The account's values into the pane, with the enabled state of each control.
    void FillAccount(const FXAccount& account);
    // The controls of the pane that wait for the server's settings.
    void EnableAccountPages(bool enabled);
    // At least 1 and, for an online account whose server ends idle sessions, below that limit;
    // limited tells whether the limit lowered it.
    int RestrictPollingInterval(int interval, bool* limited = nullptr) const;
    void PopulateRecentAliases();
    void SaveRecentAliases();
    // A caution for what the account cannot take: the name, the server's address or port.
    bool AcceptAccountEdits();
    AccountEdits ReadAccountEdits() const;
    // Writes the edits into the account, sends the user's settings and saves; true when all is
    // done at once, false when the server's answer ends it.
    bool WriteAccountEdits(const std::shared_ptr<FXAccount>& account, const AccountEdits& edits);
    // The end of an apply that waited: the title again and Apply off, while the account shows.
    void AccountApplied(const std::shared_ptr<FXAccount>& account);

    void InspectorAccountRememberPassword_Action();
    void InspectorAccountActivityNotificationLabel_Action();
    void InspectorAccountChime_Action();
    void InspectorAccountEnableForwarding_Action();
    void AccountChime_Change();
    void AccountAliasField_TextChanged();
    void AccountPollingIntervalField_TextChange();
    void LittleArrows1_Up();
    void LittleArrows1_Down();

    const FXSessionContext& mSession;
    std::shared_ptr<FXAccount> mAccount;
    bool mAliasModified = false;
};
