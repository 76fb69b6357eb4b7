/*
 * Checks that the client and the notifier can both write the one preferences file. The tests play
 * the notifier by changing the file behind the back of loaded preferences, then save and look at
 * the file, the values in memory and the lock file. A save has to merge with what is on disk, and
 * has to leave a file alone that it cannot read.
 */
#include "AppFixture.h"

#include "platform/PlatformExceptions.h"

#include <QDomDocument>

namespace {

using SharedPreferences = AppFixture;

QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A file that does not parse gives a text of its own, since a missing element already reads as
// empty. Names are matched exactly, including their case.
QString Element(const QString& path, const QString& name) {
    QDomDocument document;
    if (!document.setContent(Content(path)))
        return QStringLiteral("(unreadable)");
    return document.documentElement().firstChildElement(name).text();
}

// What the notifier's one write does: that element of the file replaced, the rest as it is.
void WriteAsTheNotifier(const QString& path, const QString& bounds) {
    QDomDocument document;
    ASSERT_TRUE(document.setContent(Content(path)));
    QDomElement element = document.documentElement().firstChildElement(QStringLiteral("notifierbounds"));
    ASSERT_FALSE(element.isNull());
    // The bounds are the text node inside the element, so the element must already hold a text for
    // the new value to land in.
    element.firstChild().setNodeValue(bounds);
    Write(path, document.toByteArray());
}

} // namespace

TEST_F(SharedPreferences, TheClientsSaveKeepsTheBoundsTheNotifierWroteMeanwhile) {
    mApp->Event_Open();
    FXPreferences& preferences = *mApp->ClientSession().Preferences();
    // Puts the element on disk first; the replacements below need it there.
    preferences.Save();
    const QString file = preferences.File();
    // The notifier writes the element under its own spelling of the name.
    Write(file, Content(file)
                    .replace("<NotifierBounds>", "<notifierbounds>")
                    .replace("</NotifierBounds>", "</notifierbounds>"));
    WriteAsTheNotifier(file, QStringLiteral("900 600 320 140"));

    // A change to another setting, so the save has something of its own to write beside the
    // foreign bounds.
    preferences.SetSetting(QStringLiteral("PlaySounds"), false);
    preferences.Save();
    // Looked up under the client's spelling, so the save must also have brought the name back to
    // it.
    EXPECT_EQ(Element(file, QStringLiteral("NotifierBounds")), QStringLiteral("900 600 320 140"));
    EXPECT_EQ(Element(file, QStringLiteral("PlaySounds")).toLower(), QStringLiteral("false"))
        << "the client's own change";
    // The save takes the bounds into memory too; otherwise the save at the close could write the
    // old ones again.
    EXPECT_EQ(preferences.IntegerArraySetting(QStringLiteral("NotifierBounds")),
              (QList<int>{900, 600, 320, 140}));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".lock"))) << "the lock is let go";

    mApp->Event_Close();
    EXPECT_EQ(Element(file, QStringLiteral("NotifierBounds")), QStringLiteral("900 600 320 140"));
}

TEST_F(SharedPreferences, AFileSpoiltAfterTheLoadIsNeverWritten) {
    mApp->Event_Open();
    FXPreferences& preferences = *mApp->ClientSession().Preferences();
    // Both elements are left open, so the text no longer parses as XML.
    Write(preferences.File(), "<Preferences><NotifierBounds>1 2");
    EXPECT_THROW(preferences.Save(), IOException);
    EXPECT_EQ(Content(preferences.File()), "<Preferences><NotifierBounds>1 2");
    // The lock must be released on the way out of the exception as well, or it would stand in the
    // way of later writers.
    EXPECT_FALSE(QFile::exists(preferences.File() + QStringLiteral(".lock")));
}
