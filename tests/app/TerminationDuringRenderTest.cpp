#include "AppFixture.h"

#include "app/FXWindowOpener.h"
#include "model/FXAccount.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "platform/UiThread.h"
#include "rpc/FXSessionContext.h"
#include "support/EventWait.h"
#include "support/FaxPageFile.h"
#include "support/HeldDrawing.h"
#include "support/TestDocuments.h"
#include "windows/composer/FXComposerWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct Composed {
    const char* name;
    // A document attached before the long one, which is all the fax holds else.
    bool attachedBefore;
    // The long one lies in the client's Temp folder, as a printed job does, which the end empties.
    bool inTemp;
};

void PrintTo(const Composed& c, std::ostream* out) {
    *out << c.name;
}

class TerminatedWhileRendering : public AppFixture, public ::testing::WithParamInterface<Composed> {};

} // namespace

// The desktop ends the client while a long document still turns into pages: nobody is asked,
// and the fax is kept in Pending Faxes with every document the user attached, the one still
// rendering without pages, which the log names: neither the login's offer nor a send takes a
// fax that lacks the pages of an attachment.
TEST_P(TerminatedWhileRendering, KeepsTheFaxWithTheDocumentItLacksNamed) {
    Open();
    mApp->ClientSession().AppendAccount(FXAccount::New());
    auto* composer =
        new FXComposerWindow(FXSessionContext::Current(), QList<std::shared_ptr<FXAddressBookItem>>{},
                             FXWindowOpener::ComposerMakers());
    composer->setAttribute(Qt::WA_DeleteOnClose);
    composer->Show();
    ASSERT_TRUE(WaitFor([&] { return composer->isVisible() && !composer->Populating(); }, 10000));
    if (GetParam().attachedBefore) {
        composer->Attach(WriteFaxPage(InHome(QStringLiteral("memo.nvt"))));
        ASSERT_EQ(composer->Attachments().size(), 1);
    }
    const HeldDrawing held;
    QString document =
        MakePdf(QStringLiteral("report.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 300);
    if (GetParam().inTemp) {
        const QString printed =
            QDir(mApp->ClientSession().TempFolder()).filePath(QStringLiteral("report.pdf"));
        ASSERT_TRUE(QFile::rename(document, printed));
        document = printed;
    }
    composer->Attach(document);
    ASSERT_EQ(composer->RenderingQueue(), QStringList{document});

    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    EXPECT_EQ(mApp->exec(), 0);
    platform::UiThread::EndLoop();
    platform::UiThread::Resume();
    mApp->Event_Close();

    FXPendingFaxesFolder kept(mApp->ClientSession().UserDataFolder());
    kept.Load();
    ASSERT_EQ(kept.Count(), 1) << "the composed fax was lost";
    const std::shared_ptr<FXOutgoingFax> fax = kept.Fax(0);
    ASSERT_EQ(fax->AttachmentCount(), GetParam().attachedBefore ? 2 : 1) << "kept without a document";
    const std::shared_ptr<FXAttachment> unrendered = fax->Attachment(fax->AttachmentCount() - 1);
    // The end emptied Temp: a document from there lies with the fax's pages now, a user's stays
    // where the user keeps it.
    EXPECT_TRUE(QFileInfo(unrendered->OriginalFile()).isFile()) << "kept naming a file that is gone";
    if (GetParam().inTemp)
        EXPECT_EQ(QFileInfo(unrendered->OriginalFile()).absolutePath().toStdString(),
                  QDir::cleanPath(kept.Folder()).toStdString());
    else
        EXPECT_EQ(unrendered->OriginalFile().toStdString(), document.toStdString());
    EXPECT_EQ(unrendered->Name(), QStringLiteral("report"));
    EXPECT_EQ(fax->AttachmentWithoutPages(), unrendered) << "a fax that a send would take short";
    const QStringList logged = LogMessages(mApp->ClientSession().UserDataFolder()).filter(document);
    EXPECT_EQ(logged.filter(QStringLiteral("without the pages of")).size(), 1)
        << logged.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, TerminatedWhileRendering,
                         ::testing::Values(Composed{"OnlyADocumentStillRendering", false, false},
                                           Composed{"BesideADocumentAttached", true, false},
                                           Composed{"APrintedJobInTemp", false, true},
                                           Composed{"APrintedJobInTempBesideADocument", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
