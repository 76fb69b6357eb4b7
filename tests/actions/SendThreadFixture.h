#pragma once

#include "HostWindows.h"
#include "KilledSender.h"

#include "model/FXMonitor.h"
#include "model/FXPreferences.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/QueueFixture.h"
#include "support/SendFolders.h"
#include "support/SendableFax.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <functional>
#include <memory>

// Pending faxes of a logged-in account of the simulator, which the tests send, and the window
// that shows the sends' progress and questions.
class SendThread : public QueueTest {
protected:
    SendThread() {
        services.SetPreferences(&preferences);
        FXFileConfinement::AddRoot(tempFolder);
        registry.accounts << account;
        for (const char* key : {"SendSendingFax", "SendMergingAnnotations", "SendAttachmentTooLarge",
                                "OKButton", "CancelButton", "SendMergingAnnotationsFailed"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        services.SetText(QStringLiteral("SendAttachmentTooLargeMessage"), QStringLiteral("too large: ~1"));
    }
    ~SendThread() override { FXFileConfinement::RemoveRoot(tempFolder); }

    // The fax kept among the pending faxes, as the composer leaves it.
    std::shared_ptr<FXOutgoingFax> PendingFax(const QString& subject, std::initializer_list<int> pages) {
        auto fax = SendableFax(account, subject, tempFolder, pages,
                               {Recipient({{"FullName", "Ada"}, {"FaxNumber", "555-0101"}})});
        folders.pending->Append(fax);
        folders.pending->Save();
        return fax;
    }

    QJsonArray Sends() const { return ServerQueues().value(QStringLiteral("sends")).toArray(); }
    QList<QJsonObject> SendsOf(const QString& subject) const {
        return SendsOfSubject(ServerQueues(), subject);
    }

    FXPreferences preferences;
    SendFolders folders{session};
    RecordingWindow monitor;
};

// Runs heard on the UI thread for each notice of the watched record, while it lives.
class Notices : public FXMonitor {
public:
    Notices(FXObject& watched, std::function<void(FXObject* source, const QString& hint)> heard)
        : mWatched(watched), mHeard(std::move(heard)) {
        mWatched.AppendMonitor(this);
    }
    ~Notices() { mWatched.RemoveMonitor(this); }
    bool ModelChanged(FXObject* source, const QString& hint) override {
        mHeard(source, hint);
        return false;
    }

private:
    FXObject& mWatched;
    std::function<void(FXObject*, const QString&)> mHeard;
};
