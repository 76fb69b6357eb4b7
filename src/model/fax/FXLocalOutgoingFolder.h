#pragma once

#include "FXLocalFaxFolder.h"

class FXOutgoingFax;

// A folder of outgoing faxes on disk with its index of outgoing fax lines: the pending and
// the sent folder.
class FXLocalOutgoingFolder : public FXLocalFaxFolder {
public:
    std::shared_ptr<FXOutgoingFax> Fax(int index) const;

protected:
    // The folder "folderName" in parent, made when missing, with its index "filename".
    FXLocalOutgoingFolder(const QString& parent, const QString& folderName, const QString& filename);

    bool Accepts(const FXObject* item) const override;
    std::shared_ptr<FXFax> ParseLine(const QString& line) override;
    QString FormatLine(FXFax& fax) override;
};
