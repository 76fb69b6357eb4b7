#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The words of the few failures of this library that the user reads, from the program's text
// table: the program's services hand in their lookup when they are installed. Without one, or
// for a key the table lacks, a text is its key followed by its arguments. Used by any thread.
class ShownTexts {
public:
    using Lookup = QString (*)(const QString& key, const QStringList& arguments);

    static void Install(Lookup lookup);
    static QString Text(const QString& key, const QStringList& arguments = {});
};

} // namespace platform
