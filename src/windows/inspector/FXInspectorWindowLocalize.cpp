/*
 * Puts localized captions on the panels' tabs and picks the help page for the tab in view. Both
 * tables are indexed by panel number, then by tab position, so their rows must follow the order of
 * the panels in mControls. A null entry means that the panel has no such tab text or page.
 */
#include "FXInspectorWindow.h"

#include "FXInspectorPane.h"
#include "base/AppServices.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

QString Text(const char* key) {
    return AppServices::LocalizedString(QLatin1String(key));
}

// The captions of each panel's tabs, by panel.
const char* const kTabKeys[][4] = {
    {"InspectorAccountTab", "InspectorAccountOptionsTab", "InspectorAccountEmailTab",
     "InspectorAccountNotificationTab"},
    {"InspectorOutgoingFaxTab", "InspectorOutgoingFaxOptionsTab", nullptr, nullptr},
    {"InspectorContactTab", "InspectorContactAddressTab", "InspectorContactOtherTab", nullptr},
    {"InspectorGroupTab", nullptr, nullptr, nullptr},
    {"InspectorFolderTab", nullptr, nullptr, nullptr},
    {"InspectorIncomingFaxTab", nullptr, nullptr, nullptr},
};

// The help page of each panel's tabs, by panel.
const char* const kHelpKeys[][4] = {
    {"HelpInspectorAccountPath", "HelpInspectorAccountOptionsPath", "HelpInspectorAccountEmailPath",
     "HelpInspectorAccountNotificationPath"},
    {"HelpInspectorOutgoingFaxPath", "HelpInspectorOutgoingFaxOptionsPath", nullptr, nullptr},
    {"HelpInspectorContactPath", "HelpInspectorContactAddressPath", "HelpInspectorContactOtherPath", nullptr},
    {"HelpInspectorGroupPath", nullptr, nullptr, nullptr},
    {"HelpInspectorUserFolderPath", nullptr, nullptr, nullptr},
    {"HelpInspectorIncomingFaxPath", nullptr, nullptr, nullptr},
};

} // namespace

void FXInspectorWindow::Localize() {
    FXWindow::Localize();
    // Held until the method returns, so the texts set here and by the panes do not count as edits.
    const auto populating = mApply.Populate();
    SetTitle(mTarget);
    for (int panel = 0; panel < mControls.Panels().size(); ++panel) {
        QTabWidget* tabs = mControls.Panel(panel);
        // A null ends a short row, as after tab 0 of the group panel; the bound of 4 keeps the
        // index inside the row.
        for (int tab = 0; tab < tabs->count() && tab < 4 && kTabKeys[panel][tab]; ++tab)
            tabs->setTabText(tab, Text(kTabKeys[panel][tab]));
    }
    for (FXInspectorPane* pane : std::as_const(mPanes))
        pane->Localize();
}

void FXInspectorWindow::SetContextualHelp() {
    const FXInspectorPane* shown = mApply.Shown();
    QString path;
    if (shown) {
        const int tab = mControls.Panel(shown->Panel())->currentIndex();
        // currentIndex is -1 when a panel has no tabs; the path then stays empty, as with no pane
        // shown, and the help button is disabled.
        if (tab >= 0 && tab < 4 && kHelpKeys[shown->Panel()][tab])
            path = Text(kHelpKeys[shown->Panel()][tab]);
    }
    SetContextualHelpPath(path);
    mHelpButton->setEnabled(!path.isEmpty());
}

void FXInspectorWindow::SymbolHelpButton_Action() {
    ShowContextualHelp();
}
