/*
 * Unpacks a browse report into the arguments of FXServerLookupWindow::ServiceBrowse, which does
 * the work.
 */
#include "FXServerLookupBrowser.h"

#include "FXServerLookupWindow.h"

void FXServerLookupBrowser::Event_ServiceBrowse(const platform::ServiceReply& reply) {
    mServerLookupWindow->ServiceBrowse(reply.flags, reply.serviceName, reply.host, reply.port);
}
