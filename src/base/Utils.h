#pragma once

#include <QString>

// File titles, existence, and the legacy path form in which the client's own files store
// locations: "/" and one element per step from the root, a folder ending with "/".
class Utils {
public:
    static QString FileTitle(const QString& name);
    // The path itself when it names an existing item; empty otherwise.
    static QString FixPath(const QString& item);
    static QString FormatJavaFilepath(const QString& item);
    // The existing item that a legacy path names; empty when the path is empty or any step
    // does not exist.
    static QString ParseJavaFilepath(const QString& path);
};
