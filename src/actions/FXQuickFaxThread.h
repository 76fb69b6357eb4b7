#pragma once

#include <QString>
#include <QStringList>

// A quick fax: the documents another program hands the client become the attachments of a new
// fax, in their order, in a composer of its own. Runs on the UI thread.
class FXQuickFaxThread {
public:
    // userDataFolder holds the "~QuickFax" marker of the request on its way.
    FXQuickFaxThread(QStringList files, QString userDataFolder);

    // Removes the marker, opens the composer and attaches the files to it; the first file that
    // fails ends the run, what was attached before stays.
    void Run();

private:
    QStringList mFiles;
    QString mUserDataFolder;
};
