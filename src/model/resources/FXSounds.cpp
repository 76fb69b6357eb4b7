#include "FXSounds.h"

#include "platform/RunLockReleaser.h"
#include "platform/SpecialFolders.h"
#include "platform/UiThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

#include <utility>

namespace {

// How long a release waits for loads under way: a short sound file is read in milliseconds.
constexpr int kLoadWait = 2000;
constexpr int kLoadPoll = 5;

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
    WaitForLoads();
    QMutexLocker locker(&mMutex);
    for (Slot& slot : mSlots) {
        slot.tried = true;
        delete std::exchange(slot.effect, nullptr);
    }
}

void FXSounds::Renew() {
    Release();
    QMutexLocker locker(&mMutex);
    for (Slot& slot : mSlots)
        slot.tried = false;
}

void FXSounds::WaitForLoads() {
    QList<QSoundEffect*> effects;
    {
        QMutexLocker locker(&mMutex);
        for (const Slot& slot : mSlots)
            if (slot.effect && slot.effect->thread() == QThread::currentThread())
                effects.append(slot.effect);
    }
    const QDeadlineTimer deadline(kLoadWait);
    for (QSoundEffect* effect : effects) {
        while (effect->status() == QSoundEffect::Loading && !deadline.hasExpired()) {
            // The loader tells the sound through queued calls. Only those are delivered, to the
            // sound and its parts, so that nothing else of the program runs within this wait.
            QCoreApplication::sendPostedEvents(effect, QEvent::MetaCall);
            for (QObject* part : effect->findChildren<QObject*>())
                QCoreApplication::sendPostedEvents(part, QEvent::MetaCall);
            platform::RunLockReleaser released;
            QThread::msleep(kLoadPoll);
        }
    }
}

#define NV_SOUND_ACCESSOR(name, chime, label)                                                                \
    QSoundEffect* name() {                                                                                   \
        return FXSounds::Shared().Get(FXSound::name);                                                        \
    }
NV_SOUNDS(NV_SOUND_ACCESSOR)
#undef NV_SOUND_ACCESSOR
