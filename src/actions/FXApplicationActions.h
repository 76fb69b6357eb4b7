#pragma once

#include <QString>

class FXAction;

// The application's own actions by the name of the menu item that runs them, for the windows'
// toolbar buttons that run the same commands: the windows cannot reach the application object.
// The application registers its actions when it makes them and withdraws them before they go.
class FXApplicationActions {
public:
    // None withdraws the name.
    static void Register(const QString& menuItem, FXAction* action);
    // None when the application has registered no action under the name.
    static FXAction* Find(const QString& menuItem);
    static void Clear();
};
