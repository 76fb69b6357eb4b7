// The local address book file and the tab-delimited export.
#include "FXAddressBook.h"

#include "FXAddressBookHeaders.h"
#include "FXContact.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "model/UnreadableFile.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QString kLabel = QStringLiteral("address book");

// Text of the user's that is not UTF-8 is not read: a save would put replacement characters
// in its place.
std::optional<QString> DecodedText(const QByteArray& content) {
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder(content);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Other programs read the export as text of one line per contact and no quoting: a value
// starting with "=" or "+" is written as it stands.
QString ExportText(const QString& value) {
    QString text = value;
    // One space for each character, so a CR LF pair becomes two spaces.
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

// Unlike the other exported values, an address keeps its line breaks, as a backslash and an "n".
// The carriage return becomes a space first, so "A\r\nB" is written as "A \nB" on one line.
QString ExportAddress(const QString& value) {
    QString text = value;
    text.replace(u'\t', u' ').replace(u'\r', u' ');
    return text.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
}

} // namespace

// Adds the file's contacts to what the book already holds; nothing is cleared here. The first line
// must be the header line, since it decides how the others are read.
void FXAddressBook::LoadLocalContacts() {
    try {
        if (mFile.isEmpty())
            throw NilObjectException(QStringLiteral("The address book has no file"));
        // A book that was not saved yet has no file. That is an empty book and no error.
        if (!QFileInfo::exists(mFile))
            return;
        const std::optional<QByteArray> content = UnreadableFile::ReadComplete(mFile);
        const std::optional<QString> text = content ? DecodedText(*content) : std::nullopt;
        // Both a failed read and text that is not UTF-8 end up here without a text. The file is
        // moved away from mFile, where the next save would replace it.
        if (!text) {
            mSetAsideCopy = UnreadableFile::MoveAside(mFile, kLabel);
            return;
        }
        QStringList lines = text->split(u'\n');
        // A file with CR LF line ends keeps the CR after the split. Left in place it would belong
        // to the last column: the header name "Escaped Text" would no longer match, and escaped
        // values would be taken literally.
        for (QString& line : lines) {
            if (line.endsWith(u'\r'))
                line.chop(1);
        }
        // A split gives at least one element, so there is a first line even when the file is
        // empty.
        const FXAddressBookHeaders headers = ParseHeaders(nullptr, lines.first());
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // The line feed that ends the last contact leaves an empty element behind it, which
            // would otherwise become a blank contact.
            if (lines.at(i).isEmpty())
                continue;
            // This also puts the contact into its groups, creating those the book lacks, before
            // the contact itself is appended below.
            const std::shared_ptr<FXContact> contact = ParseContact(lines.at(i), headers);
            contact->SetKind(FXContact::KindLocal);
            AppendInternal(contact);
            platform::Yield();
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBook::SaveLocalContacts() {
    try {
        if (mFile.isEmpty())
            throw NilObjectException(QStringLiteral("The address book has no file"));
        FXAddressBookHeaders headers;
        // The columns are written in the default order, whatever order the loaded file had, so the
        // unique server identifier moves to the last contact column.
        headers.InitDefaultIndexes();
        QString text = FormatLocalHeaders(headers) + u'\n';
        // There is no yield in this loop, unlike in the export, so it can walk the list itself
        // rather than a copy.
        for (const std::shared_ptr<FXContact>& contact : std::as_const(mLocalContacts))
            text += FormatContact(*contact, headers) + u'\n';
        FolderItemExtensions::ReplaceWithNewTextFile(mFile, text.toUtf8(), QStringLiteral("Contacts"));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAddressBook::SaveAsTabDelimited(const QString& file) const {
    try {
        // The order must follow the columns table, because the header line is taken from there.
        // These 23 fields stand between "Version" and "Groups", which are written separately
        // below, and make 25 columns with them.
        static const QStringList kFields{
            QStringLiteral("FullName"),    QStringLiteral("Salutation"),   QStringLiteral("FirstName"),
            QStringLiteral("LastName"),    QStringLiteral("SmartDialing"), QStringLiteral("CountryCode"),
            QStringLiteral("AreaCode"),    QStringLiteral("FaxNumber"),    QStringLiteral("Company"),
            QStringLiteral("Title"),       QStringLiteral("Category"),     QStringLiteral("Alternate"),
            QStringLiteral("PhoneNumber"), QStringLiteral("Email"),        QStringLiteral("Address1"),
            QStringLiteral("Address2"),    QStringLiteral("City"),         QStringLiteral("State"),
            QStringLiteral("Country"),     QStringLiteral("PostalCode"),   QStringLiteral("Custom1"),
            QStringLiteral("Custom2"),     QStringLiteral("Custom3")};
        QStringList header;
        // Leaves out the unique server identifier, the one column without a header name.
        for (const FXAddressBookHeaders::Column& column : FXAddressBookHeaders::Columns()) {
            if (!column.headerName.isEmpty())
                header << column.headerName;
        }
        // The line does not carry the escaped-text name, so ParseHeaders would treat such a file
        // as unescaped, which fits the plain values below.
        QString text = header.join(u'\t') + u'\n';
        // A copy: the yields may let others change the list meanwhile.
        const QList<std::shared_ptr<FXContact>> contacts = mLocalContacts;
        for (const std::shared_ptr<FXContact>& contact : contacts) {
            // Fills the "Version" column; the contact is not asked for it.
            QStringList fields{QStringLiteral("1.0")};
            for (const QString& field : kFields) {
                const QVariant value = contact->Value(field);
                if (field == QLatin1String("Address1"))
                    fields << ExportAddress(value.toString());
                else if (value.typeId() == QMetaType::Bool)
                    fields << (value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
                else
                    fields << ExportText(value.toString());
            }
            // The names share one column, so a tab inside a name has to go before they are joined.
            QStringList groups;
            for (const QString& name : GroupNames(*contact))
                groups << ExportText(name);
            fields << groups.join(u',');
            text += fields.join(u'\t') + u'\n';
            platform::Yield();
        }
        FolderItemExtensions::ReplaceWithNewTextFile(file, text.toUtf8(), QStringLiteral("Export"));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
