/*
 * Checks when the update check speaks up, what it says, and which feeds its reader refuses. The
 * UpdateCheck fixture lets the simulator serve the feed: Offer sets the version on offer, and
 * Check runs one check on a worker and returns the messages it showed. The UpdateFeed tests hand
 * bytes straight to ReadFeed, without a server or a session.
 */
#include "SessionFixture.h"

#include "model/FXPreferences.h"
#include "model/FXProtocolSettings.h"
#include "rpc/workers/FXCheckForUpdateThread.h"
#include "support/OnWorker.h"

#include <QJsonDocument>

namespace {

// Well-formed feeds whose version is followed by 100,000 nested elements or by one element
// of 40,000 attributes.
QString DeepFeed() {
    // The version comes first, so a reader that stopped there would accept the feed. At three
    // characters per opening tag and four per closing one, the nesting alone takes 700,000
    // characters.
    return QStringLiteral("<feed><version><major_number>9</major_number></version>") +
           QStringLiteral("<a>").repeated(100000) + QStringLiteral("</a>").repeated(100000) +
           QStringLiteral("</feed>");
}
// The attribute names are numbered because XML forbids the same name twice in one element; a
// repeated name would make the feed ill-formed rather than merely large.
QString WideFeed() {
    QString feed = QStringLiteral("<feed><version><major_number>9</major_number></version><a");
    for (int i = 0; i < 40000; ++i)
        feed += QStringLiteral(" a%1=\"\"").arg(i);
    return feed + QStringLiteral("/></feed>");
}

class UpdateCheck : public SessionTest {
protected:
    // The running client counts as 6.1b2, the version the offers in these tests are measured
    // against.
    UpdateCheck() {
        services.SetPreferences(&preferences);
        preferences.SetSetting(FXProtocolSettings::kUpdateFeedKey,
                               simulator.BaseUrl() + "/clientupdates.xml");
        *services.Version() = FXVersion(QStringLiteral("6.1b2"));
    }
    // The preferences are destroyed before the services, which belong to the base class, so the
    // pointer is taken back first.
    ~UpdateCheck() override { services.SetPreferences(nullptr); }

    void Offer(const char* version) {
        // PrereleaseType counts from 1 while the list counts from 0: a type of 3 gives index 2,
        // "beta". A type outside the list gives an empty text.
        const FXVersion feed{QLatin1String(version)};
        QJsonObject updates{{"major_number", feed.MajorNumber},
                            {"minor_number", feed.MinorNumber},
                            {"revision_number", feed.RevisionNumber},
                            {"prerelease_type", QStringList{"development", "alpha", "beta", "final"}.value(
                                                    feed.PrereleaseType - 1)},
                            {"prerelease_number", feed.PrereleaseNumber}};
        simulator.MergeData({{"updates", updates}});
    }

    // The messages of the dialogs shown by one check.
    QStringList Check(bool manual) {
        // Only the questions are cleared. Queued answers stay for the coming check, and without
        // one the prompt cancels.
        prompts.questions.clear();
        OnWorker([&] { FXCheckForUpdateThread(manual).Run(); });
        QStringList messages;
        for (const FXQuestion& question : prompts.questions)
            messages << question.message;
        return messages;
    }

    FXPreferences preferences;
};

} // namespace

TEST_F(UpdateCheck, ANewerReleaseIsOfferedAndTheIgnoredOneOnlyOnAManualCheck) {
    Offer("6.2");
    // The alternate answer makes 6.2 the ignored release. The next automatic check is then silent,
    // while a manual one still offers it.
    prompts.answers = {FXQuestion::Answer::Alternate};
    EXPECT_EQ(Check(false), QStringList{"CheckForUpdateNewerIsAvailable"});
    EXPECT_EQ(prompts.questions[0].explanation, QStringLiteral("6.1.0b2 to 6.2"));
    EXPECT_EQ(preferences.StringSetting("IgnoredUpdateVersion"), QStringLiteral("6.2"));
    EXPECT_TRUE(Check(false).isEmpty());
    prompts.answers = {FXQuestion::Answer::Action};
    EXPECT_EQ(Check(true), QStringList{"CheckForUpdateNewerIsAvailable"});
    // The list is not cleared between checks, so a single page also shows that ignoring the
    // release opened none.
    EXPECT_EQ(prompts.openedPages, QStringList{"https://www.norvane.com/downloadssuccess.html"});
    Offer("6.2.1");
    // Later forgets the ignored release.
    EXPECT_EQ(Check(false), QStringList{"CheckForUpdateNewerIsAvailable"});
    EXPECT_TRUE(preferences.StringSetting("IgnoredUpdateVersion").isEmpty());
}

