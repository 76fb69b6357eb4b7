#include "AppFixture.h"

#include "actions/FileDialogAnswers.h"
#include "model/FXMonitor.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "support/EventWait.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"

#include <QAbstractButton>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace {

class NoticeListener : public FXMonitor {
public:
    bool ModelChanged(FXObject*, const QString& hint) override {
        heard << hint;
        return false;
    }
    QStringList heard;
};

// "name|path" of each user folder.
QStringList Listed(const App& app) {
    QStringList listed;
    for (int i = 0; i < app.ClientSession().UserFolderCount(); ++i)
        listed << app.ClientSession().UserFolder(i)->Name() + QLatin1Char('|') +
                      app.ClientSession().UserFolder(i)->Folder();
    return listed;
}

// "name|path" of each entry of the user folders list file, read from disk.
QStringList ListFile(const App& app) {
    QFile file(QDir(app.ClientSession().ConfigurationFolder())
                   .filePath(QStringLiteral("Norvane Ziz Arurod User Folders")));
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(file.readAll()))
        return {QStringLiteral("unreadable")};
    QStringList listed;
    for (QDomElement folder = document.documentElement().firstChildElement(QStringLiteral("folder"));
         !folder.isNull(); folder = folder.nextSiblingElement(QStringLiteral("folder")))
        listed << folder.attribute(QStringLiteral("name")) + QLatin1Char('|') +
                      QDir::cleanPath(folder.attribute(QStringLiteral("path")));
    return listed;
}

bool Private(const QString& folder) {
    constexpr auto kOwner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions permissions = QFile::permissions(folder);
    return QFileInfo(folder).isDir() && (permissions & kOwner) == kOwner && !(permissions & kOthers);
}

using NewFolderMenuTest = AppFixture;

} // namespace

TEST_F(NewFolderMenuTest, FileNewFolderMakesListsOrRefusesTheNamedFolder) {
    Open();
    NoticeListener listener;
    mApp->AppendMonitor(&listener);
    const QString faxes = mApp->ClientSession().UserFaxesFolder();
    const QString home = TemporaryHome::Path();
    QDir().mkpath(faxes + QStringLiteral("/Taken"));
    QDir().mkpath(home + QStringLiteral("/Elsewhere"));
    QFile notes(faxes + QStringLiteral("/Notes"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    const QString untitled = faxes + QLatin1Char('/') + mApp->LocalizedString(QStringLiteral("Untitled"));
    const QString exists =
        mApp->LocalizedString(QStringLiteral("FileNewFolderExists"), {QStringLiteral("~")});
    const QString outside =
        mApp->LocalizedString(QStringLiteral("FileNewFolderOutside"), {QStringLiteral("~")});

    const struct Case {
        const char* name;
        QString chosen;
        // "name|path" added to the list; empty for none.
        QString added;
        // The alert that the user sees instead; empty for none.
        QString alert;
    } cases[] = {
        {"the suggested name in the start folder", untitled, QStringLiteral("Untitled|") + untitled, {}},
        {"a dotted name",
         faxes + QStringLiteral("/Faxes 31.12.2026"),
         QStringLiteral("Faxes 31.12.2026|") + faxes + QStringLiteral("/Faxes 31.12.2026"),
         {}},
        // The list file keeps only folders inside User Faxes.
        {"outside the user faxes folder",
         home + QStringLiteral("/Elsewhere/Filed"),
         {},
         QString(outside).replace(u'~', "Filed")},
        {"an existing folder", faxes + QStringLiteral("/Taken"), {}, QString(exists).replace(u'~', "Taken")},
        {"a listed folder whose directory went", untitled, {}, QString(exists).replace(u'~', "Untitled")},
        {"a parent that cannot hold a folder",
         faxes + QStringLiteral("/Notes/New"),
         {},
         QStringLiteral("error")},
        {"cancelled", QString(), {}, {}},
    };
    QStringList listed;
    FileDialogAnswers dialogs;
    FXMenuItem* item = FXMenuBar::Instance()->Find(QStringLiteral("MenuNewFolder"));
    ASSERT_TRUE(item);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name == std::string("a listed folder whose directory went")) {
            ASSERT_TRUE(QDir(untitled).removeRecursively());
        }
        item->SetEnabled(false);
        mApp->Event_EnableMenuItems();
        EXPECT_TRUE(item->Enabled());
        dialogs.files.push_back(c.chosen);
        EXPECT_TRUE(mApp->MenuActions()->MenuHandlers().Run(QStringLiteral("MenuNewFolder")));
        const FXFileDialogRequest request = dialogs.requests.last();
        EXPECT_EQ(request.mode, FXFileDialogRequest::Mode::Save);
        EXPECT_EQ(request.title, mApp->LocalizedString(QStringLiteral("NewFolderTitle")));
        EXPECT_EQ(request.actionCaption, mApp->LocalizedString(QStringLiteral("NewFolderCreate")));
        EXPECT_EQ(request.cancelCaption, mApp->LocalizedString(QStringLiteral("CancelButton")));
        EXPECT_EQ(request.startFolder + QLatin1Char('/') + request.suggestedName, untitled);
        EXPECT_TRUE(request.fileTypes.isEmpty());

        const QList<QMessageBox*> alerts = VisibleAlerts();
        ASSERT_EQ(alerts.size(), c.alert.isEmpty() ? 0 : 1);
        if (!c.alert.isEmpty()) {
            if (c.alert != QStringLiteral("error")) {
                EXPECT_EQ(alerts[0]->text(), c.alert);
            }
            alerts[0]->buttons().value(0)->click();
            delete alerts[0];
        }
        ASSERT_TRUE(WaitFor([&] { return !mApp->MenuActions()->NewFolderAction()->Running(); }, 5000));
        if (!c.added.isEmpty()) {
            listed << c.added;
            EXPECT_TRUE(Private(c.added.section(QLatin1Char('|'), 1)));
        }
        EXPECT_EQ(Listed(*mApp), listed);
        EXPECT_EQ(ListFile(*mApp), listed);
        EXPECT_EQ(listener.heard.count(QStringLiteral("UserFolderAdded")), listed.size());
    }
    EXPECT_FALSE(QFileInfo::exists(faxes + QStringLiteral("/Notes/New")));
    mApp->RemoveMonitor(&listener);
}
