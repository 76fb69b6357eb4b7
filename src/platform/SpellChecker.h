#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

namespace platform {

// Words checked against an installed Hunspell dictionary (an ".aff" and a ".dic" file).
class SpellChecker {
public:
    // The dictionary of the language ("en_US") in the first folder that has one, else an English
    // one; none when no folder holds either.
    static std::unique_ptr<SpellChecker> Open(const QStringList& folders, const QString& language);
    // Where the dictionaries are: the folders of DICPATH (colon-separated) where it is set, as
    // Hunspell's own tools read it, else where Debian's dictionary packages install them.
    static QStringList Folders();

    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // The dictionary's name, its files' base name ("en_US").
    QString Name() const { return mName; }
    bool Correct(const QString& word) const;
    // The dictionary's likeliest replacements, best first.
    QStringList Suggestions(const QString& word) const;

private:
    SpellChecker(const QString& affixFile, const QString& dictionaryFile, const QString& name);
    std::string Encoded(const QString& word) const;
    QString Decoded(const std::string& word) const;

    std::unique_ptr<Hunspell> mHunspell;
    QString mName;
    bool mUtf8 = true;
};

} // namespace platform
