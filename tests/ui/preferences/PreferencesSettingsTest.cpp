/*
 * Drives a preferences window through its controls and compares what it leaves in the
 * `preferences` object with what `Stored()` reads back from the file. A test puts its settings in
 * place before `Open()`, because the window fills its controls from them at that point, then
 * edits, and leaves by OK, Cancel or another way out. OK needs an edit before it takes a click, so
 * tests that want the loaded values written back unchanged call `ChangeAndBack()` first. Tests
 * that loop delete the window at the end of a pass, so that the next pass loads its own settings.
 */
#include "PreferencesFixture.h"

#include "support/SheetDismissal.h"

#include <QDir>
#include <QFontDatabase>
#include <QLabel>

#include <functional>

namespace {

// One row is one pass through the window for one key. The type held by the `QVariant` matters: a
// bool is stored as a bool, anything else as text, which is why the numbers of the table stand in
// quotes.
struct RoundTrip {
    const char* key;
    // The value stored before the window opens; the value OK leaves, in the store and the file.
    QVariant stored;
    // Equal to `stored` where the window keeps the value. It differs where a control cannot show
    // the value and falls back: "Weekly" is no priority, so OK leaves "Bulk".
    QVariant written;
};

// Each of the 22 settings with each value it takes and one it does not know.
const RoundTrip kRoundTrips[] = {
    {"ComposerDefaultPriority", "Bulk", "Bulk"},
    {"ComposerDefaultPriority", "Normal", "Normal"},
    {"ComposerDefaultPriority", "Important", "Important"},
    {"ComposerDefaultPriority", "ASAP", "ASAP"},
    {"ComposerDefaultPriority", "Urgent", "Urgent"},
    {"ComposerDefaultPriority", "Weekly", "Bulk"},
    {"ComposerFineCoverPageResolution", true, true},
    {"ComposerFineCoverPageResolution", false, false},
    {"ComposerFineCoverPageResolution", "perhaps", false},
    {"ComposerShowAccountPopup", true, true},
    {"ComposerShowAccountPopup", false, false},
    {"ComposerSaveCopyOfOutgoingFaxes", true, true},
    {"ComposerSaveCopyOfOutgoingFaxes", false, false},
    {"AnnotationFontSize", "14", "14"},
    // Read as a whole number, as the stamp reads it.
    {"AnnotationFontSize", "9.5", "9"},
    {"AnnotationDateFormat", "Abbreviated", "Abbreviated"},
    {"AnnotationDateFormat", "Long", "Long"},
    {"AnnotationDateFormat", "Short", "Short"},
    {"AnnotationDateFormat", "SQL (YYYY-MM-DD)", "SQL (YYYY-MM-DD)"},
    {"AnnotationDateFormat", "MM/DD/YYYY", "MM/DD/YYYY"},
    {"AnnotationDateFormat", "YYYY/MM/DD", "YYYY/MM/DD"},
    {"AnnotationDateFormat", "DD/MM/YYYY", "DD/MM/YYYY"},
    {"AnnotationDateFormat", "Weekly", "Weekly"},
    {"AnnotationIncludeTime", true, true},
    {"AnnotationIncludeTime", false, false},
    {"Annotation24Hour", true, true},
    {"Annotation24Hour", false, false},
    {"ViewerDefaultZoom", "FitPage", "FitPage"},
    {"ViewerDefaultZoom", "FitWidth", "FitWidth"},
    {"ViewerDefaultZoom", "FitHeight", "FitHeight"},
    {"ViewerDefaultZoom", "25", "25"},
    {"ViewerDefaultZoom", "50", "50"},
    {"ViewerDefaultZoom", "100", "100"},
    {"ViewerDefaultZoom", "125", "125"},
    {"ViewerDefaultZoom", "150", "150"},
    {"ViewerDefaultZoom", "200", "200"},
    {"ViewerDefaultZoom", "75", "FitPage"},
    {"ViewFaxReceipt", true, true},
    {"ViewFaxReceipt", false, false},
    {"ConfirmBeforeDeleting", true, true},
    {"ConfirmBeforeDeleting", false, false},
    {"PlaySounds", true, true},
    {"PlaySounds", false, false},
    {"Language", "en", "en"},
    {"Language", "fr", "fr"},
    // The first language of the list.
    {"Language", "xx", "en"},
    {"Country", "US", "US"},
    {"Country", "DE", "DE"},
    // The first country by name.
    {"Country", "ZZ", "AF"},
    {"CheckForUpdates", true, true},
    {"CheckForUpdates", false, false},
    {"ActivationAction", "DoNothing", "DoNothing"},
    {"ActivationAction", "OpenBrowser", "OpenBrowser"},
    {"ActivationAction", "OpenComposer", "OpenComposer"},
    {"ActivationAction", "Sleep", "DoNothing"},
    {"LoadSystemAddressBook", true, true},
    {"LoadSystemAddressBook", false, false},
    {"AddAABPrefix", true, true},
    {"AddAABPrefix", false, false},
    {"AABPrefix", "011", "011"},
    {"AABPrefix", "", ""},
    {"AABNumberLengthToPrefix", "7", "7"},
    // Not checked here: the send command reads it.
    {"AABNumberLengthToPrefix", "seven", "seven"},
    {"LoadServerAddressBook", true, true},
    {"LoadServerAddressBook", false, false},
};

// Gives a table value the form in which `StringSetting` returns it, so that one comparison serves
// both kinds: the bool true is compared as "true", the text "14" as it is.
QString Text(const QVariant& value) {
    return value.typeId() == QMetaType::Bool
               ? (value.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
               : value.toString();
}

// Picks the `SetSetting` overload by the type held, not by the key. So "perhaps" reaches the
// boolean setting ComposerFineCoverPageResolution as text, and the row can check that the window
// turns it into false.
void Store(FXPreferences& preferences, const QString& key, const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        preferences.SetSetting(key, value.toBool());
    else
        preferences.SetSetting(key, value.toString());
}

} // namespace

// Loads one stored value, writes it back by OK and looks at both places it must reach. For the row
// "9.5" of AnnotationFontSize the window opens on 9.5, and after OK the object and the file both
// answer "9".
TEST_F(PreferencesWindowTest, EverySettingSurvivesOpeningAndOkAndReachesTheFile) {
    for (const RoundTrip& trip : kRoundTrips) {
        const QString key = QLatin1String(trip.key);
        SCOPED_TRACE(key.toStdString() + " " + Text(trip.stored).toStdString());
        // The `preferences` object outlives the rows, so each row starts from the defaults again;
        // a value stored by an earlier row would otherwise still be loaded. The toolbar mode is
        // set after this call so that the defaults cannot replace it.
        preferences.SetDefaults();
        preferences.SetSetting("BrowserToolbarMode", "IconOnly");
        Store(preferences, key, trip.stored);
        // The list gathers language switches across rows, so it is emptied before the window
        // opens. The row "xx" then ends with one entry, "en", while the row "fr" ends with none,
        // because the language written is the one stored.
        switches.clear();
        Open();
        EXPECT_FALSE(window->OKButton()->isEnabled()) << "nothing changed yet";
        // An edit that is taken back: it enables OK and leaves the value under test as the window
        // loaded it, so what is written is the window's own reading of the stored value.
        ChangeAndBack();
        ASSERT_TRUE(window->OKButton()->isEnabled());
        window->OKButton()->click();
        // The window may be destroyed already or just closed. The null check comes first because
        // `Closed()` must not be called through an empty pointer.
        EXPECT_TRUE(window.isNull() || window->Closed());
        EXPECT_EQ(preferences.StringSetting(key), Text(trip.written));
        // Read anew from the file, so a value that was changed in memory and not saved fails here
        // although the line above passes.
        EXPECT_EQ(Stored()->StringSetting(key), Text(trip.written));
        EXPECT_EQ(Stored()->StringSetting(QStringLiteral("BrowserToolbarMode")), QStringLiteral("IconOnly"))
            << "a key the window does not show keeps its value";
        // Only a language other than the stored one switches the application's.
        EXPECT_EQ(switches, key == QStringLiteral("Language") && trip.stored != trip.written
                                ? QStringList{Text(trip.written)}
                                : QStringList{});
        FXWindow::Delete(window.data());
    }
}

// Uses whichever family the system lists first, so the test does not depend on a certain font
// being installed.
TEST_F(PreferencesWindowTest, AFontTheSystemListsIsSelectedAndKept) {
    const QString family = QFontDatabase::families().value(0);
    // `value(0)` gives an empty string for an empty list. Without this stop, a system without
    // fonts would run the test with no font name at all.
    ASSERT_FALSE(family.isEmpty());
    preferences.SetSetting("AnnotationFontName", family);
    Open();
    EXPECT_EQ(window->AnnotationsFontName()->currentText(), family);
    // The sample has to be drawn in the loaded font from the start, before the user touches the
    // font list.
    EXPECT_EQ(window->PreferencesAnnotationsDatestampFormatExample()->font().family(), family);
    ChangeAndBack();
    window->OKButton()->click();
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("AnnotationFontName")), family);
}

