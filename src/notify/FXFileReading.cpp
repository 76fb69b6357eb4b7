#include "FXFileReading.h"

bool FXFileReading::Changed() const {
    const std::optional<FXFileStamp> now = FXFileStamp::Of(mFile);
    return now && (!mLastRead || *now != *mLastRead);
}
