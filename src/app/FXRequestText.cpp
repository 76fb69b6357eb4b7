#include "FXRequestText.h"

QStringList FXRequestText::CommandLineArgs(const QString& commandLine) {
    const QChar blank = QLatin1Char(' ');
    QStringList tokens;
    qsizetype at = 0;
    const qsizetype length = commandLine.size();
    while (at < length) {
        const QChar first = commandLine[at];
        if (first == QLatin1Char('"') || first == QLatin1Char('\'')) {
            const qsizetype close = commandLine.indexOf(first, at + 1);
            const qsizetype end = close < 0 ? length : close;
            tokens << commandLine.mid(at + 1, end - at - 1);
            at = end + 1;
        } else {
            const qsizetype next = commandLine.indexOf(blank, at);
            const qsizetype end = next < 0 ? length : next;
            tokens << commandLine.mid(at, end - at);
            at = end + 1;
        }
        while (at < length && commandLine[at] == blank)
            ++at;
    }
    return tokens;
}
