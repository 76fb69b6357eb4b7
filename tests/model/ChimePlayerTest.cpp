#include "platform/ChimePlayer.h"
#include "model/resources/FXSounds.h"

#include "support/EventWait.h"
#include "support/TemporaryHome.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>

#include <gtest/gtest.h>

namespace {

// A tenth of a second of silence: 8 kHz, 8 bits, one channel.
QByteArray SilentWave() {
    const QByteArray samples(800, char(0x80));
    QByteArray wave;
    const auto put = [&](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wave.append(char((value >> (8 * i)) & 0xFF));
    };
    const auto put32 = [&](quint32 value) {
        put(value, 4);
    };
    const auto put16 = [&](quint32 value) {
        put(value, 2);
    };
    wave.append("RIFF");
    put32(36 + samples.size());
    wave.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(8000);
    put16(1);
    put16(8);
    wave.append("data");
    put32(samples.size());
    return wave + samples;
}

} // namespace

TEST(ChimePlayer, PlaysNothingAndSaysWhyWithoutASoundOrAnAudioOutput) {
    QString reason;
    EXPECT_FALSE(platform::ChimePlayer::Play(nullptr, QStringLiteral("Gong"), &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("Gong")));

    QFile out(QDir(TemporaryHome::Path()).filePath(QStringLiteral("GongSound.wav")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(SilentWave());
    out.close();
    FXSounds sounds(TemporaryHome::Path());
    QSoundEffect* gong = sounds.Get(FXSound::GongSound);
    ASSERT_NE(gong, nullptr);
    // Where the system has an audio output the sound starts; elsewhere the answer says so.
    const bool output = !QMediaDevices::defaultAudioOutput().isNull();
    for (int play = 0; play < 2; ++play) {
        EXPECT_EQ(platform::ChimePlayer::Play(gong, QStringLiteral("Gong"), &reason), output)
            << reason.toStdString();
        EXPECT_EQ(reason.isEmpty(), output) << reason.toStdString();
        EXPECT_EQ(reason.contains(QStringLiteral("audio output")), !output) << reason.toStdString();
    }
    // The multimedia library loads the sound on a thread of its own, which must have finished
    // before the application goes: on a busy machine the test's end comes first.
    EXPECT_TRUE(WaitFor([&] {
        return gong->status() == QSoundEffect::Ready || gong->status() == QSoundEffect::Error;
    })) << gong->status();
}
