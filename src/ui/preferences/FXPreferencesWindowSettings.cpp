/*
 * Moves settings between an FXPreferences object and the controls, and tracks whether there is
 * anything to save. LoadPreferences fills the controls with mPopulating set; after that each edit
 * goes through Modify, and EnableControls decides whether OK is available. OK writes the controls
 * back, saves and closes, while Cancel closes without writing. Reset only loads default values
 * into the controls and leaves the rest to OK.
 */
#include "FXPreferencesWindow.h"

#include "FXPreferenceChoices.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXCountrySorter.h"
#include "model/addressbook/FXCountryTable.h"
#include "platform/PlatformExceptions.h"
#include "rpc/FXSessionPrompts.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXElidingLabel.h"
#include "ui/chrome/FXPopupMenu.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>

#include <cmath>

namespace {

// Select and Selected are a pair: both need the same list that filled the pop-up, because only the
// row number links a choice to its stored value.
void Select(FXPopupMenu* popup, const QList<FXPreferenceChoices::Row>& rows, const QString& value) {
    popup->SetListIndex(FXPreferenceChoices::RowOf(rows, value));
}

QString Selected(const FXPopupMenu* popup, const QList<FXPreferenceChoices::Row>& rows) {
    return FXPreferenceChoices::ValueOf(rows, popup->ListIndex());
}

// The row whose tag is the stored value, else the first.
void SelectTag(FXPopupMenu* popup, const QString& stored) {
    int row = 0;
    for (int i = 0; i < popup->RowCount(); ++i)
        if (popup->RowTag(i).toString() == stored) {
            row = i;
            // With duplicate tags the first row wins.
            break;
        }
    popup->SetListIndex(row);
}

} // namespace

void FXPreferencesWindow::Setting_Change() {
    Modify();
}

// Filling the controls raises the same signals as the user's edits, hence the early return.
// mModified must be set before EnableControls, which reads it for the OK button. Setting a value
// back by hand does not clear the flag.
void FXPreferencesWindow::Modify() {
    if (mPopulating)
        return;
    mModified = true;
    EnableControls();
}

void FXPreferencesWindow::LoadPreferences(const FXPreferences& preferences) {
    const auto text = [&](const char* key) {
        return preferences.StringSetting(QLatin1String(key));
    };
    const auto flag = [&](const char* key) {
        return preferences.BooleanSetting(QLatin1String(key));
    };
    {
        // Put back at the end of this block, before EnableControls runs below. Handlers still run
        // during the load and still update the sample; only their call to Modify does nothing.
        const QScopedValueRollback populating(mPopulating, true);
        Select(mDefaultPriority, FXPreferenceChoices::Priorities(), text("ComposerDefaultPriority"));
        // The setting is a Boolean: true selects row 1, false row 0, and ApplyPreferences tests
        // for row 1 in return.
        mCoverPageResolution->SetListIndex(flag("ComposerFineCoverPageResolution") ? 1 : 0);
        mPreferencesShowAccountPopup->setChecked(flag("ComposerShowAccountPopup"));
        mPreferencesSaveCopyOfOutgoingFaxes->setChecked(flag("ComposerSaveCopyOfOutgoingFaxes"));
        Select(mDefaultZoom, FXPreferenceChoices::Zooms(), text("ViewerDefaultZoom"));
        mPreferencesViewFaxReceipt->setChecked(flag("ViewFaxReceipt"));
        LoadFonts(text("AnnotationFontName"));
        mAnnotationsFontSize->SetText(
            QString::number(preferences.IntegerSetting(QStringLiteral("AnnotationFontSize"))));
        // Set before the rows are rebuilt, because DatestampFormat falls back on it whenever no
        // row is selected.
        mLoadedDatestampFormat = text("AnnotationDateFormat");
        mAnnotationsDatestampFormat->setPlaceholderText(mLoadedDatestampFormat);
        LoadDatestampFormats();
        // A format missing from the list gives -1: no row is selected, and the placeholder shows
        // the stored format instead.
        mAnnotationsDatestampFormat->SetListIndex(
            mAnnotationsDatestampFormat->findText(mLoadedDatestampFormat));
        // A change of state here runs AnnotationsShowTime_Action, which enables or disables the
        // 24-hour box to match.
        mAnnotationsShowTime->setChecked(flag("AnnotationIncludeTime"));
        mAnnotations24Hour->setChecked(flag("Annotation24Hour"));
        mPreferencesConfirmBeforeDeleting->setChecked(flag("ConfirmBeforeDeleting"));
        mPreferencesPlaySounds->setChecked(flag("PlaySounds"));
        LoadLanguages(text("Language"));
        LoadCountries(text("Country"));
        mPreferencesCheckForUpdate->setChecked(flag("CheckForUpdates"));
        Select(mActivateAction, FXPreferenceChoices::Activations(), text("ActivationAction"));
        mPreferencesLoadSystemAddressBook->setChecked(flag("LoadSystemAddressBook"));
        mPreferencesAddPrefix->setChecked(flag("AddAABPrefix"));
        mPreferencesPrefixToAdd->SetText(text("AABPrefix"));
        mPreferencesAddPrefixLength->SetText(text("AABNumberLengthToPrefix"));
        mPreferencesLoadServerAddressBook->setChecked(flag("LoadServerAddressBook"));
    }
    // Freshly loaded settings equal the stored ones, so OK stays disabled until an edit. The call
    // below is needed because Modify skipped it throughout the load.
    mModified = false;
    EnableControls();
}

