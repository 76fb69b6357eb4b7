/*
 * Fetches the support mail settings, collects the support files and sends both as one MIME
 * message. RetrieveSMTPInfo fills mSettings and LocateFiles fills the file paths; SendSupportEmail
 * reads both, so it comes after them, and TrashFiles comes last because it forgets the archive's
 * path. Missing settings stop the sending, whereas a missing archive turns the message into plain
 * text with a note. The helpers at the top produce the line ends, base64 and header forms that
 * MessageText puts together.
 */
#include "FXEmail.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXProtocolSettings.h"
#include "model/LeadingNumber.h"
#include "platform/HttpTransfer.h"
#include "platform/PrinterDriverInfo.h"
#include "platform/ProgramOutput.h"
#include "platform/SystemInfo.h"
#include "platform/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <curl/curl.h>

namespace {

constexpr qint64 kMaxSettingsBytes = 64 * 1024;
constexpr std::chrono::milliseconds kPrintSystemAnswerTime{5000};
// The longest base64 line that MIME allows, without its CRLF.
constexpr int kBase64LineLength = 76;
// Bytes of UTF-8 in one encoded word of a header: its base64 stays within the 75 characters
// that RFC 2047 allows a word.
constexpr int kEncodedWordBytes = 45;
// A name already taken gets a number: the window and the automatic report may collect in the
// same minute.
constexpr int kMaxNameNumber = 100;
const QString kNoDescription = QStringLiteral("<<no description provided>>");
const QString kNoArchiveNote = QStringLiteral(
    "(There was a problem generating the Support Files Archive, and as a result it was not attached.)");

// 60 bytes give 80 characters, so a line of 76 and one of 4. The last line gets no CRLF; the
// caller adds what must follow.
QByteArray Base64Lines(const QByteArray& bytes) {
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += kBase64LineLength) {
        if (at > 0)
            lines += "\r\n";
        lines += encoded.mid(at, kBase64LineLength);
    }
    return lines;
}

// Every line end the text holds, of any kind, as CRLF.
QByteArray CrlfText(QString text) {
    // Pairs shrink to one LF first. Otherwise the CR and the LF of a pair would each grow into a
    // line end of their own, and "a\r\nb" would gain an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toUtf8();
}

// Text that may stand in a header as it is. The 900 leaves room for the header's name within the
// 998 characters that RFC 5322 allows a line; longer text goes the encoded way, which folds it.
bool PlainHeaderText(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return text.size() <= 900;
}

// RFC 2047: UTF-8 in base64 words, folded onto lines of their own, never splitting a character.
QByteArray EncodedHeaderText(const QString& text) {
    if (PlainHeaderText(text))
        return text.toLatin1();
    QByteArray encoded;
    QByteArray word;
    // Closes the current word and starts the next on a folded line. Readers drop the line break
    // and blank between two encoded words, so the text joins without a gap. A full word of 45
    // bytes makes 60 base64 characters and, with 12 for the frame, 72 in all.
    const auto flush = [&] {
        if (word.isEmpty())
            return;
        if (!encoded.isEmpty())
            encoded += "\r\n ";
        encoded += "=?UTF-8?B?" + word.toBase64() + "?=";
        word.clear();
    };
    for (qsizetype at = 0; at < text.size();) {
        // A surrogate pair is taken as one character, since half of it has no UTF-8 form.
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(at, length).toUtf8();
        if (word.size() + character.size() > kEncodedWordBytes)
            flush();
        word += character;
        at += length;
    }
    // The loop flushes just when the next character does not fit, so the last word is still
    // waiting here.
    flush();
    return encoded;
}

QByteArray DateText(const QDateTime& date) {
    // Minutes east of UTC. The sign is written separately and the digits come from the absolute
    // value: -12600 seconds are -210 minutes and give "-0330". The C locale below keeps the day
    // and month names English, as mail dates require.
    const int offset = date.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    return (QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + zone).toLatin1();
}

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// Renames from to stem + suffix in folder, or to stem + "-2" + suffix and so on when that is
// taken; the path it took, or empty.
QString RenameToFreeName(const QString& from, const QString& folder, const QString& stem,
                         const QString& suffix) {
    for (int number = 1; number <= kMaxNameNumber; ++number) {
        const QString path = QDir(folder).filePath(
            stem + (number > 1 ? QStringLiteral("-%1").arg(number) : QString()) + suffix);
        if (QFileInfo::exists(path))
            continue;
        // QFile::rename does not replace an existing file. A name taken between the test and the
        // rename therefore fails here and the next number is tried.
        if (QFile::rename(from, path))
            return path;
    }
    return {};
}

} // namespace

