#pragma once

#include "FXLanguage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

// The text tables: the default table with the chosen language's file laid over it, looked up
// by key without regard to letter case. A switch builds the new table aside and swaps it in
// whole, so a lookup from a worker never sees a half-filled table.
class FXLocalization {
public:
    using Table = QHash<QString, QString>;

    FXLocalization(const QString& defaultStringsFile, const QString& languagesFolder);

    // Lists the language files of the languages folder (in name order), with a built-in
    // English entry in front unless a file has the code "en". Raises IOException when a
    // language file cannot be read.
    void LoadLanguagesInfo();
    QList<FXLanguage> Languages() const;

    // Makes the language with that code current. Raises IOException when its file cannot be
    // read; the table then holds the defaults and what was read before the failure.
    void SetLanguage(const QString& code);

    QString LocalizedString(const QString& key, const QStringList& arguments = {}) const;

    // The default table's text, read on first use and kept for the run.
    QString DefaultStrings();

    // Key and text of a table line, trimmed; no elements when the line holds no entry.
    static QStringList ParseLocalizedLine(const QString& line);
    static void LoadLocalizedStrings(const QString& file, Table& table);
    static QString Substitute(QString text, const QStringList& arguments);

private:
    static QString Fold(const QString& key) { return key.toCaseFolded(); }
    void Publish(Table table);

    QString mDefaultStringsFile;
    QString mLanguagesFolder;
    QList<FXLanguage> mLanguages;
    bool mDefaultStringsRead = false;
    QString mDefaultStrings;

    mutable std::mutex mTableMutex;
    std::shared_ptr<const Table> mTable = std::make_shared<const Table>();
};
