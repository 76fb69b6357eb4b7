#pragma once

#include <QString>

namespace XMLRPC {

// The decimal text of value with "0"s in front up to width characters; longer texts stay whole.
QString ZeroPad(int value, int width);
// The same written at out (room for 12 characters or width, whichever is more); answers the
// character after it.
char* ZeroPad(char* out, int value, int width);

} // namespace XMLRPC
