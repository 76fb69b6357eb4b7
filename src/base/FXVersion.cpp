/*
 * Turns version text into five integers, writes them back as text and orders them. Parsing splits
 * at the first two dots, then looks for a stage letter in the last piece; fields the text doesn't
 * supply keep their defaults, so plain "1.4" is a Release with revision 0. Nothing here reports
 * malformed text: a piece without a leading number counts as 0. Str and Compare work on the fields
 * alone, whether they came from text or from the build's macros.
 */
#include "FXVersion.h"

#include "NorvaneBuild.h"

#include <QStringList>

#include <limits>

namespace {

// Leading blanks, an optional sign and the digits up to the first other character; 0 when the
// piece does not start with a number.
int ReadNumber(QStringView piece) {
    qsizetype i = 0;
    while (i < piece.size() && piece[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == QLatin1Char('-') || piece[i] == QLatin1Char('+')))
        negative = piece[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < piece.size() && piece[i].isDigit(); ++i) {
        value = value * 10 + piece[i].digitValue();
        // Checked after each digit, so value is at most INT_MAX before the next multiplication and
        // can't overflow long long; longer numbers saturate.
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -value : value);
}

// The first "b", else the first "a", else the first "d", in that order of preference.
qsizetype FindStageLetter(QStringView text) {
    // Preference beats position: in "2d1b3" the "b" is found although the "d" comes first.
    for (const QChar letter : {QLatin1Char('b'), QLatin1Char('a'), QLatin1Char('d')}) {
        const qsizetype at = text.indexOf(letter, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return at;
    }
    return -1;
}

} // namespace

// "1.4.2b3" gives 1, then 4 from "4.2b3", then 2 and the stage text "b3", so Beta 3. Text without
// a dot sets the major number alone, with no search for a stage.
FXVersion::FXVersion(const QString& text) {
    const qsizetype firstDot = text.indexOf(QLatin1Char('.'));
    if (firstDot < 0) {
        MajorNumber = ReadNumber(text);
        return;
    }
    MajorNumber = ReadNumber(QStringView(text).left(firstDot));
    const QStringView afterFirst = QStringView(text).mid(firstDot + 1);
    const qsizetype secondDot = afterFirst.indexOf(QLatin1Char('.'));
    QStringView stageText;
    if (secondDot >= 0) {
        MinorNumber = ReadNumber(afterFirst.left(secondDot));
        const QStringView afterSecond = afterFirst.mid(secondDot + 1);
        const qsizetype letter = FindStageLetter(afterSecond);
        if (letter < 0) {
            RevisionNumber = ReadNumber(afterSecond);
            return;
        }
        RevisionNumber = ReadNumber(afterSecond.left(letter));
        stageText = afterSecond.mid(letter);
    } else {
        const qsizetype letter = FindStageLetter(afterFirst);
        if (letter < 0) {
            MinorNumber = ReadNumber(afterFirst);
            return;
        }
        MinorNumber = ReadNumber(afterFirst.left(letter));
        stageText = afterFirst.mid(letter);
    }
    // The stage text starts at the letter found, so it's never empty here, and the default case
    // can only be "d".
    switch (stageText[0].toLower().toLatin1()) {
    case 'b':
        PrereleaseType = Beta;
        break;
    case 'a':
        PrereleaseType = Alpha;
        break;
    default:
        PrereleaseType = Development;
        break;
    }
    // Digits must follow the letter directly: "beta3" leaves "eta3", which reads as 0.
    PrereleaseNumber = ReadNumber(stageText.mid(1));
}

QString FXVersion::Str() const {
    QString text = QString::number(MajorNumber) + QLatin1Char('.') + QString::number(MinorNumber);
    // A prerelease number forces the revision out even when it is 0: 1.4 Beta 3 becomes "1.4.0b3".
    if (RevisionNumber > 0 || PrereleaseNumber > 0)
        text += QLatin1Char('.') + QString::number(RevisionNumber);
    if (PrereleaseNumber > 0) {
        static const char* const kLetters[] = {"", "d", "a", "b", "r"};
        // PrereleaseType is a plain int that indexes kLetters by its Stage value, so the range is
        // checked first.
        if (PrereleaseType >= Development && PrereleaseType <= Release)
            text += QLatin1String(kLetters[PrereleaseType]);
        text += QString::number(PrereleaseNumber);
    }
    return text;
}

// The revision comes last, unlike in Str: 1.4.2b3 gives "1.4.3.3.2".
QString FXVersion::DebugDesc() const {
    return QStringList{QString::number(MajorNumber), QString::number(MinorNumber),
                       QString::number(PrereleaseNumber), QString::number(PrereleaseType),
                       QString::number(RevisionNumber)}
        .join(QLatin1Char('.'));
}

int FXVersion::Compare(const FXVersion* other) const {
    if (!other)
        return 1;
    // The first difference decides, so the order matters: stage precedes its number, and 1.4.2b9
    // sorts below 1.4.2 because Beta (3) is less than Release (4).
    const int mine[] = {MajorNumber, MinorNumber, RevisionNumber, PrereleaseType, PrereleaseNumber};
    const int theirs[] = {other->MajorNumber, other->MinorNumber, other->RevisionNumber,
                          other->PrereleaseType, other->PrereleaseNumber};
    for (int i = 0; i < 5; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] > theirs[i] ? 1 : -1;
    }
    return 0;
}

FXVersion FXVersion::ThisBuild() {
    FXVersion version;
    version.MajorNumber = NV_VERSION_MAJOR;
    version.MinorNumber = NV_VERSION_MINOR;
    version.RevisionNumber = NV_VERSION_PATCH;
    const QString stage = QStringLiteral(NV_VERSION_STAGE);
    // The match is exact and case-sensitive; any other stage text counts as Release.
    version.PrereleaseType = stage == QStringLiteral("development") ? Development
                             : stage == QStringLiteral("alpha")     ? Alpha
                             : stage == QStringLiteral("beta")      ? Beta
                                                                    : Release;
    version.PrereleaseNumber = NV_VERSION_BUILD < 0 ? 0 : NV_VERSION_BUILD;
    return version;
}