// Written back empty before, so that the stamp lost its font or its date on the first OK.
TEST_F(PreferencesWindowTest, AFontOrFormatTheListsLackIsWrittenBackAsLoaded) {
    // The pattern of another separator: the en_US list offers the "/" ones.
    preferences.SetSetting("AnnotationFontName", "No Such Font Family");
    preferences.SetSetting("AnnotationDateFormat", "MM.DD.YYYY");
    preferences.SetSetting("AnnotationIncludeTime", true);
    preferences.SetSetting("Annotation24Hour", true);
    Open();
    // Index -1 means that no row is selected, so the list has no text to offer OK. The two
    // comparisons at the end therefore hold only if the window kept the loaded strings themselves.
    EXPECT_EQ(window->AnnotationsFontName()->ListIndex(), -1);
    EXPECT_EQ(window->AnnotationsDatestampFormat()->ListIndex(), -1);
    // The unlisted pattern yields no date, and the blank that joins date and time stays in front.
    // The clock's 2:07 PM follows as 14:07, because the 24-hour setting is on.
    EXPECT_EQ(window->PreferencesAnnotationsDatestampFormatExample()->text(), QStringLiteral(" 14:07"))
        << "the sample is the stamp the stored settings make";
    ChangeAndBack();
    window->OKButton()->click();
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("AnnotationFontName")),
              QStringLiteral("No Such Font Family"));
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("AnnotationDateFormat")),
              QStringLiteral("MM.DD.YYYY"));
}

