/*
 * Checks the date stamp of the annotation palette, from its text to the picture handed to the
 * palette's owner. The text follows three preferences (date format, whether the time is added, and
 * 12 or 24 hours) and the default locale. A click on the palette's button draws the text for the
 * current moment into a picture and passes it on as the paste tool. When the text is empty, the
 * click changes nothing but the log.
 */
#include "PaletteFixture.h"

#include "ui/annotate/FXDateStamp.h"

#include <QFontMetrics>

namespace {

using DateStampTest = PaletteFixture;

// Day and month differ, so swapped fields show, and the hour is past noon, so 14:07 and 02:07 PM
// tell the two clocks apart.
const QDateTime kMarch5(QDate(2013, 3, 5), QTime(14, 7));

QDateTime At(int hour, int minute) {
    return QDateTime(QDate(2013, 3, 5), QTime(hour, minute));
}

} // namespace

TEST_F(DateStampTest, TextsByTheSettingsAndTheLocale) {
    // The times around noon and midnight pin the 12-hour clock: 12:30 stays 12:30 PM, while 0:05
    // becomes 12:05 AM. Format names match in either case, and an unknown one such as "Weekly"
    // gives no date.
    const struct {
        const char* locale;
        const char* format;
        bool time;
        bool twentyFour;
        QDateTime moment;
        const char* text;
    } cases[] = {
        {"en_US", "Long", true, false, kMarch5, "Tuesday, March 5, 2013 02:07 PM"},
        {"en_US", "Abbreviated", false, false, kMarch5, "Tue, Mar 5, 2013"},
        {"en_US", "short", false, false, kMarch5, "3/5/13"},
        {"en_US", "MM/DD/YYYY", true, true, kMarch5, "03/05/2013 14:07"},
        {"en_US", "mm/dd/yyyy", true, true, kMarch5, "03/05/2013 14:07"},
        {"en_US", "DD/MM/YYYY", true, true, kMarch5, "05/03/2013 14:07"},
        {"en_US", "YYYY/MM/DD", true, true, kMarch5, "2013/03/05 14:07"},
        {"en_US", "SQL (YYYY-MM-DD)", true, false, At(12, 30), "2013-03-05 12:30 PM"},
        {"en_US", "SQL (YYYY-MM-DD)", true, false, At(0, 5), "2013-03-05 12:05 AM"},
        {"en_US", "SQL (YYYY-MM-DD)", true, false, At(23, 59), "2013-03-05 11:59 PM"},
        {"en_US", "SQL (YYYY-MM-DD)", true, false, At(7, 0), "2013-03-05 07:00 AM"},
        {"en_US", "SQL (YYYY-MM-DD)", true, true, At(0, 5), "2013-03-05 00:05"},
        {"de_DE", "SQL (YYYY-MM-DD)", false, false, kMarch5, "2013-03-05"},
        {"de_DE", "DD.MM.YYYY", true, true, kMarch5, "05.03.2013 14:07"},
        // The stored pattern names the separator of another locale: no date, only the time.
        {"de_DE", "MM/DD/YYYY", true, true, kMarch5, " 14:07"},
        {"en_US", "Weekly", false, false, kMarch5, ""},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop and then puts back the locale that was the default
        // before.
        DefaultLocale locale{QString::fromUtf8(c.locale)};
        preferences.SetSetting("AnnotationDateFormat", c.format);
        preferences.SetSetting("AnnotationIncludeTime", c.time);
        preferences.SetSetting("Annotation24Hour", c.twentyFour);
        EXPECT_EQ(FXDateStamp::Text(c.moment), QString::fromUtf8(c.text)) << c.locale << " " << c.format;
    }
}

TEST_F(DateStampTest, TheButtonHandsTheOwnerAStampFixedAtTheClick) {
    Open(2);
    // A numbered stamp is chosen first, so that the missing "PasteNum" call below means the date
    // stamp leaves that number alone.
    palette->CustToolButton(2)->click();
    QDateTime now = At(14, 7);
    // The clock reads the variable by reference, so assigning to it later moves the palette's
    // time.
    palette->SetClock([&] { return now; });
    owner.calls.clear();
    palette->DateStampButton()->click();
    EXPECT_EQ(owner.calls, (QStringList{"Mode 8", "PasteTool Datestamp"})) << "the stamp's number stays";
    EXPECT_EQ(palette->DateStampButton()->isChecked(), true);
    EXPECT_EQ(palette->CustToolButton(2)->isChecked(), false);
    ASSERT_NE(owner.pasteTool, nullptr);
    const std::shared_ptr<FXAnnotationTool> stamp = owner.pasteTool;
    // A copy of the picture by value, which keeps the first stamp for comparison after the tool
    // gets a new one.
    const QImage first = stamp->mPicture;
    EXPECT_EQ(first, FXDateStamp::Picture(QStringLiteral("Tuesday, March 5, 2013 02:07 PM")));

    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    EXPECT_EQ(first.height(), QFontMetrics(font).height() + 10);
    // The expected width is the text's fractional advance cut down to whole pixels, not rounded.
    EXPECT_EQ(first.width(),
              int(QFontMetricsF(font).horizontalAdvance(QStringLiteral("Tuesday, March 5, 2013 02:07 PM"))));
    int black = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            // The mask drops the alpha byte, so black is 0 whatever the opacity.
            const QRgb pixel = first.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFF) << "only black text on white";
            black += pixel == 0;
            if (pixel == 0) {
                EXPECT_LT(y, first.height() - 1) << "the line's bottom stays clear";
            }
        }
    }
    // A blank white picture would pass the loop above, so some text must have been drawn.
    EXPECT_GT(black, 20);

    now = At(15, 30);
    palette->DateStampButton()->click();
    // The same tool object comes back with a new picture, as the time has moved from 14:07 to
    // 15:30.
    EXPECT_EQ(owner.pasteTool, stamp) << "the palette keeps one date stamp";
    EXPECT_NE(stamp->mPicture, first);
    EXPECT_EQ(stamp->mName, QStringLiteral("Datestamp"));
}

TEST_F(DateStampTest, AnEmptyTextMakesNoStampAndLeavesTheToolAsItWas) {
    Open();
    palette->PencilButton()->click();
    // "none" names no known format and so gives no date; with the time switched off as well, the
    // text is empty.
    preferences.SetSetting("AnnotationDateFormat", "none");
    preferences.SetSetting("AnnotationIncludeTime", false);
    owner.calls.clear();
    palette->DateStampButton()->click();
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_TRUE(palette->PencilButton()->isChecked());
    EXPECT_FALSE(palette->DateStampButton()->isChecked());
    EXPECT_TRUE(services.LogLines().contains(QStringLiteral("Annotations: Datestamp image is nil.")));
}
