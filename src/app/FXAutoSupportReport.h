#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class FXAccount;
class FXEmail;

// The automatic support report after repeated faults of the program. The log and the system
// profile carry fax subjects, numbers and names off the machine, so nothing leaves without the
// user's consent: the report collects its files in the background, then asks, showing the
// report and the profile; only "AutoReportSend" fetches the mail settings and sends, on a
// worker. The outcome is logged and never reaches the handler of unhandled errors again. One
// report at a time: a fault while one is under way asks nothing more.
class FXAutoSupportReport : public QObject {
    Q_OBJECT

public:
    static inline const QString kSubject = QStringLiteral("Auto-report on unhandled exception");

    // logFolder holds the client's log; version is the client's version text.
    FXAutoSupportReport(const QString& logFolder, const QString& version, QObject* parent = nullptr);
    // Work still running is cancelled and waited for; the files go to the Trash.
    ~FXAutoSupportReport() override;

    // On the UI thread, the report of a fault: from the user of the first online account, else
    // of selected (the main window's), else of the first account, with that account's server.
    void StartFor(const QList<std::shared_ptr<FXAccount>>& accounts,
                  const std::shared_ptr<FXAccount>& selected, const QString& message, const QString& details,
                  const QString& trace);
    // On the UI thread: starts the report of senderName (from senderAddress) with the text,
    // unless one is under way; returns at once.
    void Start(const QString& senderName, const QString& senderAddress, const QString& text);
    // Collecting, asking or sending.
    bool Running() const { return mRunning; }
    // The question while it shows; none otherwise.
    QMessageBox* Question() const { return mQuestion; }

private:
    void Ask(const QString& text);
    void Send(const QString& text);
    void End(const QString& outcome);

    QString mLogFolder;
    QString mVersion;
    QString mSenderName;
    QString mSenderAddress;
    std::shared_ptr<FXEmail> mEmail;
    QPointer<QMessageBox> mQuestion;
    bool mRunning = false;
};
