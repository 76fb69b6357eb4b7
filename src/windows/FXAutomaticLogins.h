#pragma once

class FXSessionContext;
class FXWindow;

// The start-up's automatic logins of the session's accounts on a worker of the window, which
// shows their dialogs and progress; closing the window ends them.
void StartAutomaticLogins(FXWindow& window, const FXSessionContext& session);
