#pragma once

#include "FXObject.h"
#include "base/FXVersion.h"

#include <QString>

#include <memory>

// How this client presents itself to the server when it asks for a session.
class FXClient : public FXObject {
public:
    FXClient();

    QString APIVersion() const { return mAPIVersion; }
    void SetAPIVersion(const QString& value) { mAPIVersion = value; }
    int Platform() const { return mPlatform; }
    void SetPlatform(int value) { mPlatform = value; }
    // The running system's version as text, "Unknown" when it cannot be had.
    QString PlatformVersion() const { return mPlatformVersion; }
    void SetPlatformVersion(const QString& value) { mPlatformVersion = value; }
    int Type() const { return mType; }
    void SetType(int value) { mType = value; }
    // The program's own version object, shared by every account's client, not copied.
    std::shared_ptr<const FXVersion> Version() const { return mVersion; }
    void SetVersion(const std::shared_ptr<const FXVersion>& value) { mVersion = value; }

private:
    QString mAPIVersion;
    int mPlatform = 0;
    QString mPlatformVersion;
    int mType = 0;
    std::shared_ptr<const FXVersion> mVersion;
};
