#pragma once

#include <QHash>
#include <QString>

#include <functional>

// The menu commands that one window, control or the application answers, bound by the menu
// item's name. A handler answers true when it handled the command; false lets the next
// handler in reach act.
class FXMenuHandlers {
public:
    using Handler = std::function<bool()>;

    void Bind(const QString& name, Handler handler) { mHandlers.insert(name, std::move(handler)); }
    void Unbind(const QString& name) { mHandlers.remove(name); }
    bool Has(const QString& name) const { return mHandlers.contains(name); }
    // False when nothing is bound to the name.
    bool Run(const QString& name) const;

private:
    QHash<QString, Handler> mHandlers;
};

// Whatever holds menu handlers: the focused control, a window, the application. Before a menu
// shows or a shortcut fires, Event_EnableMenuItems of each one in reach runs.
class FXMenuTarget {
public:
    virtual FXMenuHandlers& MenuHandlers() = 0;
    virtual void Event_EnableMenuItems() {}

protected:
    ~FXMenuTarget() = default;
};
