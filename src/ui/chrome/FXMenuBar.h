#pragma once

#include "FXMenuItem.h"

#include <QHash>
#include <QPointer>
#include <QSet>

class FXMenuBarView;
class FXMenuTarget;
class QMainWindow;
class QMenuBar;
class QWidget;

// The client's one menu model. Each window that has a menu bar shows it in a QMenuBar of its
// own, with the same entries and shortcuts. A choice runs the first handler in reach that
// takes it: the focused control's and its holders', the window's, then the application's.
// Before a menu opens and before a shortcut fires, the enabling runs: entries marked
// auto-enabled are enabled when a handler for their name is in reach, then the enable
// events of the same targets adjust them.
class FXMenuBar : public FXMenuItem {
    Q_OBJECT

public:
    static FXMenuBar* Instance();

    void MenuFile();
    void MenuEdit();
    void MenuView();
    void MenuActions();
    void MenuTools();
    void MenuWindow();
    void MenuHelp();

    // The application's handlers and enable event; none is needed in tests.
    void SetApplicationTarget(FXMenuTarget* target) { mApplicationTarget = target; }

    // Retitles the top-level menus and localizes their entries in the current language.
    void LocalizeMenus();

    // The entry of that name anywhere in the tree, or none.
    FXMenuItem* Find(const QString& name) const;

    QMenuBar* Install(QMainWindow* window);
    void Uninstall(QMainWindow* window);
    bool IsInstalled(const QWidget* window) const;

    void UpdateMenus(QWidget* window);
    // The enabled entries' shortcuts of the window reach the menu from the widget and the
    // widgets in it before their own key bindings (Ctrl+E, the line's end in a text field, is
    // Send); the text editing keys stay with the fields.
    static void GiveShortcutsToMenu(QWidget* widget);
    // Runs the handler that takes the entry; false when it is disabled or nothing took it.
    bool Dispatch(FXMenuItem* item, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FXMenuBar();

    QList<FXMenuTarget*> TargetsInReach(QWidget* window) const;
    void AddMenu(const QString& name, const QString& caption, bool autoEnable);
    // Appends an entry to the menu (and submenu) named; the kind decides the class.
    FXMenuItem* AddEntry(const QStringList& path, const QString& name, const QString& caption,
                         const QString& shortcut, bool autoEnable, bool submenu = false,
                         Role role = Role::Plain);

    FXMenuTarget* mApplicationTarget = nullptr;
    QHash<const QWidget*, FXMenuBarView*> mViews;
    QSet<QString> mShortcutsInUse;
};
