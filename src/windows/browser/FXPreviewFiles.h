#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class FXAccount;
class FXFax;
class FXSessionContext;
class FXWindow;

// The first-page file of a fax as the main window's preview pane and picture flow show it: a
// local fax's first rendered attachment, a server fax's preview, fetched once on a worker of the
// window and then kept on the fax. Both views share one, so a fax is fetched once whichever of
// them asks, and however often.
class FXPreviewFiles {
public:
    enum class State {
        // The file is known and exists.
        Ready,
        // Its preview is being fetched; the caller hears when the fetch has ended.
        Fetching,
        // The fax has no page file, or the file is gone.
        None,
    };
    struct Page {
        State state = State::None;
        QString file;
    };
    // Called on the UI thread once the fetch has ended; false when it failed (and was logged).
    using Fetched = std::function<void(bool fetched)>;

    // The previews are fetched in the session, on workers of the window.
    FXPreviewFiles(FXWindow& window, const FXSessionContext& session) : mWindow(&window), mSession(session) {}
    FXPreviewFiles(const FXPreviewFiles&) = delete;
    FXPreviewFiles& operator=(const FXPreviewFiles&) = delete;

    // Starts the fetch of a server fax that has no preview yet (through account, on a worker;
    // none while it is already under way) and answers Fetching; fetched is then called unless
    // context is gone by then.
    Page Find(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax, QObject* context,
              Fetched fetched);

private:
    struct Waiter {
        QPointer<QObject> context;
        Fetched fetched;
    };

    void Fetch(const std::shared_ptr<FXAccount>& account, const std::shared_ptr<FXFax>& fax);
    void Ended(const FXFax* fax, const std::exception_ptr& failure);

    QPointer<FXWindow> mWindow;
    const FXSessionContext& mSession;
    // The callers waiting for each fetch under way.
    QHash<const FXFax*, QList<Waiter>> mWaiting;
};