FXEmail::FXEmail(const QString& logFolder, const QString& clientVersion)
    : mLogFolder(logFolder), mClientVersion(clientVersion) {}

bool FXEmail::RetrieveSMTPInfo() {
    try {
        const QString url = FXProtocolSettings::SupportSettingsURL();
        // The settings carry the mail server's login: they come over checked TLS or not at all.
        if (QUrl(url).scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0) {
            AppServices::Log(QStringLiteral("Support mail settings not fetched: not an https address: ") +
                             url);
            return false;
        }
        platform::HttpTransfer transfer;
        transfer.SetUserAgent(AppServices::UserAgent());
        transfer.SetConnectTimeout(mSettingsTimeoutMs);
        transfer.SetTimeout(mSettingsTimeoutMs);
        transfer.SetMaxBodySize(kMaxSettingsBytes);
        const platform::HttpTransfer::Result result = transfer.Get(url);
        // Ok covers the transfer itself and the status covers the server's answer, so an error
        // page that arrived whole is refused as well.
        if (!result.Ok() || result.status != 200) {
            AppServices::Log(
                QStringLiteral("Support mail settings not fetched: ") +
                (result.Ok() ? QStringLiteral("HTTP status %1").arg(result.status) : result.error));
            return false;
        }
        std::optional<Settings> settings =
            ReadSettings(result.body, FXProtocolSettings::SupportMailHostName());
        if (!settings) {
            AppServices::Log(QStringLiteral("Support mail settings unusable: ") + url);
            return false;
        }
        // Reached just with settings that passed the checks, so a failed fetch does not disturb
        // earlier ones.
        mSettings = std::move(settings);
        return true;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::optional<FXEmail::Settings> FXEmail::ReadSettings(const QByteArray& reply, const QString& mailHostName) {
    const QByteArray host = mailHostName.toUtf8().toLower();
    QByteArray plain = reply;
    if (!reply.toLower().contains(host)) {
        QByteArray compact = reply;
        // The strict decoding below stops at a character outside base64, so the line breaks and
        // blanks of a wrapped encoding have to go first.
        compact.removeIf([](char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; });
        const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
        // An error page, or anything else that is not the settings in base64, is no settings.
        if (!decoded || !decoded.decoded.toLower().contains(host))
            return std::nullopt;
        plain = decoded.decoded;
    }
    QString text = QString::fromUtf8(plain);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The position of a line decides its meaning. Lines after the seventh, such as the empty one
    // behind a final LF, are ignored.
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < 7)
        return std::nullopt;
    // A lone CR survives the replacement above and is refused here, as is a tab. This keeps host,
    // login and address free of line ends before they reach the mail dialogue.
    for (qsizetype i = 0; i < 7; ++i)
        if (HasControlCharacter(lines[i]))
            return std::nullopt;
    Settings settings{lines[0], LeadingNumber::Integer(lines[1]), lines[2],
                      lines[3], lines[4] == QLatin1String("1"),   lines[5],
                      lines[6]};
    if (settings.host.isEmpty() || settings.port < 1 || settings.port > 65535 ||
        !IsMailAddress(settings.toAddress))
        return std::nullopt;
    return settings;
}

QString FXEmail::SupportFolder() const {
    // For a log folder "/data/Logs" this is "/data". The path must come without a trailing slash,
    // because "/data/Logs/" would give the log folder itself.
    return QFileInfo(mLogFolder).absolutePath();
}

QString FXEmail::LocateFiles() {
    try {
        // Cleared before the early returns, so a failed collection does not leave an earlier
        // archive to be attached.
        mSupportFiles.clear();
        mZippedFile.clear();
        const QString log = QDir(mLogFolder).filePath(kLogName);
        if (QFileInfo(log).isFile())
            mSupportFiles << log;
        const QString folder = SupportFolder();
        // Without the support folder there is nowhere to put the profile and the archive.
        if (!QFileInfo(folder).isDir())
            return {};
        const QDateTime now = QDateTime::currentDateTime();
        mProfileFile = WriteProfile(folder, now);
        if (!mProfileFile.isEmpty())
            mSupportFiles << mProfileFile;
        // Just the year is padded: year 24, month 3, day 7 at 9:05 gives "NVFXClient243795".
        // Different times can share a stem, as month 1 day 11 and month 11 day 1 do, and the
        // numbered names below keep such archives apart.
        const QString stem = QStringLiteral("NVFXClient%1%2%3%4%5")
                                 .arg(now.date().year() % 100, 2, 10, QLatin1Char('0'))
                                 .arg(now.date().month())
                                 .arg(now.date().day())
                                 .arg(now.time().hour())
                                 .arg(now.time().minute());
        for (int number = 1; number <= kMaxNameNumber && mZippedFile.isEmpty(); ++number) {
            const QString path = QDir(folder).filePath(
                stem + (number > 1 ? QStringLiteral("-%1").arg(number) : QString()) + QStringLiteral(".zip"));
            if (QFileInfo::exists(path))
                continue;
            // A failed write moves on to the next number if a file now stands at the path. If none
            // does, another name is not tried and the search ends with the log entry below.
            if (platform::ZipArchive::Write(path, mSupportFiles, kArchiveComment))
                mZippedFile = path;
            else if (!QFileInfo::exists(path))
                break;
        }
        if (mZippedFile.isEmpty()) {
            AppServices::Log(QStringLiteral("The support files archive could not be made in ") + folder);
            return {};
        }
        QString names;
        for (const QString& file : std::as_const(mSupportFiles))
            names += QFileInfo(file).fileName() + QLatin1Char(' ');
        return names;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QString FXEmail::WriteProfile(const QString& folder, const QDateTime& now) {
    QStringList lines;
    lines << QStringLiteral("Norvane Client Version: ") + mClientVersion
          << QStringLiteral("Date: ") + now.toString(Qt::ISODate)
          << QStringLiteral("Distribution: ") + platform::SystemInfo::DistributionName()
          << QStringLiteral("Kernel: ") + platform::SystemInfo::KernelRelease()
          << QStringLiteral("Processor: %1, %2 online")
                 .arg(platform::SystemInfo::ProcessorName())
                 .arg(platform::SystemInfo::ProcessorCount())
          << QStringLiteral("Memory: ") + platform::SystemInfo::MemoryTotal()
          << QStringLiteral("Network interfaces:");
    for (const QString& state : platform::SystemInfo::InterfaceStates())
        lines << QStringLiteral("    ") + state;
    lines << QStringLiteral("Printer queues (lpstat -p -d):");
    // The profile is written even when lpstat is missing or too slow; a line in the text then
    // stands in for the queues.
    const std::optional<QByteArray> queues = platform::ProgramOutput::Run(
        QStringLiteral("lpstat"), {QStringLiteral("-p"), QStringLiteral("-d")}, kPrintSystemAnswerTime);
    if (!queues)
        lines << QStringLiteral("    (the print system gave no answer)");
    else
        for (const QString& line : QString::fromUtf8(*queues).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << QStringLiteral("    ") + line;
    lines << GetPrinterDriverInfo();

    // The text is first written under a temporary name in the target folder itself, so the final
    // step is a rename within one folder and the finished name does not show a half-written
    // profile.
    QTemporaryFile aside(QDir(folder).filePath(QStringLiteral("System Profiler Data.XXXXXX.part")));
    // The file object buffers what it is given, so a full disk may show up at the flush and not at
    // the write.
    if (!aside.open() || aside.write(CrlfText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'))) < 0 ||
        !aside.flush()) {
        AppServices::Log(QStringLiteral("The system profile could not be written in ") + folder);
        return {};
    }
    aside.close();
    const QString placed = RenameToFreeName(aside.fileName(), folder,
                                            QStringLiteral("System Profiler Data ") +
                                                now.toString(QStringLiteral("yyyyMMddHHmmss")),
                                            QStringLiteral(".txt"));
    // Automatic removal stays on until the file has its final name, so a failed rename leaves no
    // part file behind when the object goes.
    if (!placed.isEmpty())
        aside.setAutoRemove(false);
    return placed;
}

QString FXEmail::GetPrinterDriverInfo() {
    return platform::PrinterDriverInfo::Version();
}

// Cleaning the name and the subject keeps them on one line each, so neither can add a line to the
// report. Line ends are bare LF here; MessageText turns them into CRLF.
QString FXEmail::ReportHeader(const QString& senderName, const QString& subject,
                              const QString& driverLine) const {
    return QStringLiteral("From: ") + HeaderText(senderName) + QStringLiteral("\nSubject: ") +
           HeaderText(subject) + QStringLiteral("\n\nNorvane Client Version: ") + mClientVersion +
           QLatin1Char('\n') + driverLine + QStringLiteral("\n\n");
}

QString FXEmail::ReportText(const QString& header, const QString& description) const {
    // A description of nothing but blanks counts as missing. Other text goes in untrimmed, with
    // its own indentation and line ends.
    return header + (description.trimmed().isEmpty() ? kNoDescription : description);
}

// Builds the headers, then one of two bodies: a single text part when there is no readable
// archive, otherwise a multipart message of text and ZIP. The sender's name stands in the report
// text, while the From header carries the bare address and the subject has the address appended.
QByteArray FXEmail::MessageText(const QString& senderName, const QString& subject,
                                const QString& senderAddress, const QString& description,
                                const QString& driverLine, const QDateTime& date) const {
    const QString text = ReportText(ReportHeader(senderName, subject, driverLine), description);
    QByteArray message =
        "From: " + senderAddress.toUtf8() + "\r\nTo: " + SMTPToAddress().toUtf8() +
        "\r\nSubject: " + EncodedHeaderText(HeaderText(subject) + QLatin1Char(' ') + senderAddress) +
        "\r\nDate: " + DateText(date) + "\r\nMIME-Version: 1.0\r\n";
    // Opened before the content type is chosen, so an archive that has vanished since LocateFiles
    // or cannot be read leads to the text form with the note.
    QFile archive(mZippedFile);
    if (mZippedFile.isEmpty() || !archive.open(QIODevice::ReadOnly)) {
        // Base64 keeps a name or a description in any script whole on any relay.
        message +=
            "Content-Type: text/plain; charset=\"utf-8\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
            Base64Lines(CrlfText(text + QLatin1Char('\n') + kNoArchiveNote)) + "\r\n";
        return message;
    }
    // A fixed boundary works because both parts are base64: a delimiter line starts with "--", and
    // "-" is not in that alphabet. A part sent unencoded would need a boundary checked against its
    // content.
    const QByteArray boundary = kBoundary.toLatin1();
    const QByteArray name = QFileInfo(mZippedFile).fileName().toUtf8();
    message += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    message += "--" + boundary + "\r\nContent-type: text/plain; charset=\"utf-8\"\r\n" +
               "Content-transfer-encoding: base64\r\n\r\n" + Base64Lines(CrlfText(text)) + "\r\n\r\n\r\n";
    message += "--" + boundary + "\r\nContent-Type: application/zip; name=\"" + name +
               "\"\r\nContent-Disposition: attachment; filename=\"" + name +
               "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + Base64Lines(archive.readAll()) +
               "\r\n\r\n";
    // The trailing "--" marks the end of the last part; without it a reader may take the message
    // as cut off.
    message += "--" + boundary + "--";
    return message;
}

platform::SmtpMessage::Result FXEmail::SendSupportEmail(const QString& senderName, const QString& subject,
                                                        const QString& senderAddress,
                                                        const QString& description) {
    try {
        if (!mSettings)
            return {CURLE_URL_MALFORMAT, QStringLiteral("No support mail settings")};
        // MessageText writes the address into the headers as it stands, so this check has to come
        // before the text is built.
        if (!IsMailAddress(senderAddress))
            return {CURLE_BAD_FUNCTION_ARGUMENT, QStringLiteral("The sender is not one mail address")};
        platform::SmtpMessage message;
        message.SetServer(mSettings->host, mSettings->port);
        message.SetLogin(mSettings->loginID, mSettings->password);
        message.SetSender(senderAddress);
        message.AddRecipient(mSettings->toAddress);
        message.SetText(MessageText(senderName, subject, senderAddress, description, GetPrinterDriverInfo()));
        return message.Send();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXEmail::TrashFiles() {
    // Qt finds no Trash in a data home that does not exist yet, and then makes one in the current
    // folder instead.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // The path is forgotten even when the move fails, so a second call does nothing. The log was
    // packed too but is not in this list and stays in place.
    for (QString* file : {&mZippedFile, &mProfileFile}) {
        if (!file->isEmpty() && QFileInfo::exists(*file) && !QFile::moveToTrash(*file))
            AppServices::Log(QStringLiteral("A support file could not be moved to the Trash: ") + *file);
        file->clear();
    }
}

bool FXEmail::IsMailAddress(const QString& address) {
    // The longest address a mail path carries.
    constexpr qsizetype kMostBytes = 254;
    // Characters that end an address or start another part of a header: a list's separators, a
    // name's quotes, comments, brackets and route markers.
    static const QString kSpecials = QStringLiteral("()<>[]:;@\\,\"");
    // The first "@" is the separator. A missing one gives -1 and a leading one 0, and the same
    // test refuses both. The length counts UTF-16 units, which equal bytes here because the loop
    // below refuses text outside ASCII.
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == address.size() - 1 || address.size() > kMostBytes)
        return false;
    for (qsizetype i = 0; i < address.size(); ++i) {
        const QChar c = address[i];
        // "@" is among the specials and is excused just at the separator's place: in "a@b@c" the
        // one at index 1 passes and the one at index 3 is refused.
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f || (i != at && kSpecials.contains(c)))
            return false;
    }
    return true;
}

QString FXEmail::HeaderText(const QString& text) {
    QString cleaned = text;
    // One blank for each character, so a CRLF becomes two blanks and the length does not change.
    cleaned.replace(QLatin1Char('\r'), QLatin1Char(' '));
    cleaned.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return cleaned;
}
