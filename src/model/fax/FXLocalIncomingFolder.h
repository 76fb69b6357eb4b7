#pragma once

#include "FXIndexText.h"
#include "FXLocalFaxFolder.h"

class FXAttachment;
class FXIncomingFax;

// A folder the user made for filed faxes: a directory holding their files and the index
// "User Folder Configuration". Index lines of version "1.1e" (values escaped, FXIndexText) and
// of the older "1.1" carry the sender fields, older "1.0" lines do not; lines of other versions
// are kept as they stand. A line holds an attachment field ("File\t...") per attachment, then
// the fax's own fields as its last field.
class FXLocalIncomingFolder : public FXLocalFaxFolder {
public:
    FXLocalIncomingFolder();

    bool Deletable() const override { return true; }
    std::shared_ptr<FXIncomingFax> Fax(int index) const;

    // The directory in "/" form, a folder ending with "/".
    QString JavaPath() const;
    // Reaches the directory that path names from the root, making every missing folder on the
    // way. The caller confines the path.
    void SetJavaPath(const QString& path);

protected:
    bool Accepts(const FXObject* item) const override;
    std::shared_ptr<FXFax> ParseLine(const QString& line) override;
    QString FormatLine(FXFax& fax) override;

private:
    static QString FormatIncomingFaxFile(FXAttachment& attachment);
    static void ParseIncomingFaxFile(FXIncomingFax& fax, const QString& field, FXIndexText::Form form);
};