void FXPreferencesWindow::LoadFonts(const QString& stored) {
    // Stored first, since selecting a row can raise AnnotationsFontName_Change, which asks
    // FontName for this value when no row is selected.
    mLoadedFontName = stored;
    // A font the system does not list still shows, as the one that stays.
    mAnnotationsFontName->setPlaceholderText(stored);
    mAnnotationsFontName->DeleteAllRows();
    FillFonts();
    mAnnotationsFontName->SetListIndex(mAnnotationsFontName->findText(stored));
}

// Only adds rows; LoadFonts and Refill empty the pop-up beforehand, otherwise each family would be
// listed twice.
void FXPreferencesWindow::FillFonts() {
    // In the order the system lists them.
    for (const QString& family : QFontDatabase::families())
        mAnnotationsFontName->AddRow(family);
}

void FXPreferencesWindow::LoadLanguages(const QString& stored) {
    mLanguage->DeleteAllRows();
    for (const FXLanguage& language : std::as_const(mLanguages))
        mLanguage->AddRow(language.Label(), language.Identifier());
    SelectTag(mLanguage, stored);
}

void FXPreferencesWindow::LoadCountries(const QString& stored) {
    mCountry->DeleteAllRows();
    QList<std::shared_ptr<const FXCountry>> countries;
    // Without a table the list stays empty and the pop-up gets no rows.
    if (const FXCountryTable* table = AppServices::Countries())
        countries = table->Countries();
    // By name in the interface language, whatever the table's own order; the table keeps its.
    FXCountrySorter().IntroSort(countries);
    for (const std::shared_ptr<const FXCountry>& country : std::as_const(countries))
        mCountry->AddRow(country->Name(), country->Identifier());
    SelectTag(mCountry, stored);
}

// Changes the preferences in memory only; OKButton_Action saves them afterwards. A missing
// preferences object throws before the first setting is written.
void FXPreferencesWindow::ApplyPreferences() {
    FXPreferences* preferences = Preferences();
    if (!preferences)
        throw NilObjectException(QStringLiteral("The preferences window has no preferences to apply"));
    const auto set = [&](const char* key, const auto& value) {
        preferences->SetSetting(QLatin1String(key), value);
    };
    set("ComposerDefaultPriority", Selected(mDefaultPriority, FXPreferenceChoices::Priorities()));
    set("ComposerFineCoverPageResolution", mCoverPageResolution->ListIndex() == 1);
    set("ComposerShowAccountPopup", mPreferencesShowAccountPopup->isChecked());
    set("ComposerSaveCopyOfOutgoingFaxes", mPreferencesSaveCopyOfOutgoingFaxes->isChecked());
    set("AnnotationFontName", FontName());
    set("AnnotationFontSize", mAnnotationsFontSize->Text());
    set("AnnotationDateFormat", DatestampFormat());
    set("AnnotationIncludeTime", mAnnotationsShowTime->isChecked());
    set("Annotation24Hour", mAnnotations24Hour->isChecked());
    set("ViewerDefaultZoom", Selected(mDefaultZoom, FXPreferenceChoices::Zooms()));
    set("ViewFaxReceipt", mPreferencesViewFaxReceipt->isChecked());
    set("ConfirmBeforeDeleting", mPreferencesConfirmBeforeDeleting->isChecked());
    set("PlaySounds", mPreferencesPlaySounds->isChecked());
    // Only a new language switches the application's, which localizes this window too; its
    // pop-ups keep their rows selected, so the steps after it read what the user chose.
    if (const QString language = mLanguage->RowTag(mLanguage->ListIndex()).toString();
        language != preferences->StringSetting(QStringLiteral("Language"))) {
        set("Language", language);
        // The callback is optional: without one the language is stored but not switched here. The
        // setting is written first, so it already holds the new language when the callback runs.
        if (mSetLanguage)
            mSetLanguage(language);
    }
    if (const QString country = mCountry->RowTag(mCountry->ListIndex()).toString();
        country != preferences->StringSetting(QStringLiteral("Country")))
        set("Country", country);
    set("CheckForUpdates", mPreferencesCheckForUpdate->isChecked());
    set("ActivationAction", Selected(mActivateAction, FXPreferenceChoices::Activations()));
    set("LoadSystemAddressBook", mPreferencesLoadSystemAddressBook->isChecked());
    set("AddAABPrefix", mPreferencesAddPrefix->isChecked());
    set("AABPrefix", mPreferencesPrefixToAdd->Text());
    set("AABNumberLengthToPrefix", mPreferencesAddPrefixLength->Text());
    set("LoadServerAddressBook", mPreferencesLoadServerAddressBook->isChecked());
    // Cleared before the save is tried, so SaveFailed has to set it again.
    mModified = false;
}

