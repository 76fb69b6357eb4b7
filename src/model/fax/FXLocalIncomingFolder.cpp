/*
 * Turns incoming faxes into index lines and back for a user's folder, while the base class does
 * the loading, saving and locking. FormatLine writes the version, one field per attachment and
 * then the fax's own values; ParseLine takes them back in the same order, so a change to one side
 * needs the matching change to the other. Lines are written in version 1.1e but also read in 1.1
 * and 1.0, so an older line that was read takes the new form at the next save. SetJavaPath has to
 * give the folder its directory before an index can be found.
 */
#include "FXLocalIncomingFolder.h"

#include "FXAttachment.h"
#include "FXIncomingFax.h"
#include "FXIndexText.h"
#include "base/ExceptionExtensions.h"
#include "base/Utils.h"
#include "model/LeadingNumber.h"
#include "model/addressbook/FXContact.h"
#include "platform/PlatformExceptions.h"
#include "platform/RunLock.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The backslash is itself escaped, so the tag is six characters, ending in a backslash and the
// letter t, and holds no tab character. ParseIncomingFaxFile skips exactly this length.
const QString FileTag = QStringLiteral("File\\t");
const QString EscapedVersion = QStringLiteral("1.1e");

bool IsVersion(const QString& version, const QString& word) {
    return version.compare(word, Qt::CaseInsensitive) == 0;
}

// The separator follows every value, even an empty one, so each value keeps its place when the
// line is read back by counting.
QString Sub(const QString& value) {
    return FXIndexText::Escape(value) + FXIndexText::InnerSeparator;
}

} // namespace

FXLocalIncomingFolder::FXLocalIncomingFolder()
    : FXLocalFaxFolder(QStringLiteral("FXLocalIncomingFolder"), QStringLiteral("User Folder Configuration")) {
}

