#pragma once

#include <QString>

// The controls of the new-account window that its two workers drive: the user list, the
// automatic-login check box, the create button and the progress wheel. The window implements
// it; the workers call it on the UI thread.
class FXNewAccountControls {
public:
    // One row of the user list, the name in its first cell.
    virtual void AddUserRow(const QString& name) = 0;
    // By the sort column the window set up.
    virtual void SortUserList() = 0;
    virtual void SetChasingArrowsVisible(bool visible) = 0;
    virtual void SetLoginAutomaticallyEnabled(bool enabled) = 0;
    virtual bool LoginAutomaticallyEnabled() const = 0;
    virtual void SetLoginAutomaticallyChecked(bool checked) = 0;
    virtual void SetCreateEnabled(bool enabled) = 0;

protected:
    ~FXNewAccountControls() = default;
};
