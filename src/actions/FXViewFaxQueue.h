#pragma once

#include "model/fax/FXFaxID.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class FXProgressMonitor;
class FXSessionContext;

// The view-fax requests from outside the main window, served one at a time in the order they
// came: a burst of them must not become as many logins, waits and dialogs side by side. A
// request for a fax that already waits or is being served adds nothing. Once a request ended
// at its account (missing, or offline after its login), the requests for that account are
// dropped until the queue has run empty, so that the user meets its login and its alert once.
class FXViewFaxQueue : public QObject {
public:
    // loginMonitor gives the window that shows a login's progress when a request starts. The
    // requests name accounts of the session.
    FXViewFaxQueue(QString userDataFolder, std::function<FXProgressMonitor*()> loginMonitor,
                   const FXSessionContext& session, QObject* parent = nullptr);
    // Cancels the request being served and waits for its end; the waiting ones are dropped.
    ~FXViewFaxQueue() override;

    // On the UI thread; returns at once. The request's marker is gone when this returns: the
    // request has arrived.
    void Add(const QString& accountName, const QString& queue, FXFaxID faxID);
    // Whether a request is being served or waits.
    bool Busy() const { return mServing.has_value() || !mWaiting.isEmpty(); }

private:
    struct Request {
        QString accountName;
        QString queue;
        FXFaxID faxID;
        bool operator==(const Request& other) const;
    };

    void ServeNext();
    void Served(const Request& request, bool reachedAccount, const std::exception_ptr& failure);

    QString mUserDataFolder;
    std::function<FXProgressMonitor*()> mLoginMonitor;
    const FXSessionContext& mSession;
    QList<Request> mWaiting;
    std::optional<Request> mServing;
    // Folded to lower case, as the requests name accounts in any letter case.
    QSet<QString> mUnreachedAccounts;
};
