/*
 * Prints PDFs with lp and checks what the client makes of them. The fixture starts a cupsd for
 * each test and installs the printer before it opens the client. A job passes through the queue,
 * the backend and the spool folder before a composer shows it, so the tests poll for the result
 * with a time limit.
 */
#include "faxprinter/PrivateCupsd.h"

#include "app/AppFixture.h"
#include "model/fax/FXAttachment.h"
#include "support/EventWait.h"
#include "support/TestDocuments.h"
#include "windows/composer/FXComposerWindow.h"

#include <gtest/gtest.h>

#include <iostream>

// The client with its spool on the fax queue of a private cupsd: printed PDFs reach composers.
namespace {

// The page counts of the composer's attachments.
QList<int> Pages(const FXComposerWindow* composer) {
    QList<int> pages;
    for (const auto& attachment : composer->Attachments())
        pages << attachment->PageCount();
    return pages;
}

class ComposerPrinting : public AppFixture {
protected:
    void SetUp() override {
        // Checked before anything is set up; the skip returns from SetUp, and the test body does
        // not run.
        if (const QString why = PrivateCupsd::Unavailable(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        AppFixture::SetUp();
        // Before the open event, where the client finds the spool in the environment.
        mCupsd = std::make_unique<PrivateCupsd>();
        ASSERT_TRUE(mCupsd->InstallFaxPrinter()) << mCupsd->ErrorLog().toStdString();
        Open();
    }

    void TearDown() override {
        // TearDown also runs after a skip, when there is no cupsd to ask.
        if (HasFailure() && mCupsd)
            std::cerr << mCupsd->ErrorLog().toStdString();
        AppFixture::TearDown();
    }

    // Destroyed with the fixture object, after TearDown, so the log can still be read there.
    std::unique_ptr<PrivateCupsd> mCupsd;
};

TEST_F(ComposerPrinting, APrintedPdfOpensAComposerAndTheNextJoinsIt) {
    const QString two =
        MakePdf(QStringLiteral("two.pdf"), QPageSize(QPageSize::Letter), QPageLayout::Portrait, 2);
    const QString three =
        MakePdf(QStringLiteral("three.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 3);
    ASSERT_TRUE(Composers().isEmpty());

    ASSERT_EQ(mCupsd->Print({QStringLiteral("-t"), QStringLiteral("Quarterly report"), two}), 0);
    ASSERT_TRUE(
        WaitFor([] { return Composers().size() == 1 && Pages(Composers().first()) == QList<int>{2}; }, 12000))
        << Composers().size();
    FXComposerWindow* composer = Composers().first();
    EXPECT_TRUE(composer->isVisible());

    ASSERT_EQ(mCupsd->Print({QStringLiteral("-t"), QStringLiteral("Appendix"), three}), 0);
    ASSERT_TRUE(WaitFor(
        [&] {
            // The same window must hold both, in the order printed.
            return Pages(composer) == QList<int>{2, 3};
        },
        12000))
        << Pages(composer).size();
    EXPECT_EQ(Composers(), QList<FXComposerWindow*>{composer});
    EXPECT_TRUE(QDir(mCupsd->UserFolder(getuid())).isEmpty());
}

TEST_F(ComposerPrinting, TheDriversVersionIsLoggedAtTheStart) {
    const QString expected = QStringLiteral("Norvane Fax PPD File Version: 1.0");
    // Matches a whole log message, not a part of one; the log is read anew at each try.
    EXPECT_TRUE(WaitFor(
        [&] { return LogMessages(mApp->ClientSession().UserDataFolder()).contains(expected); }, 20000))
        << LogMessages(mApp->ClientSession().UserDataFolder()).join(QLatin1Char('\n')).toStdString();
}

} // namespace
