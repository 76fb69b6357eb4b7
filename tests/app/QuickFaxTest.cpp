#include "AppFixture.h"

#include "app/FXClientRequests.h"
#include "app/FXDocumentRouter.h"
#include "app/FXPrintDriver.h"
#include "model/fax/FXAttachment.h"
#include "platform/ClientRequest.h"
#include "support/ChildProcess.h"
#include "support/EventWait.h"
#include "support/FaxPageFile.h"
#include "support/TestDocuments.h"
#include "windows/composer/FXComposerWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Each attachment's name and page count, in order.
QList<std::pair<QString, int>> Pages(const FXComposerWindow& composer) {
    QList<std::pair<QString, int>> pages;
    for (const auto& attachment : composer.Attachments())
        pages << std::pair(attachment->Name(), attachment->PageCount());
    return pages;
}

bool Settled(const FXComposerWindow& composer) {
    return !composer.Populating() && composer.RenderingQueue().isEmpty() &&
           composer.TentativeAttachments().isEmpty();
}

QString Pdf(const char* name, int pages) {
    return MakePdf(QLatin1String(name), QPageSize(QPageSize::A4), QPageLayout::Portrait, pages);
}

// The client opened on a fresh home, listening for later launches.
class QuickFaxApp : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_FALSE(mApp->ListenForRequests().has_value());
        Open();
    }

    void TearDown() override {
        mApp->Event_Close();
        AppFixture::TearDown();
    }

    QString Marker() const {
        return QDir(mApp->ClientSession().UserDataFolder()).filePath(QStringLiteral("~QuickFax"));
    }
    QStringList Log() const { return LogMessages(mApp->ClientSession().UserDataFolder()); }

    static FXComposerWindow* OpenComposer() {
        auto* composer = new FXComposerWindow();
        composer->setAttribute(Qt::WA_DeleteOnClose);
        composer->Show();
        EXPECT_TRUE(
            WaitFor([&] { return FXWindow::Windows().value(0) == composer && Settled(*composer); }, 20000));
        return composer;
    }

    // The one composer opened since before, once its documents are rendered.
    static FXComposerWindow* Opened(const QList<FXComposerWindow*>& before, int attachments) {
        QList<FXComposerWindow*> opened;
        for (FXComposerWindow* composer : Composers())
            if (!before.contains(composer))
                opened << composer;
        EXPECT_EQ(opened.size(), 1);
        if (opened.size() != 1)
            return nullptr;
        FXComposerWindow* composer = opened.first();
        EXPECT_TRUE(WaitFor(
            [&] { return composer->Attachments().size() == attachments && Settled(*composer); }, 20000));
        EXPECT_TRUE(composer->isVisible());
        return composer;
    }
};

} // namespace

TEST_F(QuickFaxApp, ALaterLaunchsQuickFaxGoesInOrderIntoANewComposerNotTheOneInFront) {
    FXComposerWindow* other = OpenComposer();
    const QStringList files = {Pdf("a.pdf", 1), Pdf("b.pdf", 2), Pdf("c.pdf", 3)};
    QFile(Marker()).open(QIODevice::WriteOnly);
    ChildProcess launch(QStringLiteral(NV_TEST_BINARY_DIR "/bin/norvane-client"),
                        QStringList{QStringLiteral("-quickfax")} + files);
    // The hand-over is served by this process's event loop.
    ASSERT_TRUE(WaitFor([&] { return !launch.Running(); }, 20000));
    EXPECT_EQ(launch.WaitForExit(0), 0);
    FXComposerWindow* composer = Opened({other}, 3);
    ASSERT_TRUE(composer);
    EXPECT_EQ(Pages(*composer), (QList<std::pair<QString, int>>{{"a", 1}, {"b", 2}, {"c", 3}}));
    EXPECT_TRUE(other->Attachments().isEmpty());
    EXPECT_TRUE(other->RenderingQueue().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Marker()));
    EXPECT_EQ(Log().filter(QStringLiteral("Attacher, filepath=")).size(), 3);
}

TEST_F(QuickFaxApp, ACommandLineOrAnEventMakesANewComposerOfItsFiles) {
    const QString pdf = Pdf("offer.pdf", 2);
    const struct Case {
        const char* name;
        std::function<bool(FXClientRequests&)> request;
        QList<std::pair<QString, int>> pages;
    } cases[] = {
        {"-quickfax without files",
         [](FXClientRequests& requests) {
             return requests.HandleCommandLine(QStringList{"norvane-client", "-quickfax"});
         },
         {}},
        {"a qfax event",
         [&](FXClientRequests& requests) {
             return requests.HandleEvent({QStringLiteral("NVFX"), QStringLiteral("qfax"), {}, {pdf}});
         },
         {{"offer", 2}}},
        {"a qfax event without files",
         [](FXClientRequests& requests) {
             return requests.HandleEvent({QStringLiteral("NVFX"), QStringLiteral("qfax"), {}, {}});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile(Marker()).open(QIODevice::WriteOnly);
        const QList<FXComposerWindow*> before = Composers();
        EXPECT_TRUE(c.request(mApp->Requests()));
        FXComposerWindow* composer = Opened(before, int(c.pages.size()));
        ASSERT_TRUE(composer);
        EXPECT_EQ(Pages(*composer), c.pages);
        EXPECT_FALSE(QFileInfo::exists(Marker()));
    }
}

TEST_F(QuickFaxApp, OpenedDocumentsAndJobFilesLandInTheFrontmostComposerOrANewOne) {
    const QString pdf = Pdf("terms.pdf", 2);
    const QString job = WriteFaxPage(InHome(QStringLiteral("Letter.nvt")));
    FXDocumentRouter& documents = mApp->Requests().Documents();

    documents.Open(pdf);
    FXComposerWindow* composer = Opened({}, 1);
    ASSERT_TRUE(composer);
    EXPECT_EQ(Pages(*composer), (QList<std::pair<QString, int>>{{"terms", 2}}));

    ASSERT_TRUE(WaitFor([&] { return FXWindow::Windows().value(0) == composer; }, 10000));
    documents.Open(job);
    ASSERT_TRUE(WaitFor([&] { return composer->Attachments().size() == 2 && Settled(*composer); }, 20000));
    EXPECT_EQ(Pages(*composer), (QList<std::pair<QString, int>>{{"terms", 2}, {"Letter", 1}}));
    EXPECT_EQ(Composers().size(), 1);

    const QStringList log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("OpenDocument, file is Other")));
    EXPECT_TRUE(log.contains(QStringLiteral("Attacher, filepath=") + pdf));
    EXPECT_TRUE(log.contains(QStringLiteral("FXPrintDriver.FileReceived, filepath=") + job));
    EXPECT_TRUE(log.contains(QStringLiteral("Attacher, filepath=") + job));
}

TEST_F(QuickFaxApp, APdfHandedToTheDriversReceptionIsOnlyLogged) {
    const QString pdf = Pdf("terms.pdf", 1);
    FXPrintDriver::FileReceived(pdf);
    EXPECT_TRUE(Composers().isEmpty());
    const QStringList log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("FXPrintDriver.FileReceived( not NVT ), filepath=") + pdf));
    EXPECT_TRUE(log.filter(QStringLiteral("Attacher, ")).isEmpty());
}
