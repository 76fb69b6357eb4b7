#include "AppFixture.h"

#include "actions/FXDocumentOpener.h"
#include "app/FXClientRequests.h"
#include "app/FXDocumentRouter.h"
#include "model/FXAccount.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXStationeryFile.h"
#include "model/fax/FXTiffPicture.h"
#include "platform/UiThread.h"
#include "support/EventWait.h"
#include "support/FaxPageFile.h"
#include "support/TemporaryHome.h"
#include "ui/base/FXWindow.h"
#include "windows/composer/FXComposerWindow.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using ComposerOpener = AppFixture;

QString InHome(const QString& name) {
    return QDir(TemporaryHome::Path()).filePath(name);
}

std::shared_ptr<FXOutgoingFax> FaxOfPage(const QString& subject, const QString& page) {
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetSubject(subject);
    auto attachment = std::make_shared<FXAttachment>();
    attachment->SetRenderedFile(page);
    attachment->SetType("image/tiff");
    attachment->SetPageCount(1);
    fax->AppendAttachment(attachment);
    return fax;
}

// Every file under the folder with a digest of its content.
QMap<QString, QByteArray> Contents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile input(file);
        EXPECT_TRUE(input.open(QIODevice::ReadOnly));
        contents.insert(file, QCryptographicHash::hash(input.readAll(), QCryptographicHash::Sha256));
    }
    return contents;
}

FXComposerWindow* OpenedComposer() {
    EXPECT_EQ(Composers().size(), 1);
    if (Composers().isEmpty())
        return nullptr;
    FXComposerWindow* composer = Composers().first();
    EXPECT_TRUE(WaitFor([&] { return !composer->Populating(); }, 20000));
    EXPECT_TRUE(composer->isVisible());
    return composer;
}

} // namespace

TEST_F(ComposerOpener, TheActionsOpenTheFaxInAComposer) {
    Open();
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetSubject("Offer");
    FXDocumentOpener::OpenComposer(fax);
    FXComposerWindow* composer = OpenedComposer();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->OutgoingFax(), fax);
    EXPECT_EQ(composer->SubjectField()->text(), "Offer");
    EXPECT_TRUE(composer->testAttribute(Qt::WA_DeleteOnClose));
    composer->Close();
}

// The composer works on copies: neither its work nor its close touches the stationery.
TEST_F(ComposerOpener, AStationeryOpensOnCopiesAndStaysAsItWas) {
    Open();
    const QString file = InHome("Letters/Letter.nvc");
    QDir().mkpath(InHome("Letters"));
    ASSERT_EQ(FXStationeryFile::Write(*FaxOfPage("Letter", WriteFaxPage(InHome("Scans/page.tif"))), file),
              FXStationeryFile::WriteResult::Saved);
    const QMap<QString, QByteArray> before = Contents(InHome("Letters"));
    ASSERT_EQ(before.size(), 2) << "the file and its page's copy";

    mApp->Requests().Documents().Open(file);
    FXComposerWindow* composer = OpenedComposer();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->SubjectField()->text(), "Letter");
    ASSERT_EQ(composer->Attachments().size(), 1);
    const QString copy = composer->Attachments().first()->RenderedFile();
    EXPECT_TRUE(copy.startsWith(mApp->ClientSession().TempFolder() + "/")) << copy.toStdString();
    EXPECT_FALSE(composer->DocumentModified());
    composer->Close();
    EXPECT_FALSE(QFileInfo::exists(copy)) << "the copy of a fax never stored goes with the window";
    EXPECT_EQ(Contents(InHome("Letters")), before);
}

// A stationery from elsewhere may name any file the user can read: none of those is attached.
TEST_F(ComposerOpener, AStationeryNamingAFileOutsideItsFolderAttachesNothingOfIt) {
    Open();
    const QString secret = InHome(".ssh/id_rsa");
    QDir().mkpath(InHome(".ssh"));
    QFile key(secret);
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("-----BEGIN OPENSSH PRIVATE KEY-----\n");
    key.close();
    const QString file = InHome("Downloads/Offer.nvc");
    QDir().mkpath(InHome("Downloads"));
    QFile stationery(file);
    ASSERT_TRUE(stationery.open(QIODevice::WriteOnly));
    stationery.write(FaxOfPage("Offer", secret)->Format().toUtf8() + "\n");
    stationery.close();

    mApp->Requests().Documents().Open(file);
    FXComposerWindow* composer = OpenedComposer();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->SubjectField()->text(), "Offer");
    EXPECT_TRUE(composer->Attachments().isEmpty());
    const QByteArray digest = Contents(InHome(".ssh")).value(secret);
    for (const QByteArray& content : Contents(mApp->ClientSession().TempFolder()))
        EXPECT_NE(content, digest) << "no copy of the key";
    EXPECT_TRUE(LogMessages(mApp->ClientSession().UserDataFolder()).join('\n').contains(secret));
    composer->Close();
    EXPECT_TRUE(QFileInfo::exists(secret));
}

