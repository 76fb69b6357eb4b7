#include "FXClient.h"

#include "base/AppServices.h"
#include "base/PlatformIdentity.h"

FXClient::FXClient() {
    mAPIVersion = QStringLiteral("1.4");
    mType = 1;
    mVersion = AppServices::ProgramVersion();
    mPlatform = PlatformIdentity::Platform();
    const std::optional<FXVersion> system = PlatformIdentity::PlatformVersion();
    mPlatformVersion = system ? system->Str() : QStringLiteral("Unknown");
}
