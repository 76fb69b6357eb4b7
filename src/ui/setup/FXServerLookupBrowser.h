#pragma once

#include "platform/ServiceBrowser.h"

class FXServerLookupWindow;

// The server lookup window's browse: hands every report of a found or lost service to the
// window that made it. The window owns it, so it never outlives the window.
class FXServerLookupBrowser : public platform::ServiceBrowser {
public:
    explicit FXServerLookupBrowser(FXServerLookupWindow* window) : mServerLookupWindow(window) {}

protected:
    void Event_ServiceBrowse(const platform::ServiceReply& reply) override;

private:
    FXServerLookupWindow* mServerLookupWindow;
};
