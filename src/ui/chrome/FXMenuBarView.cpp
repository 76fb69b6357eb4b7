/*
 * Builds one window's menu bar from the shared model and keeps the two in step. Rebuild walks the
 * model's tree through AddEntries and AddEntry, makes an action for each entry and records the
 * pair in mActions. Follow then watches the entry: new captions and states go straight to the
 * existing action, while a new structure queues a full rebuild. In the other direction, a
 * triggered action passes its entry and this window to the model's Dispatch.
 */
#include "FXMenuBarView.h"

#include "FXMenuBar.h"
#include "FXMenuMnemonics.h"
#include "base/FXErrorBoundary.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

QKeySequence KeyFor(const QString& shortcut) {
    if (shortcut.isEmpty())
        return {};
    // The Command key of the menu table is the Control key here.
    QString portable = shortcut;
    portable.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    // The portable format reads the same in every language; "Cmd+Shift+A" arrives here as
    // "Ctrl+Shift+A".
    return QKeySequence::fromString(portable, QKeySequence::PortableText);
}

QAction::MenuRole RoleFor(FXMenuItem::Role role) {
    switch (role) {
    case FXMenuItem::Role::ApplicationItem:
        return QAction::ApplicationSpecificRole;
    case FXMenuItem::Role::PreferencesItem:
        return QAction::PreferencesRole;
    case FXMenuItem::Role::QuitItem:
        return QAction::QuitRole;
    case FXMenuItem::Role::Plain:
        break;
    }
    // Without an explicit NoRole, Qt would guess a role from the entry's text on systems with an
    // application menu.
    return QAction::NoRole;
}

} // namespace

FXMenuBarView::FXMenuBarView(FXMenuBar* model, QMainWindow* window)
    : QObject(window), mModel(model), mWindow(window), mBar(new QMenuBar(window)) {
    mBar->setNativeMenuBar(false);
    Rebuild();
}

FXMenuBarView::~FXMenuBarView() {
    // Cut here while mActions still exists; QObject's destructor would drop the connections only
    // after the members are gone.
    for (const QMetaObject::Connection& connection : mConnections)
        disconnect(connection);
}

QAction* FXMenuBarView::Action(const QString& name) const {
    for (auto it = mActions.constBegin(); it != mActions.constEnd(); ++it)
        if (it.key()->Name() == name)
            return it.value();
    return nullptr;
}

// The whole sequence must match. An entry without a shortcut holds an empty sequence, which equals
// only an empty key.
bool FXMenuBarView::HasEnabledShortcut(const QKeySequence& key) const {
    for (const QAction* action : mActions) {
        if (action->isEnabled() && action->shortcut() == key)
            return true;
    }
    return false;
}

void FXMenuBarView::Rebuild() {
    // The old connections go first, or each rebuild would leave every entry followed once more.
    for (const QMetaObject::Connection& connection : mConnections)
        disconnect(connection);
    mConnections.clear();
    mActions.clear();
    mBar->clear();
    // Queued, so the rebuild runs from the event loop and not inside the Append or Remove that
    // raised the signal.
    mConnections.append(
        connect(mModel, &FXMenuItem::Restructured, this, &FXMenuBarView::Rebuild, Qt::QueuedConnection));
    for (int i = 0; i < mModel->Count(); ++i) {
        FXMenuItem* top = mModel->Item(i);
        QMenu* menu = mBar->addMenu(QString());
        mActions.insert(top, menu->menuAction());
        Apply(menu->menuAction(), top);
        Follow(top);
        AddEntries(menu, top);
    }
}

void FXMenuBarView::AddEntries(QMenu* menu, FXMenuItem* parent) {
    connect(menu, &QMenu::aboutToShow, this,
            [this] { FXErrorBoundary::Guard([this] { mModel->UpdateMenus(mWindow); }); });
    for (int i = 0; i < parent->Count(); ++i)
        AddEntry(menu, parent->Item(i));
}

QAction* FXMenuBarView::AddEntry(QMenu* menu, FXMenuItem* item) {
    QAction* action;
    if (item->IsMenu()) {
        QMenu* submenu = menu->addMenu(QString());
        action = submenu->menuAction();
        // The recursion gives each nested menu its own aboutToShow handler, so states are also
        // refreshed when a submenu opens.
        AddEntries(submenu, item);
    } else {
        action = menu->addAction(QString());
        action->setMenuRole(RoleFor(item->MenuRole()));
        // A menu command is an entry of its window: it passes the windows' error boundary.
        connect(action, &QAction::triggered, this,
                [this, item] { FXErrorBoundary::Guard([&] { mModel->Dispatch(item, mWindow); }); });
    }
    mActions.insert(item, action);
    Apply(action, item);
    Follow(item);
    return action;
}

void FXMenuBarView::Follow(FXMenuItem* item) {
    mConnections.append(connect(item, &FXMenuItem::Changed, this, [this, item] {
        QAction* action = mActions.value(item);
        if (!action)
            return;
        // A caption changed to or from "-" turns the entry into a separator or back, which takes a
        // rebuild. It is queued because Rebuild disconnects the very connection that is running
        // here.
        if (action->isSeparator() != item->IsSeparator())
            QMetaObject::invokeMethod(this, &FXMenuBarView::Rebuild, Qt::QueuedConnection);
        else
            Apply(action, item);
    }));
    if (item->IsMenu())
        mConnections.append(
            connect(item, &FXMenuItem::Restructured, this, &FXMenuBarView::Rebuild, Qt::QueuedConnection));
}

void FXMenuBarView::Apply(QAction* action, const FXMenuItem* item) {
    action->setSeparator(item->IsSeparator());
    // The style draws a separator's text as a section title: the "-" of the table is no text.
    action->setText(item->IsSeparator() ? QString() : FXMenuMnemonics::Text(item));
    action->setShortcut(KeyFor(item->Shortcut()));
    // Checkable only while checked, so an unchecked entry shows no empty box. This comes before
    // setChecked because only a checkable action can be checked.
    action->setCheckable(item->Checked());
    action->setChecked(item->Checked());
    action->setVisible(item->Visible());
    // Menus stay openable; their entries carry the state.
    action->setEnabled(item->IsMenu() || item->Enabled());
}
