#pragma once

#include <QString>

// One selectable interface language: its code, its display name and its text table file
// (none for the built-in English entry).
class FXLanguage {
public:
    FXLanguage(const QString& identifier, const QString& label, const QString& file);

    QString Identifier() const { return mIdentifier; }
    QString Label() const { return mLabel; }
    QString File() const { return mFile; }

private:
    QString mIdentifier;
    QString mLabel;
    QString mFile;
};
