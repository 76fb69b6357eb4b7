#include "AppFixture.h"

#include "actions/FXDocumentOpener.h"
#include "app/FXClientRequests.h"
#include "app/FXDocumentRouter.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXTiffPicture.h"
#include "support/EventWait.h"
#include "support/FaxPageFile.h"
#include "support/TemporaryHome.h"
#include "ui/base/FXWindow.h"
#include "ui/pageview/FXPicturePane.h"
#include "windows/viewer/FXViewerWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using ViewerOpener = AppFixture;

// The viewers the client has open.
QList<FXViewerWindow*> Viewers() {
    QList<FXViewerWindow*> viewers;
    for (FXWindow* window : FXWindow::Windows())
        if (auto* viewer = qobject_cast<FXViewerWindow*>(window); viewer && !viewer->Closed())
            viewers << viewer;
    return viewers;
}

} // namespace

// Each opening of a fax file makes a viewer of its own, named after the file.
TEST_F(ViewerOpener, AFaxFileOpensInANewViewer) {
    const QString file = WriteFaxPage(QDir(TemporaryHome::Path()).filePath(QStringLiteral("Contract.nvx")));
    for (int opening = 1; opening <= 2; ++opening) {
        mApp->Requests().Documents().Open(file);
        ASSERT_EQ(Viewers().size(), opening);
    }
    FXViewerWindow* viewer = Viewers().first();
    ASSERT_TRUE(WaitFor([&] { return !viewer->Downloading(); }, 20000));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Contract"));
    EXPECT_EQ(viewer->Attachment()->PageCount(), 1);
    EXPECT_FALSE(viewer->ViewPane()->Image().isNull());

    // A closed viewer goes once its work has ended.
    QPointer<FXViewerWindow> closed = viewer;
    closed->Close();
    // Deferred deletions wait for the loop they were posted from, which a test has not.
    ASSERT_TRUE(WaitFor(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return closed.isNull();
        },
        20000));
    for (FXViewerWindow* open : Viewers())
        open->Close();
}

TEST_F(ViewerOpener, TheActionsOpenAFaxInAViewer) {
    auto fax = std::make_shared<FXIncomingFax>();
    fax->SetSubject(QStringLiteral("Invoice"));
    FXDocumentOpener::OpenViewer(nullptr, fax, {fax, std::make_shared<FXIncomingFax>()});
    ASSERT_EQ(Viewers().size(), 1);
    FXViewerWindow* viewer = Viewers().first();
    EXPECT_EQ(viewer->Fax(), fax);
    EXPECT_EQ(viewer->FullFaxList().size(), 2);
    ASSERT_TRUE(WaitFor([&] { return !viewer->Downloading(); }, 20000));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Invoice (1/2)"));
    viewer->Close();
}
