#pragma once

#include <QString>

// What the server commands take from the application that runs them: the temporary folder
// that receives fetched fax pages and previews. The client's application sets it at start-up.
class FXCommandContext {
public:
    // Empty until set; a retrieval then fails instead of writing somewhere unexpected.
    static QString TempFolder();
    static void SetTempFolder(const QString& folder);
};
