#pragma once

#include "FXIndexText.h"

#include <QString>

class FXAttachment;
class FXContact;
class FXOutgoingFax;

// The one-line text form of an outgoing fax: the lines of the pending and sent indexes and the
// content of a composer file. Version "1.0e" carries the account's server address, server name
// and account name, "1.01e" (sent faxes) does not; their values are escaped (FXIndexText). The
// older versions' lines, "0.9", "1.0" and "1.0i" with the account and "1.01" without, are read
// with the older escapes.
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
    static void ParseRecipient(FXOutgoingFax& fax, const QString& record, FXIndexText::Form form);
    static void ParseAttachment(FXOutgoingFax& fax, const QString& record, const QString& version,
                                FXIndexText::Form form);
    static void ParseProperties(FXOutgoingFax& fax, const QString& record, FXIndexText::Form form);
};
