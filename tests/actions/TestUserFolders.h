#pragma once

#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "rpc/FXSessionContext.h"

#include <QDir>
#include <QList>
#include <QStringList>

// The application's user folders as a test holds them. The session's for the object's lifetime.
class TestUserFolders : public FXUserFolderRegistry {
public:
    explicit TestUserFolders(FXSessionContext& session) : mSession(session) { session.SetUserFolders(this); }
    ~TestUserFolders() override { mSession.SetUserFolders(nullptr); }

    QString UserFaxesFolder() const override { return root; }
    QList<std::shared_ptr<FXLocalIncomingFolder>> UserFolders() const override { return folders; }
    void AppendUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) override {
        folders << folder;
        filesWhenAppended << QDir(folder->Folder()).entryList(QDir::Files);
    }
    void RemoveUserFolder(const std::shared_ptr<FXLocalIncomingFolder>& folder) override {
        folders.removeAll(folder);
        removed << folder;
    }

    QString root;
    QList<std::shared_ptr<FXLocalIncomingFolder>> folders;
    // The files in each appended folder's directory at the time it was appended.
    QList<QStringList> filesWhenAppended;
    QList<std::shared_ptr<FXLocalIncomingFolder>> removed;

private:
    FXSessionContext& mSession;
};
