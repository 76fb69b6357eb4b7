#include "model/resources/FXSounds.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"

#include "support/EventWait.h"
#include "support/TemporaryHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSoundEffect>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Workers that ask for one sound together all wait for its one load on the UI thread and get
// that sound, which belongs to the UI thread.
TEST(SoundsFromWorkers, AllGetTheOneSoundMadeOnTheUiThread) {
    platform::UiThread::Attach();
    const QString folder = TemporaryHome::Path();
    ASSERT_TRUE(QFile::copy(QStringLiteral(NV_TEST_BINARY_DIR "/Resources/GongSound.wav"),
                            QDir(folder).filePath(QStringLiteral("GongSound.wav"))));
    FXSounds sounds(folder);
    QSoundEffect* got[4] = {};
    std::vector<std::unique_ptr<platform::WorkerThread>> callers;
    for (QSoundEffect*& slot : got)
        callers.push_back(std::make_unique<platform::WorkerThread>(
            [&sounds, &slot] { slot = sounds.Get(FXSound::GongSound); }));
    for (const auto& caller : callers)
        caller->Start();
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& caller : callers)
            if (!caller->IsFinished())
                return false;
        return true;
    }));
    for (const auto& caller : callers) {
        caller->WaitForEnd();
        EXPECT_FALSE(caller->Failure());
    }
    ASSERT_NE(got[0], nullptr);
    for (QSoundEffect* sound : got)
        EXPECT_EQ(sound, got[0]);
    EXPECT_EQ(got[0]->thread(), QCoreApplication::instance()->thread());
    // The sound loads on a thread of the media library's, which must be done before the test's
    // application object goes.
    EXPECT_TRUE(WaitFor([&got] { return got[0]->status() != QSoundEffect::Loading; }, 10000));
    sounds.Release();
}
