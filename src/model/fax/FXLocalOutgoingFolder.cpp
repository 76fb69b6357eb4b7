/*
 * Ties outgoing faxes to the base folder's index handling: the constructor makes the directory,
 * Accepts keeps other kinds of fax out, and the line form itself is left to FXOutgoingFax and
 * FXOutgoingFaxLine.
 */
#include "FXLocalOutgoingFolder.h"

#include "FXFileConfinement.h"
#include "FXOutgoingFax.h"
#include "FXOutgoingFaxLine.h"
#include "base/ExceptionExtensions.h"

FXLocalOutgoingFolder::FXLocalOutgoingFolder(const QString& parent, const QString& folderName,
                                             const QString& filename)
    : FXLocalFaxFolder(QStringLiteral("FXLocalOutgoingFolder"), filename) {
    SetFolder(CreateFolder(parent, folderName));
    // Must follow SetFolder, since Folder() is empty until then.
    FXFileConfinement::AddRoot(Folder());
}

std::shared_ptr<FXOutgoingFax> FXLocalOutgoingFolder::Fax(int index) const {
    try {
        return std::static_pointer_cast<FXOutgoingFax>(FaxAt(index));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXLocalOutgoingFolder::Accepts(const FXObject* item) const {
    return dynamic_cast<const FXOutgoingFax*>(item) != nullptr;
}

std::shared_ptr<FXFax> FXLocalOutgoingFolder::ParseLine(const QString& line) {
    if (!FXOutgoingFaxLine::KnownVersion(line))
        return nullptr;
    auto fax = std::make_shared<FXOutgoingFax>();
    // A line that fails to parse gives null, so ReadIndex keeps its bytes for the next save.
    return fax->Parse(line) ? fax : nullptr;
}

QString FXLocalOutgoingFolder::FormatLine(FXFax& fax) {
    return static_cast<FXOutgoingFax&>(fax).Format();
}