std::shared_ptr<FXIncomingFax> FXLocalIncomingFolder::Fax(int index) const {
    try {
        // The cast holds because Append and ReadIndex both ask Accepts before a fax is listed. An
        // index out of range raises in FaxAt.
        return std::static_pointer_cast<FXIncomingFax>(FaxAt(index));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXLocalIncomingFolder::JavaPath() const {
    return Folder().isEmpty() ? QString() : Utils::FormatJavaFilepath(Folder());
}

// Walks down from the root one element at a time, so "/a//b/" reaches "/a" and then "/a/b". The
// folder is set after the last element: a failure on the way leaves the previous folder in place,
// though directories made so far remain.
void FXLocalIncomingFolder::SetJavaPath(const QString& path) {
    try {
        QString reached = QStringLiteral("/");
        for (const QString& element : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            // Tested before the join, because cleanPath would quietly resolve ".." to the parent
            // directory.
            if (element == QStringLiteral(".") || element == QStringLiteral(".."))
                throw IOException(QStringLiteral("The folder path %1 steps outside its folders").arg(path));
            // Joined as text: QDir::filePath would answer an element starting with ":" alone,
            // as a resource path, and the folder would be made in the working directory.
            reached = QDir::cleanPath(reached + QLatin1Char('/') + element);
            // mkdir makes a single level, which is enough here since the previous turn of the loop
            // reached the parent.
            if (!QFileInfo(reached).isDir() && !QDir().mkdir(reached))
                throw IOException(QStringLiteral("Cannot create the folder ") + reached);
        }
        SetFolder(reached);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXLocalIncomingFolder::Accepts(const FXObject* item) const {
    return dynamic_cast<const FXIncomingFax*>(item) != nullptr;
}

QString FXLocalIncomingFolder::FormatIncomingFaxFile(FXAttachment& attachment) {
    try {
        // Formatting may change the attachment: a missing path is derived from the file and stays
        // set. A path already there is written as it stands.
        if (attachment.RenderedFilepath().isEmpty() && !attachment.RenderedFile().isEmpty())
            attachment.SetRenderedFilepath(Utils::FormatJavaFilepath(attachment.RenderedFile()));
        return FileTag + Sub(attachment.RenderedFilepath()) + QString::number(attachment.PageCount()) +
               FXIndexText::InnerSeparator;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXLocalIncomingFolder::FormatLine(FXFax& fax) {
    try {
        // The cast relies on Accepts, which the base class asks before it formats a fax.
        auto& incoming = static_cast<FXIncomingFax&>(fax);
        QString line = EscapedVersion + FXIndexText::Tab;
        for (int i = 0; i < incoming.AttachmentCount(); ++i) {
            line += FormatIncomingFaxFile(*incoming.Attachment(i)) + FXIndexText::Tab;
            // A save formats under YieldsHeld, so its lines belong to one point in time; other
            // callers may hand the run lock over here.
            platform::Yield();
        }
        // One recipient name is all the line has room for. Without a first recipient the name is
        // empty, which ParseLine reads back as no recipient.
        const std::shared_ptr<FXContact> first = incoming.Recipient(0);
        line += Sub(first ? first->Value(QStringLiteral("FullName")).toString() : QString());
        line += Sub(incoming.Subject());
        // The time and the page counts are written without Escape, and ParseLine takes them with
        // raw instead of next. The two sides must agree on this for each value.
        line += FXIndexText::Milliseconds(incoming.DateTime()) + FXIndexText::InnerSeparator;
        line += QString::number(incoming.PageCount()) + FXIndexText::InnerSeparator;
        line += Sub(incoming.Status()) + Sub(incoming.Sender()) + Sub(incoming.SenderNumber());
        return line + FXIndexText::Tab;
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXLocalIncomingFolder.FormatIncomingFax"));
    }
}

void FXLocalIncomingFolder::ParseIncomingFaxFile(FXIncomingFax& fax, const QString& field,
                                                 FXIndexText::Form form) {
    try {
        FXIndexText::Reader reader(field, FileTag.size());
        auto attachment = std::make_shared<FXAttachment>();
        attachment->SetRenderedFilepath(FXIndexText::Value(reader.Next(FXIndexText::InnerSeparator), form));
        // The line stores the path form alone; the file is derived from it again on reading.
        attachment->SetRenderedFile(Utils::ParseJavaFilepath(attachment->RenderedFilepath()));
        attachment->SetPageCount(LeadingNumber::Integer(reader.Next(FXIndexText::InnerSeparator)));
        fax.AppendAttachment(attachment);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Null means the line is not understood: ReadIndex then keeps its bytes and writes them back
// unchanged, and Restore answers false. An exception has the same effect in ReadIndex, which logs
// it as well.
std::shared_ptr<FXFax> FXLocalIncomingFolder::ParseLine(const QString& line) {
    try {
        const qsizetype tab = line.indexOf(FXIndexText::Tab);
        if (tab < 0)
            return nullptr;
        const QString version = line.left(tab);
        // The version settles two things: "1.1e" has escaped values and sender fields, "1.1" has
        // the sender fields in the older form, and "1.0" has neither.
        const bool escaped = IsVersion(version, EscapedVersion);
        const bool withSender = escaped || IsVersion(version, QStringLiteral("1.1"));
        if (!withSender && !IsVersion(version, QStringLiteral("1.0")))
            return nullptr;
        const FXIndexText::Form form = escaped ? FXIndexText::Form::Escaped : FXIndexText::Form::Older;

        auto fax = std::make_shared<FXIncomingFax>();
        FXIndexText::Reader fields(line, tab + 1);
        // With two attachments the loop below runs twice, and the third field, the fax's own, is
        // left in field for the second reader.
        QString field = fields.NextField();
        // The fax's own fields are the last field, whatever its first value: a name such as
        // "File" written there must not turn it into an attachment.
        while (field.startsWith(FileTag) && !fields.AtEnd()) {
            ParseIncomingFaxFile(*fax, field, form);
            field = fields.NextField();
            platform::Yield();
        }
        FXIndexText::Reader reader(field);
        // Each call moves the reader on by one value, so the calls below must stay in the order
        // FormatLine writes.
        const auto raw = [&reader] {
            return reader.Next(FXIndexText::InnerSeparator);
        };
        const auto next = [&raw, form] {
            return FXIndexText::Value(raw(), form);
        };
        const QString name = next();
        if (!name.isEmpty()) {
            auto contact = std::make_shared<FXContact>();
            contact->SetValue(QStringLiteral("FullName"), name);
            fax->AppendRecipient(contact, QString());
        }
        fax->SetSubject(next());
        fax->SetDateTime(FXIndexText::FromMilliseconds(raw()));
        fax->SetPageCount(LeadingNumber::Integer(raw()));
        fax->SetStatus(next());
        // A 1.0 line has no values after the status, so both sender fields keep their defaults.
        if (withSender) {
            fax->SetSender(next());
            fax->SetSenderNumber(next());
        }
        // The size is not in the index but is summed from the files on disk, where a missing file
        // counts as 0.
        qint64 size = 0;
        for (int i = 0; i < fax->AttachmentCount(); ++i) {
            const QString file = fax->Attachment(i)->RenderedFile();
            if (!file.isEmpty())
                size += QFileInfo(file).size();
        }
        // Summed in 64 bits and capped, so 3,000,000,000 bytes become 2,147,483,647 instead of a
        // negative number.
        fax->SetSize(int(qMin<qint64>(size, std::numeric_limits<int>::max())));
        return fax;
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXLocalIncomingFolder.ParseIncomingFax"));
    }
}