// OK goes by whether anything was touched, not by whether the values differ from the loaded ones:
// it is disabled after opening, enabled by the change, and still enabled when the change is
// undone.
TEST_F(PreferencesWindowTest, EveryKindOfSettingControlEnablesOkAndTakingItBackLeavesItEnabled) {
    const struct {
        const char* name;
        // Takes the window as an argument because every case opens its own; a pointer captured
        // when the table is built would not refer to it.
        std::function<void(FXPreferencesWindow&)> change;
        std::function<void(FXPreferencesWindow&)> back;
    } changes[] = {
        {"check box", [](FXPreferencesWindow& w) { w.PreferencesViewFaxReceipt()->click(); },
         [](FXPreferencesWindow& w) {
             w.PreferencesViewFaxReceipt()->click();
         }},
        {"pop-up", [](FXPreferencesWindow& w) { w.DefaultPriority()->setCurrentIndex(3); },
         [](FXPreferencesWindow& w) {
             // Row 1 is "Normal", the default priority and so the row loaded here.
             w.DefaultPriority()->setCurrentIndex(1);
         }},
        {"prefix field",
         [](FXPreferencesWindow& w) { Type(w.PreferencesPrefixToAdd(), QStringLiteral("011")); },
         [](FXPreferencesWindow& w) {
             Type(w.PreferencesPrefixToAdd(), QStringLiteral("1"));
         }},
        {"font size", [](FXPreferencesWindow& w) { Type(w.AnnotationsFontSize(), QStringLiteral("14")); },
         [](FXPreferencesWindow& w) {
             Type(w.AnnotationsFontSize(), QStringLiteral("12"));
         }},
        {"date format", [](FXPreferencesWindow& w) { w.AnnotationsDatestampFormat()->setCurrentIndex(0); },
         [](FXPreferencesWindow& w) {
             // The list starts with "Abbreviated", "Long" and "Short", so row 1 is "Long", the
             // format the window opened with.
             w.AnnotationsDatestampFormat()->setCurrentIndex(1);
         }},
        {"include time", [](FXPreferencesWindow& w) { w.AnnotationsShowTime()->click(); },
         [](FXPreferencesWindow& w) {
             w.AnnotationsShowTime()->click();
         }},
        {"country", [](FXPreferencesWindow& w) { w.Country()->setCurrentIndex(0); },
         [](FXPreferencesWindow& w) {
             // Looked up by its code, since the rows are sorted by name and the row number of a
             // country follows from the names in the list. Row 0, chosen before, is merely
             // whichever name sorts first.
             w.Country()->setCurrentIndex(w.Country()->findData(QStringLiteral("US")));
         }},
    };
    // The prefix fields take input.
    preferences.SetSetting("LoadSystemAddressBook", true);
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        Open();
        EXPECT_FALSE(window->OKButton()->isEnabled());
        c.change(*window);
        EXPECT_TRUE(window->OKButton()->isEnabled());
        c.back(*window);
        EXPECT_TRUE(window->OKButton()->isEnabled());
        // Deleted without OK, so the edit is dropped and the next case opens on the same settings
        // with OK disabled again.
        FXWindow::Delete(window.data());
    }
}

