#pragma once

#include <QList>
#include <QString>

#include <memory>

class FXAccount;
class FXNotification;

// What a poll cycle asks of the program around its server work, all on the UI thread: the
// language, the time offset, and the sound and windows that announce a cycle's findings.
class FXAgentHost {
public:
    virtual ~FXAgentHost() = default;

    // The language in use; empty before one was set.
    virtual QString Language() const = 0;
    virtual void LoadLanguagesInfo() = 0;
    // Makes the language current and words the open windows anew.
    virtual void SetLanguage(const QString& code) = 0;
    virtual void UpdateGMTOffset() = 0;
    virtual void PlayChime(const std::shared_ptr<FXAccount>& account) = 0;
    // Appends the notifications to the notification window and shows it once.
    virtual void Announce(const QList<std::shared_ptr<FXNotification>>& notifications) = 0;
    virtual void PresentError(const std::shared_ptr<FXAccount>& account) = 0;
};
