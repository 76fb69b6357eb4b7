#include "FXInspectorWindow.h"

#include "FXInspectorAccountPane.h"
#include "FXInspectorContactPane.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

void FXInspectorWindow::Layout() {
    SetName(QStringLiteral("FXInspectorWindow"));
    setWindowTitle(QStringLiteral("Inspector"));
    // A floating window that blocks no other and stays over the windows whose selection it
    // shows: only a title bar with its close box.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    SetHelperWindow(true);
    SetContentSize(1024, 731);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    AddShortcuts();
}

void FXInspectorWindow::AddShortcuts() {
    // The inspector carries no menu bar: the keys of the menu items that concern it work here
    // all the same, closing and hiding it as its close box does.
    const std::pair<const char*, std::function<void()>> items[] = {
        {"MenuClose",
         [this] {
             Hide();
         }},
        {"MenuInspector",
         [this] {
             Hide();
         }},
        {"MenuContextualHelp",
         [this] {
             ShowContextualHelp();
         }},
        {"MenuQuit",
         [this] {
             FXMenuBar::Instance()->Dispatch(FXMenuBar::Instance()->Find(QStringLiteral("MenuQuit")), this);
         }},
    };
    for (const auto& [name, run] : items) {
        const FXMenuItem* item = FXMenuBar::Instance()->Find(QLatin1String(name));
        if (!item || item->Shortcut().isEmpty())
            continue;
        QString keys = item->Shortcut();
        keys.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"));
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, this, [run = run] { Guard(run); });
    }
}

void FXInspectorWindow::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    _CreateControls3();
    _CreateControls4();
    ConnectEditHandlers();
    mControls.SetFocusOrder();
}

void FXInspectorWindow::_CreateControls0() {
    mControls.CreateRows(0, 30);
}

void FXInspectorWindow::_CreateControls1() {
    mControls.CreateRows(30, 60);
}

void FXInspectorWindow::_CreateControls2() {
    mControls.CreateRows(60, 90);
}

void FXInspectorWindow::_CreateControls3() {
    mControls.CreateRows(90, 120);
}

void FXInspectorWindow::_CreateControls4() {
    mControls.CreateRows(120, FXInspectorControls::RowCount());
}

void FXInspectorWindow::ConnectEditHandlers() {
    // The panes' own handlers come after the edits that every entry control counts.
    mNoProperties = Control<QLabel>(QStringLiteral("InspectorNoProperties"));
    mApply.SetButton(Control<QPushButton>(QStringLiteral("InspectorApply")));
    mHelpButton = Control<QToolButton>(QStringLiteral("SymbolHelpButton"));
    ConnectEntry(mApply.Button(), &QPushButton::clicked, &FXInspectorWindow::InspectorApply_Action);
    ConnectEntry(mHelpButton, &QToolButton::clicked, &FXInspectorWindow::SymbolHelpButton_Action);
    void (FXInspectorWindow::*tabHandlers[])() = {
        &FXInspectorWindow::AccountTabs_Change, &FXInspectorWindow::OutgoingFaxTabs_Change,
        &FXInspectorWindow::ContactTabs_Change, &FXInspectorWindow::GroupTabs_Change,
        &FXInspectorWindow::FolderTabs_Change,  &FXInspectorWindow::IncomingFaxTabs_Change,
    };
    for (int panel = 0; panel < mControls.Panels().size(); ++panel)
        ConnectEntry(mControls.Panel(panel), &QTabWidget::currentChanged, tabHandlers[panel]);
    // Every entry control counts an edit, unless the window itself fills it.
    for (QWidget* control : mControls.All())
        mApply.Watch(control);
    mAccountPane->ConnectAccountHandlers();
    mContactPane->ConnectContactHandlers();
}

void FXInspectorWindow::AccountTabs_Change() {
    SetContextualHelp();
}

void FXInspectorWindow::OutgoingFaxTabs_Change() {
    SetContextualHelp();
}

void FXInspectorWindow::ContactTabs_Change() {
    SetContextualHelp();
}

void FXInspectorWindow::GroupTabs_Change() {
    SetContextualHelp();
}

void FXInspectorWindow::FolderTabs_Change() {
    SetContextualHelp();
}

void FXInspectorWindow::IncomingFaxTabs_Change() {
    SetContextualHelp();
}
