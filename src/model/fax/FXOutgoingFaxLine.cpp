/*
 * Turns an outgoing fax into one line of TAB-ended fields and reads such a line back. Both
 * directions take the fields in the same order: version, ID, account and sender, subject, comment,
 * a record per recipient, a record per attachment, the properties record, three billing values,
 * cover, line use, phone card info and send mode. The version comes first because it decides
 * whether account fields follow and which escapes the values use. Recipients and attachments carry
 * no count, so Parse finds their end by the tag that opens each record. An order changed on one
 * side alone shifts the later values into wrong fields.
 */
#include "FXOutgoingFaxLine.h"

#include "FXAttachment.h"
#include "FXIndexText.h"
#include "FXOutgoingFax.h"
#include "FXSentFaxesFolder.h"
#include "base/ExceptionExtensions.h"
#include "base/Utils.h"
#include "model/LeadingNumber.h"
#include "model/addressbook/FXContact.h"
#include "platform/RunLock.h"

namespace {

// The order here is the order of the values in a recipient record, for writing and reading alike,
// so a name inserted or moved makes lines already on disk read wrongly. With these 23 names, the
// recipient's mode is the 24th value.
const char* const RecipientFields[] = {"FullName",    "Salutation", "FirstName",   "LastName", "SmartDialing",
                                       "CountryCode", "AreaCode",   "FaxNumber",   "Company",  "Title",
                                       "Category",    "Alternate",  "PhoneNumber", "Email",    "Address1",
                                       "Address2",    "City",       "State",       "Country",  "PostalCode",
                                       "Custom1",     "Custom2",    "Custom3"};

// The double backslash makes each tag end in a backslash and the letter t, not in a TAB, so a
// record stays one field when the line is split at TABs.
const QString ContactTag = QStringLiteral("Contact\\t");
const QString AttachmentTag = QStringLiteral("Attachment\\t");
const QString PropertiesTag = QStringLiteral("FaxProperties\\t");

bool IsVersion(const QString& version, const char* word) {
    return version.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

const char* const EscapedWithAccount = "1.0e";
const char* const EscapedWithoutAccount = "1.01e";

bool CarriesAccount(const QString& version) {
    return IsVersion(version, "0.9") || IsVersion(version, "1.0") || IsVersion(version, "1.0i") ||
           IsVersion(version, EscapedWithAccount);
}

// Only the two versions that Format writes use the escaped form; a version not known here is read
// with the older escapes, just as "1.01" is.
FXIndexText::Form FormOf(const QString& version) {
    return IsVersion(version, EscapedWithAccount) || IsVersion(version, EscapedWithoutAccount)
               ? FXIndexText::Form::Escaped
               : FXIndexText::Form::Older;
}

// An empty value still writes its TAB, which keeps the fields after it in their places.
QString Field(const QString& value) {
    return FXIndexText::Escape(value) + FXIndexText::Tab;
}

QString Sub(const QString& value) {
    return FXIndexText::Escape(value) + FXIndexText::InnerSeparator;
}

} // namespace

bool FXOutgoingFaxLine::KnownVersion(const QString& line) {
    // Without a TAB, indexOf gives -1 and left(-1) the whole line, which is then compared as the
    // version.
    const QString version = line.left(line.indexOf(FXIndexText::Tab));
    return CarriesAccount(version) || IsVersion(version, "1.01") || IsVersion(version, EscapedWithoutAccount);
}

QString FXOutgoingFaxLine::Format(FXOutgoingFax& fax) {
    try {
        // The folder that holds the fax picks the version, not the fax's own values: under a sent
        // folder the account fields are left out, while a fax without a parent or in another
        // folder is written with them.
        const bool sent = dynamic_cast<FXSentFaxesFolder*>(fax.Parent().get()) != nullptr;
        QString line = QLatin1String(sent ? EscapedWithoutAccount : EscapedWithAccount) + FXIndexText::Tab;
        line += fax.ID().Text() + FXIndexText::Tab;
        if (sent) {
            line += Field(fax.Sender());
        } else {
            line += Field(fax.ServerAddress()) + Field(fax.ServerName()) + Field(fax.Sender()) +
                    Field(fax.AccountName());
        }
        line += Field(fax.Subject()) + Field(fax.Comment());
        for (int i = 0; i < fax.RecipientCount(); ++i) {
            if (const std::shared_ptr<FXContact> recipient = fax.Recipient(i))
                line += FormatRecipient(*recipient, fax.RecipientMode(i)) + FXIndexText::Tab;
            platform::Yield();
        }
        for (int i = 0; i < fax.AttachmentCount(); ++i) {
            line += FormatAttachment(*fax.Attachment(i)) + FXIndexText::Tab;
            platform::Yield();
        }
        line += FormatProperties(fax) + FXIndexText::Tab;
        // Three billing fields are written whatever the list holds, since value(i) gives an empty
        // string past its end. A list with one entry becomes that entry and two empty fields, and
        // Parse reads it back as three entries; a fourth entry is not written.
        for (int i = 0; i < 3; ++i)
            line += Field(fax.mBilling.value(i));
        line += Field(fax.Cover()) + QString::number(fax.LineUse()) + FXIndexText::Tab +
                Field(fax.PhoneCardInfo()) + QString::number(fax.SendMode()) + FXIndexText::Tab;
        return line;
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXOutgoingFax.Format"));
    }
}

QString FXOutgoingFaxLine::FormatRecipient(const FXContact& contact, const QString& mode) {
    try {
        QString record = ContactTag;
        for (const char* field : RecipientFields) {
            const QVariant value = contact.Value(QLatin1String(field));
            if (qstrcmp(field, "SmartDialing") == 0)
                record += FXIndexText::Boolean(value.toBool()) + FXIndexText::InnerSeparator;
            else
                record += Sub(value.toString());
        }
        return record + Sub(mode);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXOutgoingFax.FormatRecipient"));
    }
}

QString FXOutgoingFaxLine::FormatAttachment(FXAttachment& attachment) {
    try {
        // An empty path is filled in on the attachment itself, which is why Format takes a fax it
        // may change. A path already there is written as it stands, so a line that was read keeps
        // its path text when it is written again.
        if (attachment.OriginalFilepath().isEmpty() && !attachment.OriginalFile().isEmpty())
            attachment.SetOriginalFilepath(Utils::FormatJavaFilepath(attachment.OriginalFile()));
        if (attachment.RenderedFilepath().isEmpty() && !attachment.RenderedFile().isEmpty())
            attachment.SetRenderedFilepath(Utils::FormatJavaFilepath(attachment.RenderedFile()));
        return AttachmentTag + QString::number(attachment.PageCount()) + FXIndexText::InnerSeparator +
               FXIndexText::Boolean(attachment.DeleteAfterSending()) + FXIndexText::InnerSeparator +
               Sub(attachment.OriginalFilepath()) + Sub(attachment.RenderedFilepath()) +
               Sub(attachment.Name()) + Sub(attachment.Type());
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXOutgoingFax.FormatAttachment"));
    }
}

QString FXOutgoingFaxLine::FormatProperties(const FXOutgoingFax& fax) {
    try {
        const QString separator = FXIndexText::InnerSeparator;
        // The alias is the only free text in this record and the only value that goes through Sub;
        // the others are numbers and flags, which need no escaping.
        return PropertiesTag + FXIndexText::Milliseconds(fax.DateTime()) + separator +
               QString::number(fax.Priority()) + separator + FXIndexText::Boolean(fax.Standard()) +
               separator + QString::number(fax.CoverPage()) + separator +
               FXIndexText::Boolean(fax.Confidential()) + separator + Sub(fax.Alias()) +
               FXIndexText::Boolean(fax.FineResolution()) + separator;
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXOutgoingFax.FormatProperties"));
    }
}

bool FXOutgoingFaxLine::Parse(FXOutgoingFax& fax, const QString& line, const QString& copyFilesTo) {
    try {
        // Tested before the first assignment, so a refused line leaves the fax as it was.
        if (!line.contains(FXIndexText::Tab))
            return false;
        FXIndexText::Reader reader(line);
        const QString version = reader.NextField();
        const FXIndexText::Form form = FormOf(version);
        // An ID that is not one reads as none: the fax stays readable, and names no server item.
        fax.SetID(FXFaxID::Parse(reader.NextField()).value_or(FXFaxID()));
        // Each call uses up one field, so these calls must stay in the order of the line. The form
        // is fixed by the version for the whole line.
        const auto text = [&reader, form] {
            return FXIndexText::Value(reader.NextField(), form);
        };
        if (CarriesAccount(version)) {
            fax.mServerAddress = text();
            fax.mServerName = text();
            fax.SetSenderDirectly(text());
            fax.mAccountName = text();
        } else {
            fax.SetSenderDirectly(text());
        }
        fax.SetSubjectDirectly(text());
        fax.mComment = FXIndexText::MultilineValue(reader.NextField(), form);

        // One field is always read ahead: the field that ends the recipient loop is the first
        // attachment or, with no attachments, the properties record, and the later tests look at
        // that same field.
        QString field = reader.NextField();
        while (field.startsWith(ContactTag, Qt::CaseInsensitive)) {
            ParseRecipient(fax, field, form);
            field = reader.NextField();
            platform::Yield();
        }
        while (field.startsWith(AttachmentTag, Qt::CaseInsensitive)) {
            ParseAttachment(fax, field, version, form);
            field = reader.NextField();
            platform::Yield();
        }
        // This waits until the attachment loop has ended, because before it the fax does not yet
        // hold the attachments named by the line.
        if (!copyFilesTo.isEmpty())
            fax.CopyFilesTo(copyFilesTo);
        if (field.startsWith(PropertiesTag, Qt::CaseInsensitive))
            ParseProperties(fax, field, form);
        for (int i = 0; i < 3; ++i)
            fax.mBilling.append(text());
        fax.mCover = text();
        // A line that ends with the cover has no TAB left, and the fax then keeps the line use,
        // phone card info and send mode it was constructed with. With "0", an empty field and "2"
        // remaining, the line use becomes 0, the info empty and the send mode 2.
        if (reader.Rest().contains(FXIndexText::Tab)) {
            fax.mLineUse = LeadingNumber::Integer(reader.NextField());
            fax.mPhoneCardInfo = text();
            fax.mSendMode = LeadingNumber::Integer(reader.NextField());
        }
        return true;
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXOutgoingFax.Parse"));
    }
}

void FXOutgoingFaxLine::ParseRecipient(FXOutgoingFax& fax, const QString& record, FXIndexText::Form form) {
    try {
        auto contact = std::make_shared<FXContact>();
        FXIndexText::Reader reader(record, ContactTag.size());
        // The separator is matched without regard to case, as the tag of the record is.
        const auto raw = [&reader] {
            return reader.Next(FXIndexText::InnerSeparator, Qt::CaseInsensitive);
        };
        const auto next = [&raw, form] {
            return FXIndexText::Value(raw(), form);
        };
        for (const char* field : RecipientFields) {
            // Two names are read in their own way: SmartDialing, the fifth, is a flag taken
            // without unescaping, and Address1, the fifteenth, may span several lines.
            if (qstrcmp(field, "SmartDialing") == 0)
                contact->SetValue(QLatin1String(field), FXIndexText::IsTrue(raw()));
            else if (qstrcmp(field, "Address1") == 0)
                contact->SetValue(QLatin1String(field), FXIndexText::MultilineValue(raw(), form));
            else
                contact->SetValue(QLatin1String(field), next());
        }
        // The mode follows the named values; older lines have none (their recipients are To
        // recipients) or an unnamed value in its place, which names no mode.
        QString mode;
        // Each pass uses up one value, so the loop ends at the first mode key or at the end of the
        // record; in the latter case the mode stays empty.
        while (mode.isEmpty() && !reader.AtEnd())
            mode = FXFax::ModeKey(next());
        fax.AppendRecipient(contact, mode);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXOutgoingFax.ParseRecipient"));
    }
}

void FXOutgoingFaxLine::ParseAttachment(FXOutgoingFax& fax, const QString& record, const QString& version,
                                        FXIndexText::Form form) {
    try {
        // The attachments of a "1.0i" line are dropped, but Parse still steps over their fields,
        // so the properties and what follows are read from the right place.
        if (IsVersion(version, "1.0i"))
            return;
        auto attachment = std::make_shared<FXAttachment>();
        FXIndexText::Reader reader(record, AttachmentTag.size());
        const auto next = [&reader, form] {
            return FXIndexText::Value(reader.Next(FXIndexText::InnerSeparator), form);
        };
        attachment->SetPageCount(LeadingNumber::Integer(next()));
        attachment->SetDeleteAfterSending(FXIndexText::IsTrue(next()));
        attachment->SetOriginalFilepath(next());
        attachment->SetRenderedFilepath(next());
        attachment->SetName(next());
        attachment->SetType(next());
        // The files are derived from the path texts just read, so both paths must be set first.
        // The texts stay on the attachment, where FormatAttachment finds them filled.
        attachment->SetOriginalFile(Utils::ParseJavaFilepath(attachment->OriginalFilepath()));
        attachment->SetRenderedFile(Utils::ParseJavaFilepath(attachment->RenderedFilepath()));
        fax.AppendAttachment(attachment);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXOutgoingFax.ParseAttachment"));
    }
}

void FXOutgoingFaxLine::ParseProperties(FXOutgoingFax& fax, const QString& record, FXIndexText::Form form) {
    try {
        // Reading starts behind the tag's 15 characters, so the first value is the date. The calls
        // below must follow the order in which FormatProperties writes, as each one moves the
        // reader on.
        FXIndexText::Reader reader(record, PropertiesTag.size());
        const auto next = [&reader] {
            return reader.Next(FXIndexText::InnerSeparator);
        };
        fax.SetDateTimeDirectly(FXIndexText::FromMilliseconds(next()));
        fax.mPriority = LeadingNumber::Integer(next());
        fax.mStandard = FXIndexText::IsTrue(next());
        fax.mCoverPage = LeadingNumber::Integer(next());
        fax.mConfidential = FXIndexText::IsTrue(next());
        fax.mAlias = FXIndexText::Value(next(), form);
        fax.mFineResolution = FXIndexText::IsTrue(next());
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXOutgoingFax.ParseProperties"));
    }
}