// OK stored letters before, and the window reopened at a size of 0.
TEST_F(PreferencesWindowTest, OkWaitsForAFontSizeThatIsAPositiveNumber) {
    // All the entries go into one window, one after another, so each also shows that the state
    // left by the entry before it is cleared: OK, the warning and the sample must follow the text
    // both ways.
    Open();
    const QLabel* sample = window->PreferencesAnnotationsDatestampFormatExample();
    const struct {
        // "inf" is refused although Qt's number parsing accepts it, and " 16 " counts as 16, the
        // blanks around it ignored.
        const char* typed;
        bool valid;
        // The size expected of the sample, compared in pixels. At 96 dots an inch a 14 pixel font
        // has 10.5 points, and 10.5 * 96 / 72 gives 14 again. An invalid entry shows 12, not the
        // last valid size: the empty text follows "14" and still expects 12.
        double points;
    } sizes[] = {
        {"abc", false, 12}, {"14", true, 14},   {"", false, 12},    {"0", false, 12},
        {"-3", false, 12},  {"9.5", true, 9.5}, {"inf", false, 12}, {" 16 ", true, 16},
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.typed);
        Type(window->AnnotationsFontSize(), QLatin1String(size.typed));
        EXPECT_EQ(window->OKButton()->isEnabled(), size.valid);
        EXPECT_EQ(window->cnvAnnotationFontSizeWarning()->isVisible(), !size.valid);
        // In pixels, one a point, as the stamp is drawn.
        EXPECT_NEAR(sample->font().pointSizeF() * sample->logicalDpiY() / 72.0, size.points, 0.01);
    }
    // The loop ended on " 16 ", which left OK enabled, so an invalid text has to be typed again
    // before Return is tried.
    Type(window->AnnotationsFontSize(), QStringLiteral("abc"));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_FALSE(window->Closed()) << "Return does not reach a disabled OK";
    // Still the 12 from before: neither the valid sizes typed in the loop nor the refused Return
    // have reached the store.
    EXPECT_EQ(preferences.IntegerSetting(QStringLiteral("AnnotationFontSize")), 12);
    Type(window->AnnotationsFontSize(), QStringLiteral("14"));
    // The key goes to the window rather than to the button, so this shows that Return stands for
    // OK once the size is valid.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(window.isNull() || window->Closed());
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("AnnotationFontSize")), QStringLiteral("14"));
}

// Makes two edits, leaves by each way listed in `kDismissals`, and expects the defaults in memory
// and no file on disk.
TEST_F(PreferencesWindowTest, EveryOtherWayOutDropsTheEdits) {
    for (const Dismissal way : kDismissals) {
        SCOPED_TRACE(DismissalName(way));
        Open();
        window->PreferencesPlaySounds()->click();
        // Row 9 is "200%", the last of the ten zoom rows. The default is "FitWidth", so a stored
        // edit would show in the check below.
        window->DefaultZoom()->setCurrentIndex(9);
        Dismiss(*window, way);
        EXPECT_TRUE(window.isNull() || window->Closed());
        EXPECT_TRUE(preferences.BooleanSetting(QStringLiteral("PlaySounds")));
        EXPECT_EQ(preferences.StringSetting(QStringLiteral("ViewerDefaultZoom")), QStringLiteral("FitWidth"));
        // The test does not call `Save()` itself, so a file here could come only from the window.
        EXPECT_FALSE(QFile::exists(preferences.File())) << "nothing saved";
        FXWindow::Delete(window.data());
    }
}

