/*
 * Settles a missing application or sound on the calling thread, then looks for an output device
 * and starts the sound inside UiThread::Call; an empty reason is what counts as success.
 */
#include "ChimePlayer.h"

#include "UiThread.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>

namespace platform {

bool ChimePlayer::Play(QSoundEffect* sound, const QString& name, QString* reason) {
    QString why;
    if (!QCoreApplication::instance())
        why = QStringLiteral("No application to play sounds with");
    else if (!sound)
        why = QStringLiteral("The sound %1 is missing").arg(name);
    UiThread::Call([&] {
        if (!why.isEmpty())
            return;
        if (QMediaDevices::defaultAudioOutput().isNull()) {
            why = QStringLiteral("No audio output device to play %1").arg(name);
            return;
        }
        sound->play();
    });
    // Written on success too, which clears a reason left by an earlier call.
    if (reason)
        *reason = why;
    return why.isEmpty();
}

} // namespace platform
