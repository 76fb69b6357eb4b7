/*
 * Checks how FXVersion reads, writes and orders version texts, and what PlatformIdentity reports
 * for the running system. A version is five numbers: major, minor, revision, stage and the number
 * within the stage. The tables run each text through the parser and then compare the fields and
 * the text written back, which is a normal form and need not equal the input.
 */
#include "base/FXVersion.h"
#include "base/PlatformIdentity.h"

#include <gtest/gtest.h>

TEST(Version, ReadsAndWritesTheWorkedExamples) {
    // The stages rise from 1 for "d" over 2 for "a" and 3 for "b" to 4 for a release. A prerelease
    // is written with its revision, so "1.4b3" becomes "1.4.0b3", but with number 0 the suffix is
    // dropped: "1.4.2 beta 3" becomes "1.4.2".
    const struct {
        const char* text;
        int major, minor, revision, type, number;
        const char* written;
    } cases[] = {
        {"2", 2, 0, 0, 4, 0, "2.0"},
        {"1.4", 1, 4, 0, 4, 0, "1.4"},
        {"1.4.0", 1, 4, 0, 4, 0, "1.4"},
        {"10.6.8", 10, 6, 8, 4, 0, "10.6.8"},
        {"1.4.2b3", 1, 4, 2, 3, 3, "1.4.2b3"},
        {"1.4b3", 1, 4, 0, 3, 3, "1.4.0b3"},
        {"1.4a1", 1, 4, 0, 2, 1, "1.4.0a1"},
        {"1.4d12", 1, 4, 0, 1, 12, "1.4.0d12"},
        {"1.4B2", 1, 4, 0, 3, 2, "1.4.0b2"},
        {"1.4.2r3", 1, 4, 2, 4, 0, "1.4.2"},
        {"", 0, 0, 0, 4, 0, "0.0"},
        {"1.4.2 beta 3", 1, 4, 2, 3, 0, "1.4.2"},
        {"1.4.2ab1", 1, 4, 2, 3, 1, "1.4.2b1"},
        {"1.beta", 1, 0, 0, 3, 0, "1.0"},
    };
    for (const auto& c : cases) {
        const FXVersion v{QString::fromUtf8(c.text)};
        EXPECT_EQ(v.MajorNumber, c.major) << c.text;
        EXPECT_EQ(v.MinorNumber, c.minor) << c.text;
        EXPECT_EQ(v.RevisionNumber, c.revision) << c.text;
        EXPECT_EQ(v.PrereleaseType, c.type) << c.text;
        EXPECT_EQ(v.PrereleaseNumber, c.number) << c.text;
        EXPECT_EQ(v.Str(), QString::fromUtf8(c.written)) << c.text;
    }
    FXVersion finalBuild{QStringLiteral("1.4.2")};
    // Reading "1.4.2r3" drops the 3, so the number is set by hand to show that writing keeps it.
    finalBuild.PrereleaseNumber = 3;
    EXPECT_EQ(finalBuild.Str(), QStringLiteral("1.4.2r3"));
    // The order here is major, minor, prerelease number, stage, revision.
    EXPECT_EQ(finalBuild.DebugDesc(), QStringLiteral("1.4.3.4.2"));
}

TEST(Version, OrdersStagesBelowTheRelease) {
    // Revision outranks stage, and stage outranks number: "1.4.1" is below "1.4.2d1", and "1.4b3"
    // is above "1.4a9".
    const struct {
        const char* left;
        const char* right;
        int answer;
    } cases[] = {
        {"1.4.2", "1.4.2b3", 1}, {"1.4.2b3", "1.4.2", -1}, {"1.4b3", "1.4a9", 1}, {"1.4.1", "1.4.2d1", -1},
        {"1.4", "1.4.0", 0},     {"2", "1.9.9", 1},        {"1.beta", "1.0", -1},
    };
    for (const auto& c : cases) {
        const FXVersion right{QString::fromUtf8(c.right)};
        EXPECT_EQ(FXVersion(QString::fromUtf8(c.left)).Compare(&right), c.answer)
            << c.left << " vs " << c.right;
    }
    // Even a default version ranks above a missing one.
    EXPECT_EQ(FXVersion().Compare(nullptr), 1);
    EXPECT_LT(FXVersion(QStringLiteral("1.4b3")), FXVersion(QStringLiteral("1.4")));
}

TEST(PlatformIdentity, ReportsTheRunningSystemInTheKnownShapes) {
    EXPECT_EQ(PlatformIdentity::PlatformDelimiter(), QStringLiteral("\n"));
    EXPECT_EQ(PlatformIdentity::Platform(), 2);
    EXPECT_FALSE(PlatformIdentity::PlatformName().isEmpty());
    const auto system = PlatformIdentity::PlatformVersion();
    ASSERT_TRUE(system.has_value());
    EXPECT_GT(system->MajorNumber, 0);
    EXPECT_EQ(system->PrereleaseType, FXVersion::Release);
    EXPECT_EQ(PlatformIdentity::UserAgent(FXVersion(QStringLiteral("2.1.3"))),
              QStringLiteral("Norvane Ziz Arurod 2.1.3; Linux Qt"));
}
