#include "FXSounds.h"

#include "platform/SpecialFolders.h"
#include "platform/UiThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

#include <utility>

namespace {

// The sound object reads its file later, on its own; what is not a WAV file is no sound now.
bool IsWave(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.endsWith("WAVE");
}

} // namespace

const QList<FXSounds::Entry>& FXSounds::Entries() {
    static const QList<Entry> entries = {
#define NV_SOUND_ENTRY(name, chime, label) {#name, chime, label},
        NV_SOUNDS(NV_SOUND_ENTRY)
#undef NV_SOUND_ENTRY
    };
    return entries;
}

FXSounds::FXSounds(const QString& folder) : mFolder(folder), mSlots(Entries().size()) {}

FXSounds::~FXSounds() {
    Release();
}

FXSounds& FXSounds::Shared() {
    // Never destroyed: its objects may outlive the application only unreleased.
    static auto* shared = new FXSounds(platform::SpecialFolders::ResourcesFolder());
    return *shared;
}

QSoundEffect* FXSounds::Get(FXSound sound) {
    const int index = static_cast<int>(sound);
    QSoundEffect* result = nullptr;
    // The whole look-up runs on the UI thread, or at once before there is one; the lock makes
    // a caller that comes during a load wait for it instead of answering none.
    platform::UiThread::Call([&] {
        QMutexLocker locker(&mMutex);
        Slot& slot = mSlots[index];
        if (!slot.tried) {
            slot.tried = true;
            const QString file =
                QDir(mFolder).filePath(QLatin1String(Entries()[index].name) + QStringLiteral(".wav"));
            if (IsWave(file)) {
                slot.effect = new QSoundEffect;
                slot.effect->setSource(QUrl::fromLocalFile(file));
                // Loaded before the UI thread was attached: it still belongs to the application.
                if (QCoreApplication::instance())
                    slot.effect->moveToThread(QCoreApplication::instance()->thread());
            }
        }
        result = slot.effect;
    });
    return result;
}

int FXSounds::ChimeIndex(const QString& name) {
    const QList<Entry>& entries = Entries();
    for (int index = 0; index < entries.size(); ++index)
        if (*entries[index].chime &&
            name.compare(QLatin1String(entries[index].chime), Qt::CaseInsensitive) == 0)
            return index;
    return -1;
}

QString FXSounds::KnownChime(const QString& name) {
    const int index = ChimeIndex(name);
    return index == -1 ? QString() : QLatin1String(Entries()[index].chime);
}

QSoundEffect* FXSounds::Chime(const QString& name) {
    const int index = ChimeIndex(name);
    return index == -1 ? nullptr : Get(static_cast<FXSound>(index));
}

void FXSounds::Release() {
    QMutexLocker locker(&mMutex);
    for (Slot& slot : mSlots) {
        slot.tried = true;
        // The multimedia library may still read the file on a thread of its own: nobody waits
        // for it, the sound goes when the event loop next turns.
        if (QSoundEffect* const effect = std::exchange(slot.effect, nullptr))
            effect->deleteLater();
    }
}

void FXSounds::Renew() {
    Release();
    QMutexLocker locker(&mMutex);
    for (Slot& slot : mSlots)
        slot.tried = false;
}

#define NV_SOUND_ACCESSOR(name, chime, label)                                                                \
    QSoundEffect* name() {                                                                                   \
        return FXSounds::Shared().Get(FXSound::name);                                                        \
    }
NV_SOUNDS(NV_SOUND_ACCESSOR)
#undef NV_SOUND_ACCESSOR
