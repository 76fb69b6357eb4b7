#pragma once

#include <QString>

class FXAttachment;
class FXContact;
class FXOutgoingFax;

// The one-line text form of an outgoing fax: the lines of the pending and sent indexes and the
// content of a composer file. Version "1.0" carries the account's server address, server name
// and account name, "1.01" (sent faxes) does not.
//
// Beyond the older lines, a recipient record ends with the recipient's mode key and the
// properties record with the fine-resolution flag; older readers stop before them.
class FXOutgoingFaxLine {
public:
    // The versions the reader knows; lines of any other are kept as they stand by the folders.
    static bool KnownVersion(const QString& line);

    static QString Format(FXOutgoingFax& fax);
    static bool Parse(FXOutgoingFax& fax, const QString& line, const QString& copyFilesTo);

private:
    static QString FormatRecipient(const FXContact& contact, const QString& mode);
    static QString FormatAttachment(FXAttachment& attachment);
    static QString FormatProperties(const FXOutgoingFax& fax);
    static void ParseRecipient(FXOutgoingFax& fax, const QString& record);
    static void ParseAttachment(FXOutgoingFax& fax, const QString& record, const QString& version);
    static void ParseProperties(FXOutgoingFax& fax, const QString& record);
};
