#pragma once

#include <QString>

class QSoundEffect;

namespace platform {

// Plays the client's short sounds, which belong to the UI thread; any thread may call.
class ChimePlayer {
public:
    // Starts the sound and returns at once. No sound (its file was missing) or a system
    // without an audio output plays nothing: the answer is false and reason says why, naming
    // the sound by name.
    static bool Play(QSoundEffect* sound, const QString& name, QString* reason);
};

} // namespace platform
