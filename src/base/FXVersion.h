#pragma once

#include <QString>

// A version value such as 1.4.2b3: the client's own, the system's, the server's and those of
// the update feed.
class FXVersion {
public:
    enum Stage { Development = 1, Alpha = 2, Beta = 3, Release = 4 };

    FXVersion() = default;
    explicit FXVersion(const QString& text);
    // The version this build was configured as, with its stage and build number.
    static FXVersion ThisBuild();

    QString Str() const;
    QString DebugDesc() const;
    // 1 when this version is greater than the other, -1 when smaller, 0 when equal; any
    // version is greater than none.
    int Compare(const FXVersion* other) const;

    friend bool operator==(const FXVersion& a, const FXVersion& b) { return a.Compare(&b) == 0; }
    friend auto operator<=>(const FXVersion& a, const FXVersion& b) { return a.Compare(&b) <=> 0; }

    int MajorNumber = 0;
    int MinorNumber = 0;
    int RevisionNumber = 0;
    int PrereleaseType = Release;
    int PrereleaseNumber = 0;
};
