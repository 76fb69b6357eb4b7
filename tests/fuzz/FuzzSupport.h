#pragma once

#include "platform/RuntimeException.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share: every input is read in a fresh private home (HOME and the XDG
// folders point into it), so that nothing one input leaves behind changes how the next one
// reads, and the readers' own errors are taken as their answer to a bad input.
namespace fuzz {

QByteArray Bytes(const uint8_t* data, size_t size);

// Empties the private home for the next input and answers its path.
QString FreshHome();

// Writes content to path, making the folders on the way; answers path.
QString WriteFile(const QString& path, const QByteArray& content);

// Runs read; a RuntimeException of any kind is how a reader refuses what it cannot read.
template <class Read> void Tolerating(Read&& read) {
    try {
        read();
    } catch (const RuntimeException&) {
    }
}

} // namespace fuzz
