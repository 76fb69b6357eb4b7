#include "ChimePlayer.h"

#include "UiThread.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

bool ChimePlayer::Play(const QString& file, QString* reason) {
    QString why;
    if (!QCoreApplication::instance())
        why = QStringLiteral("No application to play sounds with");
    else if (!QFileInfo(file).isFile())
        why = QStringLiteral("The sound file %1 does not exist").arg(file);
    // Sound objects belong to the UI thread's event loop.
    UiThread::Call([&] {
        if (!why.isEmpty())
            return;
        if (QMediaDevices::defaultAudioOutput().isNull()) {
            why = QStringLiteral("No audio output device to play %1").arg(file);
            return;
        }
        static QHash<QString, QSoundEffect*> effects;
        QSoundEffect*& effect = effects[file];
        if (!effect) {
            effect = new QSoundEffect(QCoreApplication::instance());
            effect->setSource(QUrl::fromLocalFile(file));
        }
        effect->play();
    });
    if (reason)
        *reason = why;
    return why.isEmpty();
}

} // namespace platform
