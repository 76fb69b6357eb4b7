/*
 * Finds a Hunspell dictionary on disk and converts words between QString and the dictionary's
 * encoding around each call. Open constructs a checker for the first readable pair of files; the
 * constructor settles mUtf8 once, and Correct and Suggestions depend on it through Encoded and
 * Decoded.
 */
#include "SpellChecker.h"

#include <QDir>
#include <QFileInfo>

#include <hunspell.hxx>

namespace platform {

std::unique_ptr<SpellChecker> SpellChecker::Open(const QStringList& folders, const QString& language) {
    for (const QString& folder : folders) {
        const QDir dir(folder);
        QStringList names{language};
        // The asked language comes first, then the English ones by name: "de_DE" beside en_GB and
        // en_US is tried as de_DE, en_GB, en_US, before the next folder is looked at.
        names << dir.entryList({QStringLiteral("en_*.dic")}, QDir::Files, QDir::Name)
                     .replaceInStrings(QStringLiteral(".dic"), QString());
        for (const QString& name : std::as_const(names)) {
            const QString affix = dir.filePath(name + QStringLiteral(".aff"));
            const QString words = dir.filePath(name + QStringLiteral(".dic"));
            // Hunspell's constructor does not report a missing file, so both files are tested
            // before it runs.
            if (!name.isEmpty() && QFileInfo(affix).isReadable() && QFileInfo(words).isReadable())
                return std::unique_ptr<SpellChecker>(new SpellChecker(affix, words, name));
        }
    }
    return nullptr;
}

QStringList SpellChecker::Folders() {
    const QString path = qEnvironmentVariable("DICPATH");
    // Empty parts are dropped: "/a::/b" gives two folders.
    if (!path.isEmpty())
        return path.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell/dicts")};
}

SpellChecker::SpellChecker(const QString& affixFile, const QString& dictionaryFile, const QString& name)
    : mHunspell(std::make_unique<Hunspell>(QFile::encodeName(affixFile).constData(),
                                           QFile::encodeName(dictionaryFile).constData())),
      mName(name) {
    // Older dictionaries keep their words in Latin-1.
    const QString encoding = QString::fromStdString(mHunspell->get_dict_encoding()).toUpper();
    mUtf8 = encoding.isEmpty() || encoding == QStringLiteral("UTF-8");
}

// Defined here, where Hunspell is a complete type, as the unique_ptr needs it to delete one.
SpellChecker::~SpellChecker() = default;

bool SpellChecker::Correct(const QString& word) const {
    return mHunspell->spell(Encoded(word));
}

QStringList SpellChecker::Suggestions(const QString& word) const {
    QStringList suggestions;
    for (const std::string& suggestion : mHunspell->suggest(Encoded(word)))
        suggestions << Decoded(suggestion);
    return suggestions;
}

std::string SpellChecker::Encoded(const QString& word) const {
    return mUtf8 ? word.toStdString() : word.toLatin1().toStdString();
}

QString SpellChecker::Decoded(const std::string& word) const {
    return mUtf8 ? QString::fromStdString(word) : QString::fromLatin1(word.data(), qsizetype(word.size()));
}

} // namespace platform
