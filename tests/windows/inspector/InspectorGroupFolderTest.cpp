#include "InspectorFixture.h"

#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXUserFolderRegistry.h"
#include "model/fax/FXUserFoldersFile.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QString HomePath(const QString& name) {
    return QDir(TemporaryHome::Path()).filePath(name);
}

// The user folders as the client keeps them: the list file saved at every change.
class SavingUserFolders : public FXUserFolderRegistry {
public:
    SavingUserFolders(FXSessionContext& session, const QString& configuration, const QString& root)
        : mSession(session), mFile(configuration, root) {
        session.SetUserFolders(this);
    }
    ~SavingUserFolders() override { mSession.SetUserFolders(nullptr); }

    QList<std::shared_ptr<FXLocalIncomingFolder>> UserFolders() const override { return folders; }
    void UserFolderChanged(const std::shared_ptr<FXLocalIncomingFolder>&) override { mFile.Save(folders); }

    QList<std::shared_ptr<FXLocalIncomingFolder>> folders;

private:
    FXSessionContext& mSession;
    FXUserFoldersFile mFile;
};

// A session's user folders that only note the changes they are told of.
class NotedUserFolders : public FXUserFolderRegistry {
public:
    QList<std::shared_ptr<FXLocalIncomingFolder>> UserFolders() const override { return {}; }
    void UserFolderChanged(const std::shared_ptr<FXLocalIncomingFolder>& folder) override {
        changed << folder;
    }

    QList<std::shared_ptr<FXLocalIncomingFolder>> changed;
};

// The application's address book on its file, with the groups "Sales" and "Support" in that
// order, and the user folder "Kept" in the list file.
class InspectorGroupFolder : public InspectorTest {
protected:
    InspectorGroupFolder() {
        services.SetText("InspectorGroupNameAlreadyExists", "InspectorGroupNameAlreadyExists ~1");
        services.SetText("InspectorGroupNameEmpty", "InspectorGroupNameEmpty");
        services.SetText("OKButton", "OKButton");
        QDir(HomePath("Configuration")).removeRecursively();
        QDir(userFaxes).removeRecursively();
        QDir().mkpath(HomePath("Configuration"));
        QDir().mkpath(userFaxes);
        QFile::remove(bookFile);

        book->Load();
        for (const char* name : {"Sales", "Support"}) {
            auto contact = std::make_shared<FXContact>();
            contact->SetKind(FXContact::KindLocal);
            contact->SetValue("FullName", QString::fromLatin1(name) + " contact");
            contact->SetValue("FaxNumber", "555-0100");
            book->Append(contact);
            auto group = std::make_shared<FXContactGroup>();
            group->SetName(name);
            book->AppendInternal(group);
            group->Append(contact);
        }
        book->Save();
        services.SetAddressBook(book);

        auto folder = std::make_shared<FXLocalIncomingFolder>();
        folder->SetName("Kept");
        folder->SetFolder(QDir(userFaxes).filePath("Kept"));
        folders.folders << folder;
        folders.UserFolderChanged(folder);
    }
    ~InspectorGroupFolder() override {
        services.SetAddressBook(nullptr);
        FXFileConfinement::RemoveRoot(userFaxes);
    }

    // The book as the next start reads it.
    std::shared_ptr<FXAddressBook> Reread() const {
        auto again = std::make_shared<FXAddressBook>(bookFile);
        again->Load();
        return again;
    }

    // Types the name anew, as the user does, and presses Apply.
    void Apply(QLineEdit* field, const QString& name) {
        field->clear();
        field->setText(name);
        ASSERT_TRUE(Inspector()->InspectorApply()->isEnabled());
        QTest::mouseClick(Inspector()->InspectorApply(), Qt::LeftButton);
    }

    const QString bookFile = HomePath("Contacts.nvb");
    const QString userFaxes = HomePath("User Faxes");
    std::shared_ptr<FXAddressBook> book = std::make_shared<FXAddressBook>(bookFile);
    SavingUserFolders folders{session, HomePath("Configuration"), userFaxes};
};

struct Rename {
    const char* name;
    const char* shown;
    const char* typed;
    // The names of the two groups afterwards, in memory and on disk alike; none when refused.
    const char* stored[2];
    // The refusal's message.
    const char* refusal = nullptr;
};

void PrintTo(const Rename& rename, std::ostream* out) {
    *out << rename.name;
}

