#pragma once

#include "base/FXVersion.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Looks for a newer release of the client in the update feed and offers it. The check runs on
// the calling thread; it never downloads or runs anything itself: the offer opens the
// download page in the user's browser.
class FXCheckForUpdateThread {
public:
    // manualCheck: the user asked, so every outcome is told; the automatic check at start-up
    // speaks only of a newer release that the user has not chosen to ignore.
    explicit FXCheckForUpdateThread(bool manualCheck) : mManualCheck(manualCheck) {}
    virtual ~FXCheckForUpdateThread() = default;

    virtual void Run();

    // The first "version" element of the feed; none when the text is not a readable feed, with
    // the reason in problem.
    static std::optional<FXVersion> ReadFeed(const QByteArray& feed, QString* problem = nullptr);

private:
    void Tell(const QString& key, bool caution) const;
    void Offer(const FXVersion& running, const FXVersion& offered) const;

    bool mManualCheck;
};
