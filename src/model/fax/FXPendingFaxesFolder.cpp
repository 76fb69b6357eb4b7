#include "FXPendingFaxesFolder.h"

#include "FXOutgoingFax.h"
#include "FXSentFaxesFolder.h"
#include "base/ExceptionExtensions.h"

FXPendingFaxesFolder::FXPendingFaxesFolder(const QString& parent)
    : FXLocalOutgoingFolder(parent, QStringLiteral("Pending Faxes"),
                            QStringLiteral("Pending Faxes Configuration")) {}

void FXPendingFaxesFolder::FileAsSent(const std::shared_ptr<FXOutgoingFax>& fax, FXSentFaxesFolder& sent,
                                      bool keepCopy) {
    try {
        if (IndexOf(fax.get()) >= 0) {
            Remove(fax);
            Save();
        }
        if (keepCopy) {
            sent.Append(fax);
            sent.Save();
        } else {
            // No index names them any more: left, they would lie in the folder for good.
            fax->DeleteFiles();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