TEST_F(UpdateCheck, TheVersionOrderAloneDecides) {
    // Measured against 6.1b2: the final 6.1 is newer than its own beta, and 6.1.0a9 is older
    // although 9 is more than 2, because alpha comes before beta.
    const std::pair<const char*, bool> cases[] = {
        {"6.1", true}, {"6.1.0b3", true}, {"6.1.0b2", false}, {"6.1.0a9", false}, {"6.0.5", false}};
    for (const auto& [feed, newer] : cases) {
        Offer(feed);
        EXPECT_EQ(Check(true),
                  QStringList{newer ? "CheckForUpdateNewerIsAvailable" : "CheckForUpdateCopyIsUpToDate"})
            << feed;
    }
}

TEST_F(UpdateCheck, AnUnreachableOrUnreadableFeedIsToldOnlyOnAManualCheck) {
    // The empty entry stands for an HTTP 500 in place of a feed. It comes last because the loop
    // does not take the fault back.
    const std::pair<QJsonObject, const char*> cases[] = {
        {{{"updates_raw", "<clientupdates><version>"}}, "CheckForUpdateFeedUnreadable"},
        {{{"updates_raw", "<u><version><major_number/></version></u>"}}, "CheckForUpdateFeedUnreadable"},
        {{{"updates_raw", DeepFeed()}}, "CheckForUpdateFeedUnreadable"},
        {{{"updates_raw", WideFeed()}}, "CheckForUpdateFeedUnreadable"},
        {{}, "CheckForUpdateServerIsUnreachable"}};
    for (const auto& [data, message] : cases) {
        if (data.isEmpty())
            simulator.SetFault(QStringLiteral("/clientupdates.xml"), {{"http_status", 500}});
        else
            simulator.MergeData(data);
        EXPECT_TRUE(Check(false).isEmpty()) << message;
        EXPECT_EQ(Check(true), QStringList{message});
    }
    simulator.Stop();
    EXPECT_TRUE(Check(false).isEmpty());
    EXPECT_EQ(Check(true), QStringList{"CheckForUpdateServerIsUnreachable"});
}

TEST(UpdateFeed, OnlyTheFirstVersionCountsAndOddFieldsFallBack) {
    // The major number 7x reads as 7, the unknown type Gamma counts as a release and the number -3
    // becomes 0. The second version, 9, is not looked at.
    const auto version = FXCheckForUpdateThread::ReadFeed(
        "<feed><news/><version><major_number>7x</major_number><minor_number>1</minor_number>"
        "<prerelease_type>Gamma</prerelease_type><prerelease_number>-3</prerelease_number></version>"
        "<version><major_number>9</major_number></version></feed>");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->Str(), QStringLiteral("7.1"));
    EXPECT_EQ(version->PrereleaseType, FXVersion::Release);
    EXPECT_EQ(version->PrereleaseNumber, 0);
}

TEST(UpdateFeed, ADeepOrLargeFeedIsRefusedWithItsReasonAndAShallowOneIsRead) {
    // Cut to 60,000 characters, the deep feed is small enough to be parsed and is refused for its
    // depth, with nearly 20,000 elements open. At full length its size is the reason given.
    const std::pair<QString, const char*> refused[] = {
        {DeepFeed().left(60000), "deeper"},
        {DeepFeed(), "larger"},
        {WideFeed(), "larger"},
    };
    for (const auto& [feed, reason] : refused) {
        QString problem;
        EXPECT_FALSE(FXCheckForUpdateThread::ReadFeed(feed.toUtf8(), &problem)) << reason;
        EXPECT_TRUE(problem.contains(QLatin1String(reason))) << problem.toStdString();
    }
    // Twenty paragraphs inside two outer elements must pass, so the depth limit has to leave room
    // for ordinary markup. The minor number is missing and reads as 0.
    const QByteArray nested = "<feed><news>" + QByteArray("<p>").repeated(20) +
                              QByteArray("</p>").repeated(20) +
                              "</news><version><major_number>9</major_number></version></feed>";
    const auto version = FXCheckForUpdateThread::ReadFeed(nested);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->Str(), QStringLiteral("9.0"));
}
