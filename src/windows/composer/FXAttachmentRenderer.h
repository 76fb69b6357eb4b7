#pragma once

#include "platform/FaxRenderer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class FXWindow;
class FXWorker;

// Turns a composer's documents into fax job files, one at a time, on a worker of the window:
// each becomes "<title>_nvftemp-<unique>.nvt" in the session's temporary folder, so that two
// composers never write the same file. A rendering that is cancelled leaves no file behind.
class FXAttachmentRenderer : public QObject {
    Q_OBJECT

public:
    // On the UI thread, through the window's error boundary: the job file and its number of
    // pages, or the failure (UnsupportedFormatException for a document the renderer cannot read).
    using Rendered = std::function<void(const QString& jobFile, int pages, std::exception_ptr failure)>;

    // Belongs to the window, which it works for; renderer makes the job files.
    explicit FXAttachmentRenderer(FXWindow* window, platform::FaxRenderer renderer = platform::FaxRenderer());
    ~FXAttachmentRenderer() override;

    // A rendering is under way: its answer has yet to come.
    bool Busy() const { return bool(mJob); }
    // Starts rendering the document while none is under way.
    void Render(const QString& document, const QString& title, Rendered rendered);
    // Stops the rendering under way: it never answers and its job file goes.
    void Cancel();

private:
    struct Job;

    FXWindow* mWindow;
    platform::FaxRenderer mRenderer;
    std::shared_ptr<Job> mJob;
    QPointer<FXWorker> mWorker;
};
