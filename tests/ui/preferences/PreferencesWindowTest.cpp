/*
 * Checks what the preferences window shows: its texts, geometry, help pages and date sample, and
 * how a language switch reaches it and other open windows. The tests set the clock `now`, the
 * locale and the settings before `Open()`, then work the controls and read captions and positions
 * directly. The sample label is rebuilt from the format list, the time boxes and the clock, so
 * most date checks read that one label. Row numbers used in the tests count every row of a list,
 * the empty one included.
 */
#include "PreferencesFixture.h"

#include "ui/chrome/FXMenuBar.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <optional>

namespace {

// Returns the texts from top to bottom. A row without text gives an empty string rather than being
// left out, so positions agree with row numbers: in the zoom list "" is row 3 and "25%" row 4.
QStringList Rows(const FXPopupMenu* popup) {
    QStringList rows;
    for (int row = 0; row < popup->RowCount(); ++row)
        rows << popup->RowText(row);
    return rows;
}

// A window of the client that is open while the preferences change the language.
class HostWindow : public FXWindow {
public:
    // Sets a name and no title, so a title seen later must have come from the language switch.
    HostWindow() {
        SetName(QStringLiteral("FXHostWindow"));
        SetContentSize(200, 100);
    }
};

} // namespace

// No setting is changed before opening, so this is the window as the defaults make it: "Long"
// date, time included, 12-hour clock.
TEST_F(PreferencesWindowTest, ItOpensLocalizedAtTheFaxTabWithOkDisabled) {
    Open();
    EXPECT_EQ(window->Title(), QStringLiteral("Preferences"));
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(window->PreferencesTabs()->currentIndex(), 0);
    EXPECT_EQ(window->PreferencesTabs()->tabText(2), QStringLiteral("Advanced"));
    EXPECT_FALSE(window->OKButton()->isEnabled());
    EXPECT_EQ(Rows(window->DefaultZoom()), (QStringList{"Fit Page", "Fit Width", "Fit Height", "", "25%",
                                                        "50%", "100%", "125%", "150%", "200%"}));
    EXPECT_EQ(window->DefaultZoom()->currentText(), QStringLiteral("Fit Width"));
    EXPECT_EQ(Rows(window->Language()), (QStringList{"EN", "FR"}));
    EXPECT_EQ(window->PreferencesAnnotationsDatestampFormatExample()->text(),
              QStringLiteral("Tuesday, March 5, 2024 02:07 PM"));
    // The 24-hour box is enabled exactly when the time box is checked; the comparison holds for
    // either state of the default.
    EXPECT_TRUE(window->Annotations24Hour()->isEnabled() == window->AnnotationsShowTime()->isChecked());
    EXPECT_EQ(window->SymbolHelpButton()->focusPolicy(), Qt::NoFocus);
    // The design's place, measured from the window's content, whatever the tab strip's height.
    EXPECT_EQ(window->AnnotationsFontSize()->mapTo(window->Content(), QPoint()), QPoint(241, 255));
    // The window is 546 wide and its content 541 high on this tab: the button ends at 441 + 85 =
    // 526, 20 from the right edge, and starts 40 above the bottom.
    EXPECT_EQ(window->OKButton()->geometry(), QRect(441, 501, 85, 20));
}