const Rename kRenames[] = {
    // Another group's name, whatever its letter case, is refused with a note.
    {"TakenInOtherCase", "Support", "sALES", {}, "InspectorGroupNameAlreadyExists sALES"},
    // A group without a name would not be read back from the file.
    {"Empty", "Sales", "", {}, "InspectorGroupNameEmpty"},
    // The own name is no rename, and the group found first by it is the group itself.
    {"OwnName", "Sales", "Sales", {"Sales", "Support"}},
    {"CaseOnly", "Support", "SUPPORT", {"Sales", "SUPPORT"}},
    {"NewName", "Sales", "Buyers", {"Buyers", "Support"}},
};

class InspectorGroupRename : public InspectorGroupFolder, public ::testing::WithParamInterface<Rename> {};

} // namespace

TEST_P(InspectorGroupRename, IsCheckedAndSavedAtOnce) {
    const Rename& rename = GetParam();
    const std::shared_ptr<FXContactGroup> group = book->Group(rename.shown);
    FXInspectorWindow* inspector = Inspector();
    inspector->SetTarget(nullptr, group);
    QLineEdit* field = inspector->Control<QLineEdit>("GroupNameField");
    EXPECT_EQ(field->text(), rename.shown);
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    const QByteArray before = [&] {
        QFile file(bookFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    Apply(field, rename.typed);
    const bool refused = !rename.stored[0];
    if (refused) {
        ASSERT_EQ(prompts.questions.size(), 1);
        EXPECT_EQ(prompts.questions[0].message, rename.refusal);
        EXPECT_EQ(prompts.questions[0].actionButton, "OKButton");
        // The note is read; the typed name stays for another try.
        EXPECT_FALSE(inspector->Steps().Held());
        EXPECT_TRUE(inspector->InspectorApply()->isEnabled());
        EXPECT_EQ(field->text(), rename.typed);
        EXPECT_EQ(group->Name(), rename.shown);
        QFile file(bookFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        return;
    }
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    EXPECT_EQ(inspector->windowTitle(), QStringLiteral("InspectorGroupTitle ") + group->Name());
    const std::shared_ptr<FXAddressBook> again = Reread();
    for (const auto& [groups, where] : {std::pair{book, "in memory"}, std::pair{again, "on disk"}}) {
        QStringList names;
        for (int i = 0; i < groups->Count(nullptr); ++i)
            if (const auto each = std::dynamic_pointer_cast<FXContactGroup>(groups->Item(i)))
                names << each->Name();
        EXPECT_EQ(names, (QStringList{rename.stored[0], rename.stored[1]})) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Names, InspectorGroupRename, ::testing::ValuesIn(kRenames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InspectorGroupFolder, AFolderRenamedInLetterCaseOnlyIsSavedAtOnce) {
    const std::shared_ptr<FXLocalIncomingFolder> folder = folders.folders.first();
    FXInspectorWindow* inspector = Inspector();
    inspector->SetTarget(nullptr, folder);
    QLineEdit* field = inspector->Control<QLineEdit>("FolderNameField");
    EXPECT_EQ(field->text(), "Kept");
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());

    Apply(field, "KEPT");
    EXPECT_FALSE(inspector->InspectorApply()->isEnabled());
    EXPECT_EQ(folder->Name(), "KEPT");
    EXPECT_EQ(inspector->windowTitle(), "InspectorFolderTitle KEPT");
    FXUserFoldersFile file(HomePath("Configuration"), userFaxes);
    const auto listed = file.Load();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0]->Name(), "KEPT");
}

// The rename goes to the user folders of the session the inspector was made with, whichever
// session is installed.
TEST_F(InspectorGroupFolder, AFolderRenameGoesToTheSessionTheInspectorWasMadeWith) {
    NotedUserFolders noted;
    FXSessionContext handed;
    handed.SetUserFolders(&noted);
    FXInspectorWindow* inspector = FXInspectorWindow::Instance(handed);
    const std::shared_ptr<FXLocalIncomingFolder> folder = folders.folders.first();
    inspector->SetTarget(nullptr, folder);
    Apply(inspector->Control<QLineEdit>("FolderNameField"), "Moved");
    EXPECT_EQ(folder->Name(), "Moved");
    EXPECT_EQ(noted.changed, QList{folder});
    // The installed session's list file holds the name as it was.
    const auto listed = FXUserFoldersFile(HomePath("Configuration"), userFaxes).Load();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0]->Name(), "Kept");
    FXWindow::Delete(inspector);
}
