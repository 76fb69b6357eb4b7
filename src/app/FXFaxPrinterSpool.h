#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

// Takes the jobs that the fax printer's backend leaves for this user in "<spool root>/<uid>".
// The folder counts only while it is a folder of the user's own, mode 0700, not a link: any
// other is left alone. Each plain file that is not hidden moves once into the target folder
// under a cleaned free name and goes to the receiver there; a file that cannot move stays where
// it is, is logged and is not tried again while the spool lives. Runs on the UI thread.
class FXFaxPrinterSpool : public QObject {
    Q_OBJECT

public:
    using Receiver = std::function<void(const QString& file)>;

    // root empty: DefaultRoot().
    FXFaxPrinterSpool(QString target, Receiver receiver, QString root = {}, QObject* parent = nullptr);

    // NORVANE_FAX_SPOOL when set, else "/var/spool/norvane-fax".
    static QString DefaultRoot();
    QString Folder() const { return mFolder; }

    // Takes what waits and watches for more; the root too, where the folder may appear later.
    void Start();

private:
    void Scan();
    // The folder, opened when it is the user's own; -1 otherwise.
    int OpenOwnFolder();
    void Take(int folder, const QByteArray& name);
    void SetAside(const QByteArray& name, const QString& why);

    QString mTarget;
    Receiver mReceiver;
    QString mRoot;
    QString mFolder;
    QFileSystemWatcher mWatcher;
    // Names that could not move, and whether the folder's refusal is logged already.
    QSet<QByteArray> mSetAside;
    bool mRefusalLogged = false;
};
