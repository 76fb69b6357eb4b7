#include "FXFileStamp.h"

#include <QFileInfo>

std::optional<FXFileStamp> FXFileStamp::Of(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists())
        return std::nullopt;
    return FXFileStamp{info.lastModified().toMSecsSinceEpoch(), info.size()};
}
