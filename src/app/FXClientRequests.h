#pragma once

#include "FXActivation.h"
#include "FXDocumentRouter.h"
#include "actions/FXViewFaxQueue.h"
#include "platform/ClientRequest.h"
#include "platform/RequestChannel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The requests that reach the client from outside: a launch's command line (its own, or a later
// launch's handed over), and the events other programs of the user's send, a quick fax (a new
// fax of these files) or a view fax (this fax of this account's queue). One process serves the
// user: a later launch hands its command line to it and ends. A marker file in the user data
// folder tells that such a request is on its way, so that nothing else opens meanwhile.
class FXClientRequests : public QObject {
    Q_OBJECT

public:
    // How long a later launch waits for the running client to take its command line.
    static constexpr int kHandOverWaitMs = 10000;

    // The view-fax requests name accounts of the session.
    FXClientRequests(QString userDataFolder, const FXSessionContext& session, QObject* parent = nullptr);
    ~FXClientRequests() override;

    // Serves the requests sent to name from now on: none then. When another process serves
    // them already, hands it this launch's arguments (the program first) instead and answers
    // the exit status for this launch: 0 once they were taken, 1 when that process did not
    // answer.
    std::optional<int> Listen(const QString& name, const QStringList& arguments);

    // The end of the open event, with the launch's own arguments (the file manager passes the
    // files to open there): removes the markers of requests the command line does not make,
    // shows the main window unless the command line asks for a quick fax or a view fax that
    // is served, serves the command line, then the requests that arrived meanwhile. True when
    // the main window was shown.
    bool ServeStartUp(const QStringList& arguments);

    // An event of the client's class, "NVFX", and the ids "qfax" and "vfax", in any letter
    // case; every other event is not handled.
    bool HandleEvent(const platform::ClientRequest& event);
    // A command line's tokens, the program first: none after it activates the client;
    // "-quickfax" and "-viewfax" (in any letter case) make their requests; otherwise every
    // token that names an existing file is opened as a document.
    bool HandleCommandLine(const QStringList& tokens);
    bool HandleCommandLine(const QString& commandLine);

    // Whether the marker "~QuickFax" or "~ViewFax" lies in the user data folder.
    bool IsQuickFax() const;
    bool IsViewFax() const;

    // The composer's quick fax takes the files; until it is set a quick fax is logged and not
    // handled.
    void SetQuickFaxReceiver(std::function<void(const QStringList& files)> receiver) {
        mQuickFax = std::move(receiver);
    }
    FXActivation& Activation() { return mActivation; }
    FXDocumentRouter& Documents() { return mDocuments; }
    // Whether a view fax request is still being served.
    bool WorkersRunning() const;

private:
    bool Take(const platform::ClientRequest& request);
    bool Serve(const platform::ClientRequest& request);
    bool QuickFax(const QStringList& files);
    // faxID is the request's text, which names a fax by its digits alone.
    bool ViewFax(const QString& account, const QString& queue, const QString& faxID);
    QString Marker(const QString& name) const;
    void RemoveMarker(const QString& name) const;

    QString mUserDataFolder;
    FXActivation mActivation;
    FXDocumentRouter mDocuments;
    platform::RequestChannel mChannel;
    std::function<void(const QStringList& files)> mQuickFax;
    // Why the client serves no requests this run; logged once the log is open.
    QString mListenFailure;
    // Requests taken before start-up served its own command line wait for it.
    bool mServing = false;
    QList<platform::ClientRequest> mWaiting;
    // Uses the activation's login monitor: declared after it, so that its requests end first.
    FXViewFaxQueue mViewFaxes;
};
