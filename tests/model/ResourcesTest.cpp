/*
 * Checks the built pictures, sounds and default texts against the tables that list them, and how
 * the picture and sound stores load, keep and release what they read. Tests of the built resources
 * read the build's output folder. Tests of missing, broken or changed files give a store an empty
 * temporary folder and fill it step by step, so the order of writes and Get calls is what they
 * test. The sound tests that load an effect end with a wait, because loading goes on after Get has
 * returned.
 */
#include "base/FXLocalization.h"
#include "model/resources/FXPictures.h"
#include "model/resources/FXSounds.h"

#include "support/EventWait.h"
#include "support/TemporaryHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSoundEffect>

#include <gtest/gtest.h>

namespace {

// NV_TEST_BINARY_DIR must be defined as a quoted string, since it is joined to "/Resources" as
// adjacent literals.
const QString kBuiltResources = QStringLiteral(NV_TEST_BINARY_DIR "/Resources");

// Derives the size from the picture's name, so a new picture must follow the naming or get a case
// here.
QSize ExpectedSize(const QString& name) {
    if (name == QLatin1String("AboutImage8"))
        return {390, 261};
    if (name.startsWith(QLatin1String("DownArrow")))
        return {9, 9};
    // Only these two endings mean 32 by 32: "AssignIconLD" is large, while "Blank16Icon" falls
    // through to 16 by 16.
    const bool large = name.endsWith(QLatin1String("IconL")) || name.endsWith(QLatin1String("IconLD"));
    return large ? QSize(32, 32) : QSize(16, 16);
}

// Stops at the first pixel that passes. A null image has no rows, so the answer for it is false.
bool AnyPixel(const QImage& image, const std::function<bool(QRgb)>& test) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y)))
                return true;
    return false;
}

// Replaces what the file held. The file closes when the function returns, so the bytes are on hand
// for the next read. A failed ASSERT leaves only this helper, not the test that called it.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Two pixels: pure white, and a red one.
void WriteWhiteAndRed(const QString& path) {
    // The format has no alpha channel, so both pixels are saved opaque, and any transparency seen
    // after loading was put there by FXPictures.
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    image.setPixel(1, 0, qRgb(200, 0, 0));
    ASSERT_TRUE(image.save(path, "PNG"));
}

} // namespace

TEST(Pictures, EveryPictureIsBuiltWithItsSizeAndForm) {
    FXPictures built(kBuiltResources);
    const QList<FXPictures::Entry>& entries = FXPictures::Entries();
    // The loop below turns the table index into an FXPicture, so table and enum must keep the same
    // order. The fixed count makes an added or dropped entry show up here.
    ASSERT_EQ(entries.size(), 140);
    for (int index = 0; index < entries.size(); ++index) {
        const FXPictures::Entry& entry = entries[index];
        const QString name = QLatin1String(entry.name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(QFile::exists(QDir(kBuiltResources).filePath(QLatin1String(entry.file))));
        const QImage image = built.Get(static_cast<FXPicture>(index));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), ExpectedSize(name));
        // The comparison includes alpha, so only opaque white counts; a white pixel that was
        // cleared on loading does not.
        const bool white = AnyPixel(image, [](QRgb pixel) { return pixel == qRgba(255, 255, 255, 255); });
        // Only the masks use white, and only they are read plain for it.
        EXPECT_EQ(white, name.contains(QLatin1String("Mask")));
        if (entry.form == FXPictures::Entry::Transparent) {
            EXPECT_TRUE(image.hasAlphaChannel());
        }
        // Wholly transparent pixels are passed over, as their colour is never seen. The others are
        // grey when red, green and blue are equal.
        if (name.endsWith(QLatin1String("LD")) || name.endsWith(QLatin1String("SD"))) {
            EXPECT_FALSE(AnyPixel(image, [](QRgb pixel) {
                return qAlpha(pixel) && (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel));
            })) << "a disabled picture is grey";
        }
        // The blank picture may be empty. Any other needs at least one pixel that is more than
        // half opaque.
        if (name != QLatin1String("Blank16Icon")) {
            EXPECT_TRUE(AnyPixel(image, [](QRgb pixel) { return qAlpha(pixel) > 127; })) << "something drawn";
        }
    }
    // The named accessors read the client's own folder, one image per accessor.
    EXPECT_FALSE(AssignIconL().isNull());
    // Copies of a QImage that share their data have the same cache key, so equal keys show that
    // the second call did not load the file again.
    EXPECT_EQ(AssignIconL().cacheKey(), AssignIconL().cacheKey());
    EXPECT_NE(AssignIconL().cacheKey(), AssignIconLD().cacheKey());
    EXPECT_EQ(SmallWarningFlag().size(), QSize(16, 16));
    EXPECT_EQ(DatestampIcon().size(), QSize(16, 16));
}

