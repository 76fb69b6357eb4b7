/*
 * Handles what surrounds the composer's form: its title and texts, the help that goes with the tab
 * in front, the toolbar's look, and the stored window size and splitter position. OpenChrome
 * connects the handlers first and then restores the stored values. From then on Resized and
 * VerticalSplit_Moved write them back as the user changes them. mInitialSizeSet separates the two
 * phases, and mLastLeft and mLastTop are the base from which MovePaletteWithWindow measures a
 * move.
 */
#include "FXComposerWindow.h"

#include "FXComposerAttachmentsController.h"
#include "base/AppServices.h"
#include "model/FXPreferences.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/splitter/SmartSplitter.h"

#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QTabWidget>

namespace {

const QString kBounds = QStringLiteral("ComposerBounds");
const QString kSplitPosition = QStringLiteral("ComposerVerticalSplitPosition");

QString Text(const char* key) {
    return AppServices::LocalizedString(QLatin1String(key));
}

const char* const kTabKeys[] = {"ComposerRecipientsTab", "ComposerCoverPageTab", "ComposerOptionsTab"};

// Both members are keys for localized strings, so the help path can differ by language just as the
// text does.
struct TabHelp {
    const char* text;
    const char* path;
};
// Indexed by tab number like kTabKeys: the two tables must keep the same order as the tabs, and
// their length is what the limits 3 and 2 below stand for.
const TabHelp kTabHelp[] = {{"HelpComposerRecipients", "HelpComposerRecipientsPath"},
                            {"HelpComposerCoverPage", "HelpComposerCoverPagePath"},
                            {"HelpComposerOptions", "HelpComposerOptionsPath"}};

} // namespace

void FXComposerWindow::Localize() {
    FXWindow::Localize();
    const QString subject = mWidgets.SubjectField->text();
    // Qt replaces the [*] with its modified mark while the window is flagged as modified and hides
    // it otherwise. SubjectField_TextChange builds the same title, so the two must change
    // together.
    setWindowTitle((subject.isEmpty() ? Text("NoSubject") : subject) + QStringLiteral("[*]"));
    for (int tab = 0; tab < 3; ++tab)
        mWidgets.ComposerTabs->setTabText(tab, Text(kTabKeys[tab]));
    mLists->Localize();
    mForm->Localize();
    mAttachments->Localize();
    LayoutToolbar();
}

void FXComposerWindow::SetContextualHelp() {
    // QTabWidget answers -1 when it has no current tab; the help shown before then stays.
    const int tab = mWidgets.ComposerTabs->currentIndex();
    if (tab < 0 || tab > 2)
        return;
    SetContextualHelpText(Text(kTabHelp[tab].text));
    SetContextualHelpPath(Text(kTabHelp[tab].path));
}

void FXComposerWindow::ComposerTabs_Change() {
    SetContextualHelp();
}

void FXComposerWindow::HelpButton_Action() {
    ShowContextualHelp();
}

void FXComposerWindow::SetToolbarMode(int mode) {
    FXWindow::SetToolbarMode(mode);
    StoreToolbarMode(QStringLiteral("Composer"), mode);
}

void FXComposerWindow::SetToolbarSmallSize(bool value) {
    FXWindow::SetToolbarSmallSize(value);
    StoreToolbarFlag(QStringLiteral("Composer"), "ToolbarSmallSize", value);
}

void FXComposerWindow::SetToolbarVisible(bool value) {
    FXWindow::SetToolbarVisible(value);
    // Read back from the window instead of trusting the argument, so the menu's check mark and the
    // stored flag follow the state that really came about.
    const bool visible = ToolbarVisible();
    if (FXMenuItem* item = MenuEntry(QStringLiteral("MenuViewToolbar")))
        item->SetChecked(visible);
    mWidgets.ViewPane->Resized();
    StoreToolbarFlag(QStringLiteral("Composer"), "ToolbarVisible", visible);
}

bool FXComposerWindow::_MenuViewToolbar_Action() {
    SetToolbarVisible(!ToolbarVisible());
    return true;
}

void FXComposerWindow::OpenChrome() {
    ConnectEntry(mWidgets.ComposerTabs, &QTabWidget::currentChanged, &FXComposerWindow::ComposerTabs_Change);
    ConnectEntry(ToolbarButton(QStringLiteral("HelpButton")), &FXToolbarButton::Action,
                 &FXComposerWindow::HelpButton_Action);
    ConnectEntry(mWidgets.VerticalSplit, &SmartSplitter::Moved, &FXComposerWindow::VerticalSplit_Moved);
    SetContextualHelp();

    if (FXMenuItem* item = MenuEntry(QStringLiteral("MenuViewToolbar")))
        item->SetChecked(true);
    // The setters write back the stored values, so an unknown mode text stays unknown.
    ApplyToolbarPreferences(QStringLiteral("Composer"));
    LoadPreferredSize(kBounds);
    // Only the opening's size restores the splitter; every later one keeps where the user left it.
    if (Preferences())
        mWidgets.VerticalSplit->setPosition(Preferences()->IntegerSetting(kSplitPosition));
    // Set only after the splitter has its stored position. Earlier, a resize caused by
    // LoadPreferredSize would let Resized overwrite that position before it was read.
    mInitialSizeSet = true;
    mLastLeft = geometry().left();
    mLastTop = geometry().top();
}

void FXComposerWindow::Resized() {
    mWidgets.VerticalSplit->behave();
    mWidgets.ViewPane->Resized();
    // The sizes the window passes through while it is made are not the user's.
    if (!mInitialSizeSet)
        return;
    SavePreferredSize(kBounds);
    // A window without width or height gives the splitter no meaningful place, so the last stored
    // position is kept.
    if (width() != 0 && height() != 0 && Preferences())
        Preferences()->SetSetting(kSplitPosition, mWidgets.VerticalSplit->position());
}

void FXComposerWindow::VerticalSplit_Moved() {
    mWidgets.ViewPane->Resized();
    if (Preferences())
        Preferences()->SetSetting(kSplitPosition, mWidgets.VerticalSplit->position());
}

void FXComposerWindow::moveEvent(QMoveEvent* event) {
    FXWindow::moveEvent(event);
    // The palette floats beside the window and goes where the window goes.
    MovePaletteWithWindow();
}
