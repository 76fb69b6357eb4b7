#pragma once

#include <QString>

// What the server commands take from the application that runs them: the temporary folder
// that receives fetched fax pages and previews, and the local offset from Greenwich time
// that dates on the wire are shifted by. The client's application sets both at start-up.
class FXCommandContext {
public:
    // Empty until set; a retrieval then fails instead of writing somewhere unexpected.
    static QString TempFolder();
    static void SetTempFolder(const QString& folder);

    // Seconds east of Greenwich; taken once from the system unless set.
    static int GMTOffset();
    static void SetGMTOffset(int seconds);
};
