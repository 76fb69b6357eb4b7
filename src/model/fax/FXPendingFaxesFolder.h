#pragma once

#include "FXLocalOutgoingFolder.h"

class FXSentFaxesFolder;

// The faxes composed and saved but not yet sent, in "Pending Faxes" of the user data folder.
class FXPendingFaxesFolder : public FXLocalOutgoingFolder {
public:
    // parent is the application's user data folder.
    explicit FXPendingFaxesFolder(const QString& parent);

    // After the server took the fax: takes it out of this folder and saves this index before
    // the fax is listed as sent (and the sent index saved), so that no crash or failed save can
    // leave it offered for sending again. Without keepCopy the fax leaves this folder and its
    // files (attachments, annotations, cover page) are deleted. A failed save of this index
    // raises before anything reaches the sent folder or is deleted.
    void FileAsSent(const std::shared_ptr<FXOutgoingFax>& fax, FXSentFaxesFolder& sent, bool keepCopy);
};
