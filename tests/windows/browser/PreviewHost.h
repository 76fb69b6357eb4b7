#pragma once

#include "actions/FXViewAction.h"
#include "actions/HostWindows.h"
#include "model/FXPreferences.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXTiffPicture.h"
#include "platform/TiffFile.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pictureflow/FXPictureFlow.h"
#include "ui/splitter/SmartSplitter.h"
#include "windows/browser/FXPictureFlowController.h"
#include "windows/browser/FXPreviewFiles.h"
#include "windows/browser/FXPreviewPaneController.h"

#include "support/EventWait.h"
#include "support/TestServices.h"

#include <QImage>

#include <memory>

// A bar that records the positions it is asked for; its own limits then apply.
class RecordingSplitter : public SmartSplitter {
public:
    void setPosition(int position) override {
        requested << position;
        SmartSplitter::setPosition(position);
    }
    QList<int> requested;
};

// The main window's left column and item list as the preview pane and the picture flow meet
// them: folders above the pane, the pane's bar between them, the item list right of the vertical
// bar and the strip parked hidden; the selection is the test's.
class PreviewHost : public HostBrowser {
public:
    // The previews are fetched in the session.
    explicit PreviewHost(const FXSessionContext& session) : files(*this, session) {
        SetName(QStringLiteral("PreviewHost"));
        SetContentSize(760, 476);
        Place(new QWidget, QStringLiteral("FolderList"), QRect(0, 88, 193, 180),
              FXLock::Left | FXLock::Top | FXLock::Bottom);
        vertical = Place(new SmartSplitter, QStringLiteral("VerticalSplit"), QRect(193, 88, 5, 388),
                         FXLock::Top | FXLock::Bottom);
        horizontal = Place(new RecordingSplitter, QStringLiteral("HorizontalSplit"), QRect(-1, 268, 195, 5),
                           FXLock::Bottom);
        pane = Place(new FXPicturePane, QStringLiteral("PreviewPane"), QRect(0, 273, 193, 203),
                     FXLock::Left | FXLock::Bottom);
        itemList = Place(new QWidget, QStringLiteral("ItemList"), QRect(198, 88, 562, 388),
                         FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
        strip = Place(new FXPictureFlow, QStringLiteral("PictureFlow"), QRect(-9, 521, 115, 112),
                      FXLock::Left | FXLock::Top | FXLock::Right);
        strip->hide();
        strip->setEnabled(false);
        strip->SetAllowDrop(true);
        preview =
            std::make_unique<FXPreviewPaneController>(*this, *this, *pane, *horizontal, view, files,
                                                      [this](bool checked) { previewChecked = checked; });
        flow = std::make_unique<FXPictureFlowController>(
            *this, *this, *strip, *itemList, *vertical, view, files,
            [this](const QList<std::shared_ptr<FXObject>>& selection) { items = selection; });
    }

    // Shows the window and waits until it is laid out and the pane has drawn.
    bool ShowLaidOut() {
        show();
        return WaitFor([this] { return isVisible() && Content()->height() == 476; }, 10000);
    }
    QRect RectOf(const QWidget* control) { return Controls().Rect(control); }

    FXViewAction view{this};
    FXPreviewFiles files;
    SmartSplitter* vertical;
    RecordingSplitter* horizontal;
    FXPicturePane* pane;
    QWidget* itemList;
    FXPictureFlow* strip;
    std::unique_ptr<FXPreviewPaneController> preview;
    std::unique_ptr<FXPictureFlowController> flow;
    bool previewChecked = true;

protected:
    void Resized() override {
        vertical->behave();
        horizontal->behave();
    }

private:
    template <class Control>
    Control* Place(Control* control, const QString& name, const QRect& rect, FXLocks locks) {
        AddControl(control, name, rect, locks);
        return control;
    }
};

// Every text the pane and the strip look up reads as its key.
inline void SetPreviewTexts(TestServices& services) {
    for (const char* key :
         {"ViewerNoSelectionMessage", "ViewerMultipleSelectionMessage", "ViewerPrivateFaxMessage",
          "ViewerLoadingMessage", "ViewerNoPreviewMessage", "ViewerNotEnoughMemoryMessage",
          "ViewerSelectionLimitReached", "BrowserPreviewMenuView", "BrowserPreviewMenuRotateLeft",
          "BrowserPreviewMenuRotateRight", "BrowserPreviewMenuRotate180", "EditCopy"})
        services.SetText(QLatin1String(key), QLatin1String(key));
}

// A one-page fax TIFF of that width, so that pages tell apart.
inline QString WritePage(const QString& path, int width) {
    QImage page(width, 200, QImage::Format_Mono);
    page.fill(1);
    platform::TiffFile::Write(path, {page});
    return path;
}

// A local fax whose first attachment's pages are in file; none for a fax without attachments.
template <class Fax> std::shared_ptr<Fax> LocalFax(const QString& subject, const QString& file) {
    auto fax = std::make_shared<Fax>();
    fax->SetSubject(subject);
    if (!file.isNull()) {
        auto attachment = std::make_shared<FXAttachment>();
        attachment->SetRenderedFile(file);
        fax->AppendAttachment(attachment);
    }
    return fax;
}

// The first page of a file as the pane shows it.
inline QImage FirstPage(const QString& file) {
    FXTiffPicture reader;
    return reader.Open(file) ? reader.ReadAsPicture(false) : QImage();
}