TEST(Pictures, APictureIsRetriedWhileMissingAndThenKept) {
    const QString folder = TemporaryHome::Path();
    FXPictures pictures(folder);
    const QString stamp = QDir(folder).filePath(QStringLiteral("Stamp3.png"));
    // The store is asked before the file exists, then with unreadable content, then with a good
    // picture. The last call succeeds only because neither failure was remembered.
    EXPECT_TRUE(pictures.Get(FXPicture::Stamp3).isNull());
    WriteFile(stamp, "not a picture");
    EXPECT_TRUE(pictures.Get(FXPicture::Stamp3).isNull());
    WriteWhiteAndRed(stamp);
    const QImage loaded = pictures.Get(FXPicture::Stamp3);
    ASSERT_EQ(loaded.size(), QSize(2, 1));
    // Transparent form: the white is cleared, the rest stays.
    EXPECT_EQ(qAlpha(loaded.pixel(0, 0)), 0);
    EXPECT_EQ(loaded.pixel(1, 0), qRgba(200, 0, 0, 255));
    // Kept: a changed file is not read again, and every caller gets the same image.
    WriteFile(stamp, "gone");
    EXPECT_EQ(pictures.Get(FXPicture::Stamp3).cacheKey(), loaded.cacheKey());
    // No file was written for this one, so the picture kept for Stamp3 does not stand in for
    // another.
    EXPECT_TRUE(pictures.Get(FXPicture::Stamp2).isNull());

    // Plain form: the picture stays as loaded.
    WriteWhiteAndRed(QDir(folder).filePath(QStringLiteral("NextFaxIcon.png")));
    // White stays opaque here, where the same file read as Stamp3 lost it.
    EXPECT_EQ(pictures.Get(FXPicture::NextFaxIcon).pixel(0, 0), qRgba(255, 255, 255, 255));
}

