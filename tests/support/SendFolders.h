#pragma once

#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "rpc/FXSessionContext.h"
#include "support/TemporaryHome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The application's pending and sent faxes folders under the test's home, as a send files a
// fax. The session's for the object's lifetime.
class SendFolders : public FXUserFolderRegistry {
public:
    explicit SendFolders(FXSessionContext& session) : mSession(session) { session.SetUserFolders(this); }
    ~SendFolders() override { mSession.SetUserFolders(nullptr); }

    std::shared_ptr<FXPendingFaxesFolder> PendingFaxesFolder() const override { return pending; }
    std::shared_ptr<FXSentFaxesFolder> SentFaxesFolder() const override { return sent; }

    // The subjects that the folder's index on disk lists, read by a folder of its own.
    template <class Folder> static QStringList SubjectsOnDisk() {
        Folder folder(Parent());
        folder.Load();
        QStringList subjects;
        for (int i = 0; i < folder.Count(); ++i)
            subjects << folder.Fax(i)->Subject();
        return subjects;
    }
    static QString Parent() { return TemporaryHome::Path() + QStringLiteral("/User Data"); }

    std::shared_ptr<FXPendingFaxesFolder> pending = std::make_shared<FXPendingFaxesFolder>(Parent());
    std::shared_ptr<FXSentFaxesFolder> sent = std::make_shared<FXSentFaxesFolder>(Parent());

private:
    FXSessionContext& mSession;
};