// Serves both the sample and the stored setting, so the two cannot differ.
QString FXPreferencesWindow::FontName() const {
    // The font stored stays when the system does not list it (the default one among them).
    return mAnnotationsFontName->ListIndex() >= 0 ? mAnnotationsFontName->currentText() : mLoadedFontName;
}

// Runs after every edit and load. The size decides first: a valid one allows OK if something was
// modified, an invalid one shows the warning and blocks OK in any case.
void FXPreferencesWindow::EnableControls() {
    bool numeric = false;
    const double size = mAnnotationsFontSize->Text().toDouble(&numeric);
    // A copy of the current font, so only the size changes and the family and italics remain.
    QFont sample = mPreferencesAnnotationsDatestampFormatExample->font();
    // The stamp takes its size in pixels, one a point: the sample shows it at that size.
    const auto stampSize = [&](double pixels) {
        // Points are 1/72 inch. At 96 dots per inch a size of 12 becomes 12 * 72 / 96 = 9 points,
        // which is drawn 12 pixels high.
        sample.setPointSizeF(pixels * 72.0 / mPreferencesAnnotationsDatestampFormatExample->logicalDpiY());
    };
    // A size that no font can take counts as none: it is not stored, and the sample is drawn
    // at the default size meanwhile.
    if (numeric && size > 0 && std::isfinite(size)) {
        mCnvAnnotationFontSizeWarning->hide();
        mOKButton->setEnabled(mModified);
        const bool prefix = mPreferencesLoadSystemAddressBook->isChecked();
        // The list's type is spelled out because the members point to different widget classes,
        // from which a plain braced list cannot deduce one type.
        for (QWidget* control :
             std::initializer_list<QWidget*>{mPreferencesAddPrefix, mPreferencesPrefixToAdd,
                                             mPreferencesAddPrefixLengthLabel, mPreferencesAddPrefixLength})
            control->setEnabled(prefix);
        stampSize(size);
    } else {
        // Text, an empty field, 0, negative numbers and "inf" end up here; "inf" does convert, and
        // only the isfinite test turns it away.
        mCnvAnnotationFontSizeWarning->show();
        mOKButton->setEnabled(false);
        stampSize(12);
    }
    mPreferencesAnnotationsDatestampFormatExample->setFont(sample);
}

// Applying stands outside the try, so its exception for missing preferences is not reported as a
// failed save. It also ensures that Preferences() is not null when Save is called.
void FXPreferencesWindow::OKButton_Action() {
    ApplyPreferences();
    try {
        Preferences()->Save();
    } catch (...) {
        SaveFailed(std::current_exception());
        // The window stays open with the user's choices still in the controls.
        return;
    }
    CloseAccepted();
}

// Rethrows the stored exception to find its type: a std::exception supplies the reason, anything
// else leaves it empty.
void FXPreferencesWindow::SaveFailed(const std::exception_ptr& failure) {
    AppServices::Log(QStringLiteral("The preferences could not be saved"),
                     ExceptionExtensions::ForLog(failure));
    QString reason;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        reason = QString::fromUtf8(error.what());
    } catch (...) {
        // Logged above; the caution then names no reason.
    }
    // The settings in use are the new ones, the file holds the old: OK may try again.
    mModified = true;
    EnableControls();
    ShowCaution(AppServices::LocalizedString(QStringLiteral("PreferencesSaveFailed")),
                AppServices::LocalizedString(QStringLiteral("PreferencesSaveFailedMessage"), {reason}));
}

// Edits live in the controls until OK, so there is nothing to undo.
void FXPreferencesWindow::CancelButton_Action() {
    Close();
}

void FXPreferencesWindow::PreferencesReset_Action() {
    FXQuestion question;
    question.message = AppServices::LocalizedString(QStringLiteral("PreferencesDoYouReallyWantToReset"));
    question.explanation =
        AppServices::LocalizedString(QStringLiteral("PreferencesDoYouReallyWantToResetMessage"));
    question.actionButton = AppServices::LocalizedString(QStringLiteral("PreferencesReset"));
    question.cancelButton = AppServices::LocalizedString(QStringLiteral("CancelButton"));
    // The answer may come after the window is gone. The QPointer turns null when the window is
    // destroyed, and Closed covers one that still exists but was closed.
    FXSessionPrompts::AskWithin(question, this, [window = QPointer(this)](FXQuestion::Answer answer) {
        if (answer != FXQuestion::Answer::Action || !window || window->Closed())
            return;
        // The defaults only: nothing reaches the application's preferences before OK.
        const FXPreferences defaults;
        window->LoadPreferences(defaults);
        // LoadPreferences ends with nothing modified and OK disabled. Without these two lines the
        // defaults would show but could not be confirmed.
        window->mModified = true;
        window->EnableControls();
    });
}
