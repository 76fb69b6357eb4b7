#pragma once

#include <memory>

class FXAccount;
class FXAttachment;
class FXFax;
class FXViewerTarget;
class FXWindow;

// Makes what a viewer shows present and counted: downloads a fax known only by its queue
// entry, names its unnamed attachments, counts its pages, then has the viewer fill itself.
// The names and counts stay with the fax, so a second run neither downloads nor counts again.
class FXViewerDownloadThread {
public:
    // window is the viewer to report to: a window that is an FXViewerTarget.
    FXViewerDownloadThread(std::shared_ptr<FXAccount> account, std::shared_ptr<FXAttachment> attachment,
                           FXWindow* window);
    FXViewerDownloadThread(std::shared_ptr<FXAccount> account, std::shared_ptr<FXFax> fax, FXWindow* window);

    // Runs on a worker: the download talks to the server and the counting reads files. A
    // failed download is shown in the viewer instead of its pages; the progress display is
    // reset however Run ends.
    void Run();

private:
    // False when the download failed (the viewer then shows why).
    bool Download();
    void NameAttachments();
    void CountFaxPages();
    static void CountPages(FXAttachment& attachment);
    void StopProgress();

    std::shared_ptr<FXAccount> mAccount;
    std::shared_ptr<FXAttachment> mAttachment;
    std::shared_ptr<FXFax> mFax;
    FXWindow* mWindow;
    FXViewerTarget* mViewer;
};