// The window opens on tab 0, so the order 1, 2, 0 makes every step a real change of tab, and the
// last one shows that the height grows back.
TEST_F(PreferencesWindowTest, EachTabSetsTheWindowsHeightAndItsHelpPage) {
    std::optional<QString> shownHelp;
    // The opener is a static of `FXWindow`, shared by all windows, and refers to the local
    // `shownHelp`. It has to be cleared before the test returns.
    FXWindow::SetHelpOpener([&](const QString& path) { shownHelp = path; });
    Open();
    const struct {
        int tab;
        int height;
        const char* help;
    } tabs[] = {{1, 381, "preferences/feedback.html"},
                {2, 381, "preferences/advanced.html"},
                {0, 541, "preferences/fax.html"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        window->PreferencesTabs()->setCurrentIndex(t.tab);
        // The new height may arrive after the event loop has run, so it is waited for. The
        // positions below are read afterwards, since they depend on it.
        EXPECT_TRUE(WaitFor([&] { return window->Content()->height() == t.height; }))
            << window->Content()->height();
        EXPECT_EQ(window->width(), 546);
        // Tabs and buttons follow the height: at 381 the tabs are 315 high and the buttons start
        // at 341; at 541 it is 475 and 501.
        EXPECT_EQ(window->PreferencesTabs()->height(), t.height - 66);
        EXPECT_EQ(window->OKButton()->y(), t.height - 40);
        EXPECT_EQ(window->PreferencesReset()->y(), t.height - 40);
        EXPECT_EQ(window->OKButton()->x(), 441) << "the width stays";
        shownHelp.reset();
        window->SymbolHelpButton()->click();
        EXPECT_EQ(shownHelp, QString::fromUtf8(t.help));
        // Emptied again, as the page left by the button would otherwise satisfy the check of the
        // menu command.
        shownHelp.reset();
        window->MenuHandlers().Run(QStringLiteral("MenuContextualHelp"));
        EXPECT_EQ(shownHelp, QString::fromUtf8(t.help)) << "the menu command opens the same page";
    }
    FXWindow::SetHelpOpener({});
}

// The list starts with three named formats, followed by numeric patterns in the locale's
// separator. A pattern that renders the day just as the short date does is left out, so the number
// of rows depends on locale and day: seven, six and five in these cases.
TEST_F(PreferencesWindowTest, TheFormatListOffersWhatDiffersFromTheShortDateOfTheDay) {
    const struct {
        const char* locale;
        QDate day;
        QStringList patterns;
        QStringList rendered;
    } cases[] = {
        // Short "3/5/24" is none of the patterns.
        {"en_US",
         {2024, 3, 5},
         {"SQL (YYYY-MM-DD)", "MM/DD/YYYY", "YYYY/MM/DD", "DD/MM/YYYY"},
         {"2024-03-05", "03/05/2024", "2024/03/05", "05/03/2024"}},
        // Short "05.03.2024" is the day-first pattern.
        {"ru_RU",
         {2024, 3, 5},
         {"SQL (YYYY-MM-DD)", "MM.DD.YYYY", "YYYY.MM.DD"},
         {"2024-03-05", "03.05.2024", "2024.03.05"}},
        // And on a day whose day is its month, the month-first one too.
        {"ru_RU", {2024, 5, 5}, {"SQL (YYYY-MM-DD)", "YYYY.MM.DD"}, {"2024-05-05", "2024.05.05"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.day.toString(Qt::ISODate).toStdString());
        // Set before the window opens and held for the whole pass, because the list is built and
        // the dates are rendered by this locale.
        DefaultLocale dayLocale{QLatin1String(c.locale)};
        now = QDateTime(c.day, QTime(9, 5));
        preferences.SetSetting("AnnotationIncludeTime", false);
        Open();
        FXPopupMenu* formats = window->AnnotationsDatestampFormat();
        EXPECT_EQ(Rows(formats), QStringList({"Abbreviated", "Long", "Short"}) + c.patterns);
        for (int i = 0; i < c.patterns.size(); ++i) {
            // The patterns follow the three named formats, so pattern `i` is in row 3 + i.
            formats->SetListIndex(3 + i);
            EXPECT_EQ(window->PreferencesAnnotationsDatestampFormatExample()->text(), c.rendered[i]);
        }
        FXWindow::Delete(window.data());
    }
}

TEST_F(PreferencesWindowTest, TheSampleFollowsTheTimeBoxesAndKeepsTheTwentyFourHourState) {
    // Five past noon reads 12:05 on both clocks, so switching to 24 hours must drop just the "
    // PM".
    now = QDateTime(QDate(2024, 3, 5), QTime(12, 5));
    preferences.SetSetting("AnnotationDateFormat", "SQL (YYYY-MM-DD)");
    Open();
    const FXElidingLabel* sample = window->PreferencesAnnotationsDatestampFormatExample();
    EXPECT_EQ(sample->text(), QStringLiteral("2024-03-05 12:05 PM"));
    window->Annotations24Hour()->click();
    EXPECT_EQ(sample->text(), QStringLiteral("2024-03-05 12:05"));
    window->AnnotationsShowTime()->click();
    EXPECT_EQ(sample->text(), QStringLiteral("2024-03-05"));
    // Without the time the 24-hour box has no effect and is disabled, but it keeps its check mark.
    // That is why the sample returns as 12:05 without PM when the time is shown again.
    EXPECT_FALSE(window->Annotations24Hour()->isEnabled());
    EXPECT_TRUE(window->Annotations24Hour()->isChecked());
    window->AnnotationsShowTime()->click();
    EXPECT_EQ(sample->text(), QStringLiteral("2024-03-05 12:05"));
    // Too wide for its place at this size: cut at a letter's end, the text kept whole.
    Type(window->AnnotationsFontSize(), QStringLiteral("40"));
    EXPECT_EQ(sample->text(), QStringLiteral("2024-03-05 12:05"));
    // U+2026 is the ellipsis. `text()` keeps the full stamp while `ShownText()` gives what fits.
    EXPECT_TRUE(sample->ShownText().endsWith(QChar(0x2026))) << sample->ShownText().toStdString();
    window->OKButton()->click();
    EXPECT_TRUE(preferences.BooleanSetting(QStringLiteral("Annotation24Hour")));
}

TEST_F(PreferencesWindowTest, ALongSampleAtTheDefaultSizeShowsWhole) {
    // A Wednesday in September with two-digit day and hour, which makes the stamp about as long as
    // it gets in English.
    now = QDateTime(QDate(2027, 9, 29), QTime(22, 58));
    preferences.SetSetting("AnnotationDateFormat", "Long");
    Open();
    const FXElidingLabel* sample = window->PreferencesAnnotationsDatestampFormatExample();
    // Makes sure that the long English date is really there; a short sample would fit and prove
    // nothing.
    ASSERT_TRUE(sample->text().contains(QStringLiteral("September"))) << sample->text().toStdString();
    EXPECT_EQ(sample->ShownText(), sample->text());
}

TEST_F(PreferencesWindowTest, ANewLanguageRetitlesTheOpenWindowsAndKeepsTheChoicesMade) {
    // Created by the test without a parent and deleted by it at the end; it must be open when OK
    // switches the language.
    auto* host = new HostWindow;
    host->show();
    EXPECT_EQ(host->Title(), QString());
    Open();
    window->ActivateAction()->setCurrentIndex(2);
    // Row 6 is "100%". This and the action in row 2 are chosen before the switch, so they are lost
    // if localizing the window refills its lists and drops the selection.
    window->DefaultZoom()->setCurrentIndex(6);
    window->Language()->setCurrentIndex(1);
    window->OKButton()->click();
    EXPECT_EQ(switches, QStringList{"fr"});
    EXPECT_EQ(host->Title(), QStringLiteral("Hôte"));
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("Language")), QStringLiteral("fr"));
    // Read after the switch localized the preferences window itself.
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("ActivationAction")), QStringLiteral("OpenComposer"));
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("ViewerDefaultZoom")), QStringLiteral("100"));
    EXPECT_TRUE(window.isNull() || window->Closed());
    FXWindow::Delete(host);
}

TEST_F(PreferencesWindowTest, WithoutTextsTheCaptionsStayAndTheRowsGoEmpty) {
    Open();
    // The texts are emptied after opening, so `Localize()` runs over controls that already have
    // their captions. The check box keeps its old one, while the tab and the zoom row take the
    // empty text.
    services.SetText(QStringLiteral("PreferencesPlaySounds"), {});
    services.SetText(QStringLiteral("PreferencesFaxTab"), {});
    services.SetText(QStringLiteral("ViewerZoomFitPage"), {});
    window->DefaultZoom()->setCurrentIndex(5);
    window->Localize();
    EXPECT_EQ(window->PreferencesPlaySounds()->text(), QStringLiteral("Play sounds"));
    EXPECT_EQ(window->PreferencesTabs()->tabText(0), QString());
    EXPECT_EQ(window->DefaultZoom()->RowText(0), QString());
    EXPECT_EQ(window->DefaultZoom()->ListIndex(), 5) << "the selection stays";
    // Localizing a second time renames the rows in place; adding them again would give more than
    // ten.
    EXPECT_EQ(window->DefaultZoom()->RowCount(), 10);
}
