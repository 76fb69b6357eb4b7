/*
 * Builds the composer's frame: its size limits, its controls and its toolbar, and keeps the tab
 * pages as large as the tab widget. CreateControls fills mWidgets, which calls back into
 * CreateToolbar on the way, and only then touches the tabs and the menu shortcuts. Label and
 * MenuEntry look things up by name for the rest of the class, and they treat a missing name
 * differently.
 */
#include "FXComposerWindow.h"

#include "model/resources/FXPictures.h"
#include "platform/PlatformExceptions.h"
#include "ui/base/ProgressWheel.h"
#include "ui/chrome/FXEditArea.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXPopupButton.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/chrome/FXToolbar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/pageview/FXPicturePane.h"
#include "ui/pageview/FXPicturePaneEditor.h"
#include "ui/pageview/FXPicturePaneScrollBar.h"
#include "ui/splitter/SmartSplitter.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// The first entry of a row is the name by which ToolbarButton finds the button when commands are
// connected and enabled. Renaming one here means renaming it there too.
const FXToolbarRow<FXComposerWindow> kButtons[] = {
    {"ComposerNewRecipient",
     6,
     "New Recipient",
     {NewContactIconS, NewContactIconSD, NewContactIconL, NewContactIconLD}},
    {"ComposerNewGroup", 61, "New Group", {NewGroupIconS, NewGroupIconSD, NewGroupIconL, NewGroupIconLD}},
    {"ComposerEdit", 116, "Edit", {EditIconS, EditIconSD, EditIconL, EditIconLD}},
    {"ComposerDelete", 171, "Delete", {DeleteIconS, DeleteIconSD, DeleteIconL, DeleteIconLD}},
    {"ComposerAddAttachment",
     227,
     "Add Attachment",
     {AddAttachmentIconS, AddAttachmentIconSD, AddAttachmentIconL, AddAttachmentIconLD}},
    {"ComposerDeleteAttachment",
     281,
     "Delete Attachment",
     {DeleteAttachmentIconS, DeleteAttachmentIconSD, DeleteAttachmentIconL, DeleteAttachmentIconLD}},
    {"ComposerSend", 336, "Send", {SendIconS, SendIconSD, SendIconL, SendIconLD}},
    {"ComposerAnnotate", 391, "Annotate", {AnnotateIconS, AnnotateIconSD, AnnotateIconL, AnnotateIconLD}},
    {"HelpButton", 446, "Help", {HelpIconS, HelpIconSD, HelpIconL, HelpIconLD}},
};

const int kBandBelowToolbar = 25;

} // namespace

void FXComposerWindow::Layout() {
    SetMenuBar(FXMenuBar::Instance());
    SetContentSize(762, 525);
    // The minimum covers the content plus the menu bar, when the window holds one. With a bar 22
    // high the least height is 547, which still leaves 525 for the content.
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMinimumSize(762, 525 + bar);
    setMaximumSize(32000, 32000);
}

void FXComposerWindow::CreateControls() {
    mWidgets.Create(*this, [this] { CreateToolbar(); });
    // The tab widget exists only once Create has returned, so the filter cannot be installed
    // sooner.
    mWidgets.ComposerTabs->installEventFilter(this);
    // The tabs and the preview's strip stand right below the toolbar; the band that their
    // places leave there goes to the tabs and the preview.
    ToolbarHeightChanged(-kBandBelowToolbar);
    // Send and the other commands answer their keys wherever the caret is.
    FXMenuBar::GiveShortcutsToMenu(this);
}

void FXComposerWindow::CreateToolbar() {
    mWidgets.ComposerToolbar =
        AddToolbar(QStringLiteral("ComposerToolbar"), QRect(0, 0, 762, 60), QSize(50, 50), kButtons);
    // The window's toolbar before the first localization, which texts its menu.
    SetToolbar(mWidgets.ComposerToolbar);
}

QLabel* FXComposerWindow::Label(const QString& name) const {
    auto* label = findChild<QLabel*>(name);
    // A missing label is an error in the window's setup, so this throws and callers may use the
    // result without checking it.
    if (!label)
        throw NilObjectException(QStringLiteral("The composer has no label %1").arg(name));
    return label;
}

FXMenuItem* FXComposerWindow::MenuEntry(const QString& name) const {
    // Null when there is no menu bar, and possibly when it has no such entry, so callers test the
    // result, as SetToolbarVisible does.
    return MenuBar() ? MenuBar()->Find(name) : nullptr;
}

bool FXComposerWindow::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends the resize event after the widget has taken its new size, so size() is already the
    // new one here. The event is passed on below, and the tab widget still lays itself out.
    if (watched == mWidgets.ComposerTabs && event->type() == QEvent::Resize)
        for (QWidget* page : mWidgets.Pages)
            Controls().InnerResized(page, mWidgets.ComposerTabs->size());
    return FXWindow::eventFilter(watched, event);
}