// Reset works in two steps. Confirming its question changes what the controls show, and the
// settings change when OK is clicked. The three cases stop before the first step, between the two,
// and after both.
TEST_F(PreferencesWindowTest, ResetShowsTheDefaultsOnlyForOkToStore) {
    const struct {
        const char* name;
        // `confirm` is the answer given to the question, `ok` the button that then closes the
        // window.
        bool confirm;
        bool ok;
    } cases[] = {
        {"reset refused", false, false}, {"reset, then Cancel", true, false}, {"reset, then OK", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings that follow differ from the defaults, such as a font size of 20 against 12,
        // so that every later check can tell a stored default from a value left alone.
        preferences.SetDefaults();
        preferences.SetSetting("ViewFaxReceipt", true);
        preferences.SetSetting("LoadSystemAddressBook", true);
        preferences.SetSetting("ComposerDefaultPriority", "Urgent");
        preferences.SetSetting("AnnotationFontSize", 20);
        preferences.SetSetting("BrowserToolbarMode", "IconOnly");
        // Saved before the window opens, so that the file has the old values to compare with in
        // the two cases that end without OK.
        preferences.Save();
        Open();
        // An invalid size shows the warning and disables OK. A confirmed reset has to undo all of
        // that, and a refused one has to leave the text as typed.
        Type(window->AnnotationsFontSize(), QStringLiteral("letters"));
        window->PreferencesReset()->click();
        // The click returns while the question is still open, so the question can be found and
        // answered from here.
        QMessageBox* question = MessageOver(window);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->text(),
                  services.LocalizedString(QStringLiteral("PreferencesDoYouReallyWantToReset")));
        ClickButton(question, c.confirm ? QStringLiteral("Reset") : QStringLiteral("Cancel"));
        if (!c.confirm) {
            EXPECT_EQ(window->AnnotationsFontSize()->Text(), QStringLiteral("letters"));
            // Row 4 is "Urgent", the stored priority; after a confirmed reset the row is 1,
            // "Normal".
            EXPECT_EQ(window->DefaultPriority()->ListIndex(), 4);
        } else {
            EXPECT_EQ(window->AnnotationsFontSize()->Text(), QStringLiteral("12"));
            EXPECT_FALSE(window->cnvAnnotationFontSizeWarning()->isVisible());
            EXPECT_EQ(window->DefaultPriority()->ListIndex(), 1);
            EXPECT_FALSE(window->PreferencesViewFaxReceipt()->isChecked());
            EXPECT_TRUE(window->OKButton()->isEnabled()) << "the defaults shown are a change";
        }
        // Holds in all three cases at this point, also after a confirmed reset: the window shows
        // defaults, and the object still has the value set above.
        EXPECT_TRUE(preferences.BooleanSetting(QStringLiteral("ViewFaxReceipt"))) << "nothing applied yet";
        if (c.ok)
            window->OKButton()->click();
        else
            window->CancelButton()->click();
        const std::unique_ptr<FXPreferences> stored = Stored();
        // The same checks run on the object in memory and on the one read from the file. The
        // pointers are borrowed; `stored` owns the second object until the pass ends.
        for (const FXPreferences* p : {&preferences, stored.get()}) {
            // Stored as true, with a default of false: the value is true unless OK wrote the
            // default, hence `!c.ok`.
            EXPECT_EQ(p->BooleanSetting(QStringLiteral("ViewFaxReceipt")), !c.ok);
            // No default on this system: the box shows clear.
            EXPECT_EQ(p->BooleanSetting(QStringLiteral("LoadSystemAddressBook")), !c.ok);
            EXPECT_EQ(p->StringSetting(QStringLiteral("ComposerDefaultPriority")),
                      c.ok ? QStringLiteral("Normal") : QStringLiteral("Urgent"));
            EXPECT_EQ(p->IntegerSetting(QStringLiteral("AnnotationFontSize")), c.ok ? 12 : 20);
            // The default font, which this system may well not list, is kept as the default.
            EXPECT_EQ(p->StringSetting(QStringLiteral("AnnotationFontName")), QStringLiteral("Helvetica"));
            // The window has no control for this key, so a confirmed reset followed by OK must not
            // take it back to its default either.
            EXPECT_EQ(p->StringSetting(QStringLiteral("BrowserToolbarMode")), QStringLiteral("IconOnly"));
        }
        FXWindow::Delete(window.data());
    }
}

