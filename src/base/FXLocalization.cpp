/*
 * Reads the text tables and answers lookups from the current one. LoadLanguagesInfo fills the list
 * that SetLanguage searches, so it has to run first for a language file to be found. SetLanguage
 * parses the defaults, lays the language's entries over them and hands the result to Publish;
 * LocalizedString then works on whichever table was published last. Keys pass through Fold both
 * when stored and when looked up. The mutex covers the table pointer alone.
 */
#include "FXLocalization.h"

#include <algorithm>

#include "AppServices.h"
#include "platform/PlatformExceptions.h"

#include <QDir>
#include <QFile>

namespace {

// Compared with folded keys, so it must itself stay in case-folded form.
const QString kLabelKey = QStringLiteral("_languagelabel");

// The lines of a table's text; lines may end with CR, LF or CR LF, and a byte order mark is
// tolerated.
QStringList SplitTableText(QString text) {
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CR LF is replaced first; otherwise each one would become two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

QStringList ReadTableLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("Cannot open the text table %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even after a failure, so only the error state tells a broken
    // read from a short file.
    if (file.error() != QFileDevice::NoError)
        throw IOException(QStringLiteral("Cannot read the text table %1: %2").arg(path, file.errorString()));
    return SplitTableText(QString::fromUtf8(bytes));
}

} // namespace

FXLocalization::FXLocalization(const QString& defaultStringsFile, const QString& languagesFolder)
    : mDefaultStringsFile(defaultStringsFile), mLanguagesFolder(languagesFolder) {}

// Everything from the first "#" on is dropped, then exactly one "=" must remain: "OK = Okay #
// button" gives "OK" and "Okay", while a blank line or "a=b=c" gives no entry. "Key=" is an entry
// with empty text.
QStringList FXLocalization::ParseLocalizedLine(const QString& line) {
    const QString entry = line.section(QLatin1Char('#'), 0, 0);
    const QStringList pieces = entry.split(QLatin1Char('='));
    if (pieces.size() != 2)
        return {};
    return {pieces[0].trimmed(), pieces[1].trimmed()};
}

void FXLocalization::LoadLocalizedStrings(const QString& path, Table& table) {
    for (const QString& line : ReadTableLines(path)) {
        const QStringList entry = ParseLocalizedLine(line);
        // insert overwrites, so a later line wins over an earlier one and over what the table
        // already held.
        if (!entry.isEmpty())
            table.insert(Fold(entry[0]), entry[1]);
    }
}

void FXLocalization::LoadLanguagesInfo() {
    mLanguages.clear();
    bool hasEnglish = false;
    const QDir folder(mLanguagesFolder);
    // An empty folder name would make QDir list the current directory, hence the check.
    const QStringList names = mLanguagesFolder.isEmpty() ? QStringList()
                                                         : folder.entryList(QDir::Files | QDir::Hidden,
                                                                            QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        if (!name.startsWith(QStringLiteral("Strings_"), Qt::CaseInsensitive) ||
            !name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
            continue;
        // Skips the 8 characters of "Strings_": "Strings_de.txt" leaves "de.txt", and the code is
        // "de". It also serves as the label until the file's own label line is found.
        const QString rest = name.mid(8);
        const QString code = rest.left(rest.indexOf(QStringLiteral(".txt"), 0, Qt::CaseInsensitive));
        QString label = code;
        QStringList lines;
        try {
            lines = ReadTableLines(folder.filePath(name));
        } catch (const IOException& error) {
            // One broken language must not cost the others, or the start-up.
            AppServices::Log(QStringLiteral("Skipped a language file that cannot be read:"), error.Message());
            continue;
        }
        for (const QString& line : std::as_const(lines)) {
            const QStringList entry = ParseLocalizedLine(line);
            if (!entry.isEmpty() && Fold(entry[0]) == kLabelKey) {
                label = entry[1];
                break;
            }
        }
        // Reached only by files that were read, so an unreadable English file still leaves the
        // built-in entry to be added.
        hasEnglish = hasEnglish || code.compare(QStringLiteral("en"), Qt::CaseInsensitive) == 0;
        mLanguages << FXLanguage(code, label, folder.filePath(name));
    }
    if (!hasEnglish)
        mLanguages.prepend(FXLanguage(QStringLiteral("en"), QStringLiteral("English"), QString()));
}

QList<FXLanguage> FXLocalization::Languages() const {
    return mLanguages;
}

QString FXLocalization::DefaultStrings() {
    if (!mDefaultStringsRead) {
        // Set before the file is opened, so a failed open is not tried again and the text stays
        // empty for the run.
        mDefaultStringsRead = true;
        QFile file(mDefaultStringsFile);
        if (file.open(QIODevice::ReadOnly))
            mDefaultStrings = QString::fromUtf8(file.readAll());
    }
    return mDefaultStrings;
}

// A code that matches no listed language, or one without a file, ends with the defaults alone. Of
// several entries with the same code the first is used.
void FXLocalization::SetLanguage(const QString& code) {
    Table table;
    for (const QString& line : SplitTableText(DefaultStrings())) {
        const QStringList entry = ParseLocalizedLine(line);
        if (!entry.isEmpty())
            table.insert(Fold(entry[0]), entry[1]);
    }
    for (const FXLanguage& language : std::as_const(mLanguages)) {
        if (language.Identifier().compare(code, Qt::CaseInsensitive) != 0)
            continue;
        if (!language.File().isEmpty()) {
            try {
                LoadLocalizedStrings(language.File(), table);
            } catch (...) {
                // LoadLocalizedStrings reads the whole file before it inserts anything, so after a
                // failed read the table published here holds just the defaults. The caller still
                // gets the error.
                Publish(std::move(table));
                throw;
            }
        }
        break;
    }
    Publish(std::move(table));
}

void FXLocalization::Publish(Table table) {
    // The table is built before the lock is taken and is const from here on, so readers need the
    // lock only to copy the pointer.
    auto published = std::make_shared<const Table>(std::move(table));
    std::lock_guard guard(mTableMutex);
    mTable = std::move(published);
}

QString FXLocalization::LocalizedString(const QString& key, const QStringList& arguments) const {
    std::shared_ptr<const Table> table;
    {
        std::lock_guard guard(mTableMutex);
        // The copied pointer keeps this table alive if a switch replaces it during the lookup. An
        // unknown key gives empty text.
        table = mTable;
    }
    return Substitute(table->value(Fold(key)), arguments);
}

QString FXLocalization::Substitute(QString text, const QStringList& arguments) {
    // One pass over the table's text: a marker that an argument brings in stays as it came.
    struct Marker {
        qsizetype at;
        qsizetype size;
        qsizetype argument;
    };
    QList<Marker> markers;
    for (qsizetype n = 0; n < arguments.size(); ++n) {
        // Markers count from 1: "~1" stands for arguments[0]. Only the first occurrence of each is
        // noted.
        const QString marker = QLatin1Char('~') + QString::number(n + 1);
        const qsizetype at = text.indexOf(marker);
        if (at >= 0)
            markers.append({at, marker.size(), n});
    }
    // Working from the end backwards keeps the noted positions valid, as a replacement shifts only
    // the text behind it. With "Page ~1 of ~2" and the arguments "3" and "~1", position 11 is
    // filled first, then position 5, giving "Page 3 of ~1".
    std::sort(markers.begin(), markers.end(), [](const Marker& a, const Marker& b) { return a.at > b.at; });
    qsizetype end = text.size();
    for (const Marker& marker : std::as_const(markers)) {
        // A marker inside a later one ("~1" of "~12") gives way to it.
        if (marker.at + marker.size > end)
            continue;
        text.replace(marker.at, marker.size, arguments[marker.argument]);
        // From here on the text is settled; a marker may be replaced only if it ends at or before
        // this point.
        end = marker.at;
    }
    return text;
}
