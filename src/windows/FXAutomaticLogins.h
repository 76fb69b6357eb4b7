#pragma once

class FXWindow;

// The start-up's automatic logins on a worker of the window, which shows their dialogs and
// progress; closing the window ends them.
void StartAutomaticLogins(FXWindow& window);