// A termination asks nobody: a changed fax with an account is kept, one without is dropped.
TEST_F(ComposerOpener, ATerminationKeepsTheChangedFaxWithoutAQuestion) {
    Open();
    auto account = FXAccount::New();
    account->SetName("Desk");
    mApp->ClientSession().AppendAccount(account);
    for (const auto& withAccount : {account, std::shared_ptr<FXAccount>()}) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetAccount(withAccount);
        auto* composer = new FXComposerWindow(fax);
        composer->setAttribute(Qt::WA_DeleteOnClose);
        composer->Show();
        ASSERT_TRUE(WaitFor([&] { return !composer->Populating(); }, 20000));
        composer->SetDocumentModified(true);
    }

    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QElapsedTimer quitting;
    quitting.start();
    EXPECT_EQ(mApp->exec(), 0);
    platform::UiThread::EndLoop();
    platform::UiThread::Resume();
    mApp->Event_Close();
    EXPECT_LT(quitting.elapsed(), 6000);

    const QStringList logged = LogMessages(mApp->ClientSession().UserDataFolder());
    EXPECT_TRUE(logged.contains("A composed fax is saved to the pending faxes at the quit"));
    EXPECT_TRUE(logged.contains("A composed fax without an account is dropped at the quit"));
    EXPECT_LT(logged.indexOf("A composed fax is saved to the pending faxes at the quit"),
              logged.indexOf("Saving local folders"))
        << "kept before the folders are saved";
    EXPECT_TRUE(Composers().isEmpty());
    QFile index(
        QDir(mApp->ClientSession().UserDataFolder()).filePath("Pending Faxes/Pending Faxes Configuration"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    QByteArrayList lines = index.readAll().split('\n');
    lines.removeAll(QByteArray());
    ASSERT_EQ(lines.size(), 1) << "the fax with an account, in the index on disk";
    FXOutgoingFax kept;
    ASSERT_TRUE(kept.Parse(QString::fromUtf8(lines.first())));
    EXPECT_EQ(kept.AccountName(), QStringLiteral("Desk"));
}

// File ▸ Quit asks the composer with changes, and the quit goes on with the answer.
TEST_F(ComposerOpener, QuitAsksAChangedComposerAndGoesOnWithTheAnswer) {
    Open();
    auto account = FXAccount::New();
    account->SetName("Desk");
    mApp->ClientSession().AppendAccount(account);
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetAccount(account);
    QPointer<FXComposerWindow> composer = new FXComposerWindow(fax);
    composer->Show();
    ASSERT_TRUE(WaitFor([&] { return !composer->Populating(); }, 20000));
    composer->SetDocumentModified(true);

    int asked = 0;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        for (QMessageBox* alert : VisibleAlerts()) {
            if (alert->text() != AppServices::LocalizedString("SaveDoYouWantToSave"))
                continue;
            ++asked;
            for (QAbstractButton* button : alert->buttons())
                if (button->text() == AppServices::LocalizedString("SaveDontSave"))
                    button->click();
        }
    });
    answering.start(20);
    QTimer::singleShot(0, [&] { mApp->Quit(); });
    // Only a quit held up for good gets here.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(mApp->exec(), 0);
    answering.stop();
    platform::UiThread::EndLoop();
    platform::UiThread::Resume();
    mApp->Event_Close();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(!composer || !composer->isVisible());
    EXPECT_FALSE(LogMessages(mApp->ClientSession().UserDataFolder()).join('\n').contains("at the quit"))
        << "the user answered: the close sequence has nothing left to keep";
}

// A window deleted while it asks: its sheet answers as it goes, and the answer finds no window.
TEST_F(ComposerOpener, AComposerDeletedWhileItAsksLeavesTheAnswerUnused) {
    Open();
    auto* composer = new FXComposerWindow(std::make_shared<FXOutgoingFax>());
    composer->Show();
    ASSERT_TRUE(WaitFor([&] { return !composer->Populating(); }, 20000));
    composer->SetDocumentModified(true);
    composer->close();
    ASSERT_TRUE(composer->isVisible());
    ASSERT_EQ(VisibleAlerts().size(), 1);
    FXWindow::Delete(composer);
    EXPECT_TRUE(Composers().isEmpty());
    EXPECT_TRUE(VisibleAlerts().isEmpty());
}
