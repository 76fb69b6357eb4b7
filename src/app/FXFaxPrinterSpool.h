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
// it is, is logged and is not tried again while the spool lives, and so does a job larger than
// kMostJobBytes, which the user is told of. The folder is watched on the UI thread; the jobs
// move on a worker, a copy across file systems being as long as the job, and the receiver has
// them on the UI thread.
class FXFaxPrinterSpool : public QObject {
    Q_OBJECT

public:
    using Receiver = std::function<void(const QString& file)>;
    static constexpr qint64 kMostJobBytes = qint64(512) * 1024 * 1024;

    // root empty: DefaultRoot().
    FXFaxPrinterSpool(QString target, Receiver receiver, QString root = {}, QObject* parent = nullptr);
    // Ends a pass under way: a job it has not handed on stays or waits in the target folder.
    ~FXFaxPrinterSpool() override;

    // NORVANE_FAX_SPOOL when set, else "/var/spool/norvane-fax".
    static QString DefaultRoot();
    QString Folder() const { return mFolder; }

    // Takes what waits and watches for more; the root too, where the folder may appear later.
    void Start();
    // A pass over the folder is under way on the worker.
    bool Passing() const { return mPassing; }

private:
    struct Pass;

    // Starts a pass over the folder on a worker, or another after the one under way.
    void Scan();
    // On the worker, with files alone: takes the folder's jobs, except those set aside.
    static void Walk(const QString& path, const QString& target, const QSet<QByteArray>& setAside,
                     Pass& pass);
    // The folder, opened when it is the user's own; -1 otherwise.
    static int OpenOwnFolder(const QString& path, Pass& pass);
    static void Take(int folder, const QByteArray& name, const QString& target, Pass& pass);
    // On the UI thread: what the pass did goes to the log, the user and the receiver.
    void Passed(const Pass& pass);
    void SetAside(const QByteArray& name, const QString& why);

    QString mTarget;
    Receiver mReceiver;
    QString mRoot;
    QString mFolder;
    QFileSystemWatcher mWatcher;
    // Names that could not move, and whether the folder's refusal is logged already.
    QSet<QByteArray> mSetAside;
    bool mRefusalLogged = false;
    bool mPassing = false;
    bool mScanAgain = false;
};
