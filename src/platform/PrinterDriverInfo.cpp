#include "PrinterDriverInfo.h"

#include "ProgramOutput.h"

#include <QRegularExpression>

#include <chrono>

namespace platform {

namespace {

const QString kPrefix = QStringLiteral("Norvane Fax PPD File Version: ");
constexpr std::chrono::milliseconds kAnswerTime{5000};

// lpoptions' listing of the queue, empty when it did not answer in time or failed.
QString QueueOptions(const QString& queue) {
    return QString::fromUtf8(
        ProgramOutput::Run(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue}, kAnswerTime)
            .value_or(QByteArray()));
}

} // namespace

QString PrinterDriverInfo::Version() {
    for (const char* queue : {"_Norvane_Fax", "_Nor_vane_Fax", "NORVANE_FAX"}) {
        if (const auto makeAndModel = MakeAndModelOfOptions(QueueOptions(QLatin1String(queue))))
            return kPrefix + VersionOfMakeAndModel(*makeAndModel);
    }
    return kPrefix + QStringLiteral("Unknown or not installed");
}

QString PrinterDriverInfo::VersionOfMakeAndModel(const QString& makeAndModel) {
    const qsizetype comma = makeAndModel.indexOf(QLatin1Char(','));
    return comma < 0 ? QString() : makeAndModel.mid(comma + 1).trimmed();
}

std::optional<QString> PrinterDriverInfo::MakeAndModelOfOptions(const QString& options) {
    // lpoptions quotes a value with blanks in single quotes and escapes nothing inside: the
    // value ends at the quote that the next option or the end follows.
    static const QRegularExpression option(
        QStringLiteral(R"((?:^|\s)printer-make-and-model=(?:'(.*?)'(?=\s+[\w-]+(?:=|\s|$)|\s*$)|(\S*)))"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = option.match(options);
    if (!match.hasMatch())
        return std::nullopt;
    return match.hasCaptured(1) ? match.captured(1) : match.captured(2);
}

} // namespace platform
