#pragma once

class FXComposerWindow;

// The client's windows at its end: the Quit command, which lets the windows that hold the
// user's changes ask first, and the close event, which closes every window and asks nobody.
class FXQuitWindows {
public:
    // The windows close for good, the composers first, then the inspector, and the event loop
    // ends; a window that stays open (its user said no) keeps the client going as before.
    // quitting is the application's state, set while the windows close and cleared again when
    // one stays open.
    static void Quit(bool& quitting);
    // Every window closes; a composer's changes go to the pending faxes first, when it has an
    // account to send them with. A window that fails to close does not keep the others open.
    static void CloseAll();

private:
    static void KeepComposedFax(FXComposerWindow& composer);
};