// The window sorts the countries for display. Sorting the shared table in place would change its
// order for its other users, so the table is compared with a copy taken before the window opened.
TEST_F(PreferencesWindowTest, CountriesAreListedByNameAndTheTableKeepsItsOrder) {
    const auto before = countries.Countries();
    Open();
    const FXPopupMenu* list = window->Country();
    // Checked first because the loop below looks only at neighbours and would not notice a missing
    // row.
    ASSERT_EQ(list->RowCount(), before.size());
    for (int row = 1; row < list->RowCount(); ++row)
        EXPECT_LE(list->RowText(row - 1).toLower(), list->RowText(row).toLower()) << row;
    // Sorting moves the rows, so the selection has to follow the country and not a row number.
    EXPECT_EQ(list->currentText(), services.LocalizedString(QStringLiteral("CountryUnitedStates")));
    EXPECT_EQ(countries.Countries(), before);
}

TEST_F(PreferencesWindowTest, TheAddressBookPrefixFollowsTheSystemAddressBookBox) {
    Open();
    window->PreferencesTabs()->setCurrentIndex(2);
    // The four controls that are enabled and disabled together, depending on the system address
    // book box.
    const QList<QWidget*> prefix = {window->PreferencesAddPrefix(), window->PreferencesPrefixToAdd(),
                                    window->PreferencesAddPrefixLengthLabel(),
                                    window->PreferencesAddPrefixLength()};
    for (QWidget* control : prefix)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The box is clear by default here, so this click turns the address book on.
    window->PreferencesLoadSystemAddressBook()->click();
    for (QWidget* control : prefix)
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    window->PreferencesAddPrefix()->click();
    Type(window->PreferencesPrefixToAdd(), QStringLiteral("9"));
    // Switched off again after the prefix was edited: the controls are disabled but keep what was
    // entered. OK reads them regardless of that, so the prefix "9" is there when the address book
    // is turned on later.
    window->PreferencesLoadSystemAddressBook()->click();
    EXPECT_FALSE(window->PreferencesPrefixToAdd()->isEnabled());
    window->OKButton()->click();
    EXPECT_TRUE(preferences.BooleanSetting(QStringLiteral("AddAABPrefix"))) << "written while disabled";
    EXPECT_EQ(preferences.StringSetting(QStringLiteral("AABPrefix")), QStringLiteral("9"));
}

// Before, the failure went to the unhandled errors and OK stayed disabled.
TEST_F(PreferencesWindowTest, AFailedSaveCautionsAndKeepsTheWindowForAnotherTry) {
    // A folder where the file goes cannot be read, and so is not written over.
    QDir().mkpath(QDir(preferences.File()).filePath(QStringLiteral("in the way")));
    Open();
    // Play sounds is on by default, so false is the edited value in the checks below.
    window->PreferencesPlaySounds()->click();
    window->OKButton()->click();
    QMessageBox* caution = MessageOver(window);
    ASSERT_NE(caution, nullptr);
    EXPECT_EQ(caution->text(), services.LocalizedString(QStringLiteral("PreferencesSaveFailed")));
    EXPECT_EQ(caution->icon(), QMessageBox::Warning);
    // The window stays open after the failure, so the user's edits are still there for a second
    // OK.
    EXPECT_FALSE(window->Closed());
    // The edit goes into memory before the file is written, and a failed save does not take it
    // back.
    EXPECT_FALSE(preferences.BooleanSetting(QStringLiteral("PlaySounds"))) << "applied all the same";
    EXPECT_TRUE(services.ReportedErrors().isEmpty()) << "shown here, not as an unhandled error";
    caution->accept();
    // The path holds a folder with another folder inside, so it has to be removed together with
    // its contents before a file can take its place.
    QDir(preferences.File()).removeRecursively();
    // No further edit is made here: OK has to be enabled by itself after the failure, or the retry
    // would need a pointless change first.
    ASSERT_TRUE(window->OKButton()->isEnabled());
    window->OKButton()->click();
    EXPECT_TRUE(window.isNull() || window->Closed());
    // The second OK writes the file although the value in memory was already the edited one.
    EXPECT_FALSE(Stored()->BooleanSetting(QStringLiteral("PlaySounds")));
}
