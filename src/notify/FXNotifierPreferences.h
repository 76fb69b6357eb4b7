#pragma once

#include "FXFileReading.h"
#include "model/FXPreferencesFile.h"

#include <QHash>
#include <QList>
#include <QString>

// The notifier's view of the client's file "Client Preferences", read and written through the
// model's reading of that file: only "Language" and "NotifierBounds" (keys ignore letter case),
// each with its default. Loading never changes the file; a file that cannot be read leaves the
// values of the last good load.
class FXNotifierPreferences {
public:
    // Binds the file in the folder "Norvane Fax" of the preferences folder, creating that folder,
    // and sets the defaults; reads nothing.
    FXNotifierPreferences();

    // Reads the file when it exists: of each key the last element with a text; without one
    // the default stays. Raises
    // IOException when the file cannot be read or parsed.
    void Load();
    // Whether the file changed since the last good load (a missing file never has).
    bool Changed() const { return mReading.Changed(); }
    // Writes the held "NotifierBounds" into the file, leaving every other element as the file
    // has it (FXPreferencesFile::WriteElement). A file that cannot be read or parsed is not
    // written (IOException).
    void SaveBounds();
    void SetDefaults();

    // The empty text when the key is not held.
    QString StringSetting(const QString& key) const;
    // Four integers, left, top, width and height; -1 where nothing usable is stored.
    QList<int> BoundsSetting(const QString& key) const;
    // Stores the first four integers in memory; fewer than four raise OutOfBoundsException.
    void SetBoundsSetting(const QString& key, const QList<int>& bounds);

    QString File() const { return mFile.File(); }

private:
    static QString Fold(const QString& key) { return key.toCaseFolded(); }

    FXPreferencesFile mFile;
    FXFileReading mReading;
    QHash<QString, QString> mSettings;
};
