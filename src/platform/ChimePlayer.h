#pragma once

#include <QString>

namespace platform {

// Plays short WAV sounds. Each file is loaded on first use and kept.
class ChimePlayer {
public:
    // Starts the sound and returns at once. A missing file or a system without an audio
    // output plays nothing: the answer is false and reason says why.
    static bool Play(const QString& file, QString* reason);
};

} // namespace platform
