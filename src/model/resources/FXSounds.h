#pragma once

#include <QList>
#include <QMutex>
#include <QString>

class QSoundEffect;

// Accessor name, the chime name under which an account picks it and the text key of its label
// in the chime menu (none for the success sound). The file is the accessor's name with ".wav".
#define NV_SOUNDS(X)                                                                                         \
    X(ApplauseSound, "Applause", "InspectorAccountSoundApplause")                                            \
    X(BugleSound, "Bugle", "InspectorAccountSoundBugle")                                                     \
    X(ChirpSound, "Chirp", "InspectorAccountSoundChirp")                                                     \
    X(CorkSound, "Cork", "InspectorAccountSoundCork")                                                        \
    X(CowbellSound, "Cowbell", "InspectorAccountSoundCowbell")                                               \
    X(DoorbellSound, "Doorbell", "InspectorAccountSoundDoorbell")                                            \
    X(DrumSound, "Drum", "InspectorAccountSoundDrum")                                                        \
    X(GongSound, "Gong", "InspectorAccountSoundGong")                                                        \
    X(GrandfatherClockSound, "GrandfatherClock", "InspectorAccountSoundGrandfatherClock")                    \
    X(HeyRockySound, "HeyRocky", "InspectorAccountSoundHeyRocky")                                            \
    X(Its4USound, "Its4U", "InspectorAccountSoundItsForYou")                                                 \
    X(MagicSound, "Magic", "InspectorAccountSoundMagic")                                                     \
    X(MissedSound, "Missed", "InspectorAccountSoundMissed")                                                  \
    X(SonarSound, "Sonar", "InspectorAccountSoundSonar")                                                     \
    X(TarzanSound, "Tarzan", "InspectorAccountSoundTarzan")                                                  \
    X(TireSkidSound, "TireSkid", "InspectorAccountSoundTireSkid")                                            \
    X(TrainSound, "Train", "InspectorAccountSoundTrain")                                                     \
    X(SuccessSound, "", "")

enum class FXSound {
#define NV_SOUND_ID(name, chime, label) name,
    NV_SOUNDS(NV_SOUND_ID)
#undef NV_SOUND_ID
};

// The sounds of one resources folder. Each is looked for once per run, at its first request:
// a file missing then gives no sound for the whole run. The sound objects live on the UI
// thread; a caller on any thread that asks while another caller's load runs waits for it and
// gets the same sound.
class FXSounds {
public:
    struct Entry {
        const char* name;
        const char* chime;
        const char* label;
    };
    static const QList<Entry>& Entries();

    explicit FXSounds(const QString& folder);
    ~FXSounds();

    // The cache over the client's own resources folder.
    static FXSounds& Shared();

    // None when the file was missing at the first request, or after Release.
    QSoundEffect* Get(FXSound sound);
    // The chime's own spelling of a name that an account can pick (letter case ignored);
    // empty for any other name.
    static QString KnownChime(const QString& name);
    // The chime of that name; none for a name that is no chime.
    QSoundEffect* Chime(const QString& name);
    // At quit: drops every sound, without waiting for a file still being read (the sounds go
    // when the event loop next turns); later requests get none.
    void Release();
    // At a start after a Release (a later application object in one process): each sound
    // loads again at its first request.
    void Renew();

private:
    static int ChimeIndex(const QString& name);

    struct Slot {
        bool tried = false;
        QSoundEffect* effect = nullptr;
    };

    QString mFolder;
    QMutex mMutex;
    QList<Slot> mSlots;
};

#define NV_SOUND_ACCESSOR(name, chime, label) QSoundEffect* name();
NV_SOUNDS(NV_SOUND_ACCESSOR)
#undef NV_SOUND_ACCESSOR
