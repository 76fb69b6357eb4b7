#pragma once

#include <QList>
#include <QObject>
#include <QString>

// One entry of the client's menu model: bound to handlers and localized by its name. The
// model is shared by every window's menu bar, so a change of caption, enabled state or check
// mark shows in all of them.
class FXMenuItem : public QObject {
    Q_OBJECT

public:
    // Where the entry belongs on a system with an application menu.
    enum class Role { Plain, ApplicationItem, PreferencesItem, QuitItem };

    explicit FXMenuItem(const QString& name, QObject* parent = nullptr);

    QString Name() const { return objectName(); }
    QString Caption() const { return mCaption; }
    void SetCaption(const QString& caption);
    bool IsSeparator() const { return mCaption == QStringLiteral("-"); }
    // Stored as written in the menu table ("Cmd+Shift+A"); Cmd is the Control key here.
    QString Shortcut() const { return mShortcut; }
    void SetShortcut(const QString& shortcut);
    bool AutoEnable() const { return mAutoEnable; }
    void SetAutoEnable(bool value) { mAutoEnable = value; }
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool Checked() const { return mChecked; }
    void SetChecked(bool checked);
    bool Visible() const { return mVisible; }
    void SetVisible(bool visible);
    Role MenuRole() const { return mRole; }
    void SetMenuRole(Role role) { mRole = role; }

    virtual bool IsMenu() const { return false; }
    int Count() const { return static_cast<int>(mItems.size()); }
    FXMenuItem* Item(int index) const { return mItems.value(index); }
    FXMenuItem* Child(const QString& name) const;
    void Append(FXMenuItem* item);
    void Remove(int index);

signals:
    void Changed();
    // Entries were added or removed.
    void Restructured();

private:
    QString mCaption;
    QString mShortcut;
    bool mAutoEnable = false;
    bool mEnabled = true;
    bool mChecked = false;
    bool mVisible = true;
    Role mRole = Role::Plain;
    QList<FXMenuItem*> mItems;
};