TEST(Sounds, EverySoundIsBuiltAsShortMonoPcm) {
    for (const FXSounds::Entry& entry : FXSounds::Entries()) {
        const QString name = QLatin1String(entry.name);
        SCOPED_TRACE(name.toStdString());
        QFile file(QDir(kBuiltResources).filePath(name + QStringLiteral(".wav")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray wave = file.readAll();
        // The checks below read fixed offsets of a 44-byte header, the last being bytes 40 to 43,
        // so a shorter file must stop the test here.
        ASSERT_GE(wave.size(), 44);
        // Puts two bytes together, low byte first: 0x22 and 0x56 give 0x5622. The quint8 casts
        // keep a byte above 127 from being sign-extended into the high half.
        const auto word = [&](int at) {
            return quint16(quint8(wave[at]) | quint8(wave[at + 1]) << 8);
        };
        // Two words, the low one first, as the format stores its 32-bit numbers.
        const auto dword = [&](int at) {
            return quint32(word(at)) | quint32(word(at + 2)) << 16;
        };
        EXPECT_EQ(wave.left(4), "RIFF");
        EXPECT_EQ(wave.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(word(20), 1) << "PCM";
        EXPECT_EQ(word(22), 1) << "one channel";
        EXPECT_EQ(word(34), 16) << "16 bits";
        EXPECT_EQ(wave.mid(36, 4), "data");
        // Data bytes divided by 2 give the samples of a 16-bit mono sound, and divided by the
        // sample rate at offset 24 the seconds: 44100 bytes at 22050 samples a second last 1.0
        // second.
        EXPECT_LT(double(dword(40)) / 2 / dword(24), 1.5);
        EXPECT_GT(dword(40), 0u);
    }
    EXPECT_NE(GongSound(), nullptr);
    // The same pointer twice: the effect is kept and not made anew for each call.
    EXPECT_EQ(GongSound(), GongSound());

    // Each chime's label in the chime menu has an English text.
    FXLocalization::Table texts;
    FXLocalization::LoadLocalizedStrings(QDir(kBuiltResources).filePath(QStringLiteral("DefaultStrings.txt")),
                                         texts);
    int chimes = 0;
    for (const FXSounds::Entry& entry : FXSounds::Entries()) {
        // An empty chime name marks a sound that is not offered as a chime.
        if (!*entry.chime)
            continue;
        ++chimes;
        // The table is looked up by case-folded key. A missing key gives an empty string, so a
        // label without an entry fails just as one with an empty text does.
        EXPECT_FALSE(texts.value(QString::fromLatin1(entry.label).toCaseFolded()).isEmpty()) << entry.label;
    }
    EXPECT_EQ(chimes, 17);
    EXPECT_NE(SuccessSound(), nullptr);
    // The multimedia library's reads end within the test.
    EXPECT_TRUE(WaitFor([] {
        return GongSound()->status() != QSoundEffect::Loading &&
               SuccessSound()->status() != QSoundEffect::Loading;
    }));
}

TEST(Sounds, ASoundIsLookedForOncePerRun) {
    const QString folder = TemporaryHome::Path();
    FXSounds sounds(folder);
    EXPECT_EQ(sounds.Get(FXSound::TrainSound), nullptr);
    QFile::copy(QDir(kBuiltResources).filePath(QStringLiteral("TrainSound.wav")),
                QDir(folder).filePath(QStringLiteral("TrainSound.wav")));
    // The file is there by now, but the first failed look is remembered. This is the opposite of
    // the pictures, which are tried again.
    EXPECT_EQ(sounds.Get(FXSound::TrainSound), nullptr);
    WriteFile(QDir(folder).filePath(QStringLiteral("DrumSound.wav")), "RIFF but not a sound");
    // Beginning with "RIFF" is not enough: the content must hold a sound for Get to return an
    // effect.
    EXPECT_EQ(sounds.Get(FXSound::DrumSound), nullptr);

    QFile::copy(QDir(kBuiltResources).filePath(QStringLiteral("GongSound.wav")),
                QDir(folder).filePath(QStringLiteral("GongSound.wav")));
    // The effect belongs to the store, so this pointer must not be used after Release.
    QSoundEffect* const gong = sounds.Get(FXSound::GongSound);
    ASSERT_NE(gong, nullptr);
    EXPECT_EQ(sounds.Get(FXSound::GongSound), gong);
    // A chime name leads to the same kept object as the enum value, and a name that finds no sound
    // gives null, not some other sound.
    EXPECT_EQ(sounds.Chime(QStringLiteral("gong")), gong);
    EXPECT_EQ(sounds.Chime(QStringLiteral("Success")), nullptr);
    EXPECT_EQ(sounds.Chime(QStringLiteral("Kazoo")), nullptr);

    // The sound loads on a thread of the media library's, which must be done before the test's
    // application object goes.
    EXPECT_TRUE(WaitFor([gong] { return gong->status() != QSoundEffect::Loading; }, 10000));
    sounds.Release();
    // The file is still in the folder, so null here means that a released store loads nothing
    // more.
    EXPECT_EQ(sounds.Get(FXSound::GongSound), nullptr);
}

// A release at quit waits for no file being read: the sounds go when the event loop next turns,
// and no other event of the program runs within the release.
TEST(Sounds, AReleaseLeavesASoundStillLoadingToEndOnItsOwn) {
    const QString folder = TemporaryHome::Path();
    QFile::copy(QDir(kBuiltResources).filePath(QStringLiteral("GongSound.wav")),
                QDir(folder).filePath(QStringLiteral("GongSound.wav")));
    FXSounds sounds(folder);
    // QPointer turns null when the effect is destroyed, which lets the test watch for the deletion
    // without owning the object.
    const QPointer<QSoundEffect> gong = sounds.Get(FXSound::GongSound);
    ASSERT_TRUE(gong);
    bool ran = false;
    // The queued call runs only when the event loop turns. It therefore tells whether Release
    // processed events, and it must have run before the local flag it refers to goes away.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    sounds.Release();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(gong) << "not waited for";
    EXPECT_EQ(sounds.Get(FXSound::GongSound), nullptr);
    // WaitFor turns the event loop, and with it come both the deletion that Release left pending
    // and the queued call.
    EXPECT_TRUE(WaitFor([&] { return gong.isNull(); }, 10000));
    EXPECT_TRUE(ran);
}

TEST(Texts, EveryDefaultTextReadsBackWhole) {
    // A "#" starts a comment anywhere in a line, so a text holding one would be cut short.
    QFile file(QDir(kBuiltResources).filePath(QStringLiteral("DefaultStrings.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int entries = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        ++entries;
        const QStringList entry = FXLocalization::ParseLocalizedLine(line);
        ASSERT_EQ(entry.size(), 2) << line.toStdString();
        // The expected text is all that follows the first "=", so a text may hold further ones:
        // "Key = a=b" must give "a=b".
        EXPECT_EQ(entry[1], line.section(QLatin1Char('='), 1).trimmed()) << line.toStdString();
    }
    // Without this an empty file would pass, as the loop would have checked nothing.
    EXPECT_GT(entries, 0);
}
