/*
 * Puts the captions, the fixed pop-up rows and the help path into the interface language. Rows are
 * rebuilt under mPopulating, so a language switch does not count as a change by the user. Changing
 * tabs selects the help path that the help button's action relies on.
 */
#include "FXPreferencesWindow.h"

#include "FXPreferenceChoices.h"
#include "base/AppServices.h"
#include "ui/chrome/FXPopupMenu.h"

#include <QScopedValueRollback>
#include <QTabWidget>

#include <functional>

namespace {

// A row without a key becomes a separator, which takes up an index too. Pop-up indexes thus stay
// equal to positions in the list, as Selected expects.
void FillChoices(FXPopupMenu* popup, const QList<FXPreferenceChoices::Row>& rows) {
    for (const FXPreferenceChoices::Row& row : rows) {
        if (row.key)
            popup->AddRow(AppServices::LocalizedString(QLatin1String(row.key)));
        else
            popup->insertSeparator(popup->count());
    }
}

// The index must be read before the rows go, since deleting them loses the selection.
void Refill(FXPopupMenu* popup, const std::function<void()>& fill) {
    const int selected = popup->ListIndex();
    popup->DeleteAllRows();
    fill();
    popup->SetListIndex(selected);
}

} // namespace

void FXPreferencesWindow::Localize() {
    FXSheet::Localize();
    // In the order of the page indexes.
    const char* tabs[] = {"PreferencesFaxTab", "PreferencesFeedbackTab", "PreferencesAdvancedTab"};
    for (int tab = 0; tab < 3; ++tab)
        mPreferencesTabs->setTabText(tab, AppServices::LocalizedString(QLatin1String(tabs[tab])));

    // The rows are the program's: each pop-up keeps the row it had selected.
    const QScopedValueRollback populating(mPopulating, true);
    Refill(mDefaultPriority, [this] { FillChoices(mDefaultPriority, FXPreferenceChoices::Priorities()); });
    Refill(mCoverPageResolution,
           [this] { FillChoices(mCoverPageResolution, FXPreferenceChoices::CoverPageResolutions()); });
    Refill(mAnnotationsFontName, [this] { FillFonts(); });
    Refill(mAnnotationsDatestampFormat, [this] { LoadDatestampFormats(); });
    Refill(mDefaultZoom, [this] { FillChoices(mDefaultZoom, FXPreferenceChoices::Zooms()); });
    Refill(mActivateAction, [this] { FillChoices(mActivateAction, FXPreferenceChoices::Activations()); });
    // The sample, which the captions replaced, shows the stamp again.
    ConstructDatestampSample();
}

void FXPreferencesWindow::SetContextualHelp() {
    const char* paths[] = {"HelpPreferencesFaxPath", "HelpPreferencesFeedbackPath",
                           "HelpPreferencesAdvancedPath"};
    const int tab = mPreferencesTabs->currentIndex();
    // The current index is -1 when there is no tab.
    if (tab >= 0 && tab < 3)
        SetContextualHelpPath(AppServices::LocalizedString(QLatin1String(paths[tab])));
}

void FXPreferencesWindow::PreferencesTabs_Change() {
    SetContextualHelp();
    FitTab();
}

void FXPreferencesWindow::SymbolHelpButton_Action() {
    ShowContextualHelp();
}
