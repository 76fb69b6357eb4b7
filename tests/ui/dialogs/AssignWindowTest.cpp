/*
 * Opens the assign sheet on a made-up account and fax and checks its list, its Assign button and
 * the results it gives back. Account and Fax build the input, Open shows the sheet on the
 * fixture's host, and Rows, SelectedRow and SelectedPath turn the list into plain strings to
 * compare. A table of preselections drives one parameterized test, and the others each follow one
 * behaviour through clicks, keys and folder changes. Localized texts have to be set before the
 * sheet opens, and results are read from the sheet after it has closed.
 */
#include "DialogFixture.h"

#include "model/FXAccount.h"
#include "model/FXServer.h"
#include "model/FXUser.h"
#include "model/FXUserGroup.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "ui/chrome/FXEditField.h"
#include "ui/dialogs/FXAssignWindow.h"
#include "ui/listkit/FXListBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// ownUser is set on the account alone and not added to the server's users, so a case can have an
// own user whom the server does not list.
std::shared_ptr<FXAccount> Account(const QStringList& users, const QStringList& groups,
                                   const QString& ownUser) {
    auto account = FXAccount::New();
    account->User()->SetName(ownUser);
    account->Server()->Users() = users;
    for (const QString& name : groups) {
        auto group = std::make_shared<FXUserGroup>();
        group->SetName(name);
        account->Server()->Groups().append(group);
    }
    return account;
}

// A queued fax; an empty recipient gives a fax that names no one.
std::shared_ptr<FXIncomingFax> Fax(const QString& recipient) {
    auto fax = std::make_shared<FXIncomingFax>();
    fax->SetSender(QStringLiteral("Ann Lee"));
    fax->SetSenderNumber(QStringLiteral("555 0100"));
    fax->SetSubject(QStringLiteral("Order"));
    if (!recipient.isEmpty()) {
        auto contact = std::make_shared<FXContact>();
        contact->SetValue(QStringLiteral("FullName"), recipient);
        fax->AppendRecipient(contact, {});
    }
    return fax;
}

// Every row as "text" or, under a folder, "  text".
QStringList Rows(const FXListBox& list) {
    QStringList rows;
    // The indent becomes two spaces per level, so a user directly under a folder reads "  jdoe"
    // and a folder reads "Users".
    for (int row = 0; row < list.RowCount(); ++row)
        rows << QString(list.Rows()->RowIndent(row) * 2, QLatin1Char(' ')) + list.Cell(row, 0);
    return rows;
}

// The selected row as Rows shows it; empty when none is.
QString SelectedRow(const FXListBox& list) {
    const int row = list.ListIndex();
    return row < 0 ? QString() : Rows(list).at(row);
}

// The selected row as "folder/text", or its text at the top level; empty when none is.
QString SelectedPath(const FXListBox& list) {
    const int row = list.ListIndex();
    if (row < 0)
        return {};
    // Walks up from the selected row to the nearest row without indent. With the rows No
    // Recipient, Users and jdoe, index 2 has indent 1, the walk stops at index 1, and the result
    // is "Users/jdoe". This tells a user from a group of the same name, which SelectedRow cannot.
    int folder = row;
    while (folder >= 0 && list.Rows()->RowIndent(folder) > 0)
        --folder;
    return folder == row ? list.Cell(row, 0) : list.Cell(folder, 0) + QLatin1Char('/') + list.Cell(row, 0);
}

// The text must match in full, with the two leading spaces for a row under a folder. It gives the
// first match, or -1 when there is none, and SetListIndex takes -1 as no selection.
int RowOf(const FXListBox& list, const QString& shown) {
    return int(Rows(list).indexOf(shown));
}

class AssignWindowTest : public DialogTest {
protected:
    // These texts are in place before a test body runs, so the rows have known names. A test may
    // still replace one before it opens its sheet.
    AssignWindowTest() {
        services.SetText(QStringLiteral("NoRecipient"), QStringLiteral("No Recipient"));
        services.SetText(QStringLiteral("AssignUsersFolder"), QStringLiteral("Users"));
        services.SetText(QStringLiteral("AssignGroupsFolder"), QStringLiteral("Groups"));
    }
};

// One case of what the sheet selects as it opens. An empty recipient stands for a fax that names
// no one.
struct Preselection {
    const char* name;
    QStringList users;
    QStringList groups;
    QString recipient;
    QString ownUser;
    // Written as SelectedPath gives it; empty means that no row is selected and Assign is
    // disabled.
    QString selected;
};

// GoogleTest finds this by the type's namespace and shows the case's name in its messages instead
// of the raw bytes.
void PrintTo(const Preselection& preselection, std::ostream* out) {
    *out << preselection.name;
}

// The recipient is looked for among the users first, then among the groups. The own user counts
// only when the fax names no one: with recipient "zed" and own user "mary", nothing is selected
// although mary is listed. Matching in another letter case is covered for users.
const Preselection kPreselections[] = {
    {"recipient among the users", {"mary", "jdoe", "bob"}, {"sales"}, "jdoe", "mary", "Users/jdoe"},
    {"recipient in another letter case", {"mary", "jdoe"}, {}, "JDoe", "mary", "Users/jdoe"},
    {"recipient both user and group", {"jdoe"}, {"sales", "jdoe"}, "jdoe", "mary", "Users/jdoe"},
    {"recipient a group", {"mary"}, {"sales"}, "sales", "mary", "Groups/sales"},
    {"recipient in neither list", {"mary"}, {"sales"}, "zed", "mary", ""},
    {"no recipient, own user listed", {"bob", "jdoe"}, {"sales"}, "", "jdoe", "Users/jdoe"},
    {"no recipient, own user in another case", {"bob", "jdoe"}, {}, "", "JDOE", "Users/jdoe"},
    {"no recipient, own user both user and group", {"jdoe"}, {"jdoe"}, "", "jdoe", "Users/jdoe"},
    {"no recipient, own user a group", {"bob"}, {"jdoe"}, "", "jdoe", "Groups/jdoe"},
    {"no recipient, own user not listed", {"bob"}, {"sales"}, "", "jdoe", ""},
    {"empty server lists", {}, {}, "", "jdoe", ""},
};

class AssignPreselection : public AssignWindowTest, public ::testing::WithParamInterface<Preselection> {};

} // namespace

TEST_P(AssignPreselection, SelectsTheMatchingRowAndEnablesAssignOnlyThen) {
    const Preselection& p = GetParam();
    const QPointer<FXAssignWindow> sheet =
        Open<FXAssignWindow>(Account(p.users, p.groups, p.ownUser), Fax(p.recipient));
    FXListBox& list = *sheet->UserList();
    EXPECT_EQ(SelectedPath(list), p.selected);
    EXPECT_EQ(sheet->AssignAssign()->isEnabled(), !p.selected.isEmpty());
    // Both folders stay in the list with nothing under them, and the row for no recipient is there
    // as well.
    if (p.users.isEmpty() && p.groups.isEmpty()) {
        EXPECT_EQ(Rows(list), (QStringList{"No Recipient", "Users", "Groups"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AssignPreselection, ::testing::ValuesIn(kPreselections));

// Choosing the first row is a real answer with an empty recipient, which differs from a cancel
// only by Canceled.
TEST_F(AssignWindowTest, TheNoRecipientRowStaysFirstThroughTheSortAndGivesAnEmptyRecipient) {
    // A text that sorts after both folders.
    services.SetText(QStringLiteral("NoRecipient"), QStringLiteral("Zz Nobody"));
    const QPointer<FXAssignWindow> sheet = Open<FXAssignWindow>(
        Account({"carl", "Aaron", "bea"}, {"staff", "admins"}, "nobody"), Fax(QStringLiteral("bea")));
    FXListBox& list = *sheet->UserList();
    // Names are sorted within their folder only. A sort of the top level would put Groups before
    // Users and "Zz Nobody" last.
    EXPECT_EQ(Rows(list), (QStringList{"Zz Nobody", "Users", "  Aaron", "  bea", "  carl", "Groups",
                                       "  admins", "  staff"}));
    EXPECT_EQ(SelectedRow(list), QStringLiteral("  bea"));

    // Row 0 is the row for no recipient. The result must be empty and not the row's shown text.
    list.SetListIndex(0);
    ASSERT_TRUE(sheet->AssignAssign()->isEnabled());
    sheet->AssignAssign()->click();
    EXPECT_FALSE(sheet->Canceled());
    EXPECT_EQ(sheet->Recipient(), QString());
    EXPECT_EQ(sheet->Sender(), QStringLiteral("Ann Lee"));
}

TEST_F(AssignWindowTest, FolderRowsAndNoSelectionDisableAssignAndAGroupRowGivesTheGroupsName) {
    const QPointer<FXAssignWindow> sheet =
        Open<FXAssignWindow>(Account({"jdoe"}, {"sales"}, "jdoe"), Fax(QString()));
    FXListBox& list = *sheet->UserList();
    QPushButton& assign = *sheet->AssignAssign();
    // The fax names no one, so the own user jdoe is preselected and Assign starts enabled. The
    // disabled states below therefore come from the change of row.
    ASSERT_TRUE(assign.isEnabled());
    for (const QString& folder : {QStringLiteral("Users"), QStringLiteral("Groups")}) {
        list.SetListIndex(RowOf(list, folder));
        EXPECT_FALSE(assign.isEnabled()) << folder.toStdString();
        // Return presses only an enabled default button.
        QTest::keyClick(sheet.data(), Qt::Key_Return);
        EXPECT_FALSE(sheet->Closed());
    }
    list.SetListIndex(RowOf(list, QStringLiteral("  jdoe")));
    EXPECT_TRUE(assign.isEnabled());
    list.SetListIndex(-1);
    EXPECT_FALSE(assign.isEnabled());

    // The recipient is the bare group name, without the indent or the folder.
    list.SetListIndex(RowOf(list, QStringLiteral("  sales")));
    QTest::keyClick(sheet.data(), Qt::Key_Return);
    EXPECT_TRUE(sheet->Closed());
    EXPECT_FALSE(sheet->Canceled());
    EXPECT_EQ(sheet->Recipient(), QStringLiteral("sales"));
}

// Collapsing removes a folder's rows and expanding builds them again, so selection and button have
// to follow both steps.
TEST_F(AssignWindowTest, ExpandingAFolderAgainAddsItsRowsAnewAndKeepsAnExistingSelection) {
    const QPointer<FXAssignWindow> sheet =
        Open<FXAssignWindow>(Account({"jdoe", "bob"}, {}, "mary"), Fax(QStringLiteral("jdoe")));
    FXListBox& list = *sheet->UserList();
    // The index holds for the whole test, since collapsing and expanding Users changes only rows
    // below it.
    const int users = RowOf(list, QStringLiteral("Users"));
    // This row lies outside the folder, so its selection has to survive both the collapse and the
    // expansion.
    list.SetListIndex(0);
    list.SetExpanded(users, false);
    EXPECT_EQ(Rows(list), (QStringList{"No Recipient", "Users", "Groups"}));
    list.SetExpanded(users, true);
    // The rebuilt rows stand in the server's order, jdoe before bob, and not in the sorted order
    // the list has on opening.
    EXPECT_EQ(Rows(list), (QStringList{"No Recipient", "Users", "  jdoe", "  bob", "Groups"}));
    EXPECT_EQ(SelectedRow(list), QStringLiteral("No Recipient"));
    EXPECT_TRUE(sheet->AssignAssign()->isEnabled());

    // A selected row that goes with its folder leaves no one to assign to.
    list.SetListIndex(RowOf(list, QStringLiteral("  bob")));
    list.SetExpanded(users, false);
    EXPECT_FALSE(sheet->AssignAssign()->isEnabled());
    list.SetExpanded(users, true);
    // With nothing selected the fax's recipient is selected again.
    list.SetListIndex(-1);
    // It is the expansion that selects again. The choice falls on jdoe, whom the fax names; the
    // own user mary is not on the server's list.
    list.SetExpanded(users, false);
    list.SetExpanded(users, true);
    EXPECT_EQ(SelectedRow(list), QStringLiteral("  jdoe"));
    EXPECT_TRUE(sheet->AssignAssign()->isEnabled());
}

// The three fields take no part in enabling Assign, and their texts come back untrimmed. An
// emptied number or a subject of one space is accepted.
TEST_F(AssignWindowTest, TheFieldsArePrefilledFromTheFaxAndComeBackAsTyped) {
    const QPointer<FXAssignWindow> sheet =
        Open<FXAssignWindow>(Account({"jdoe"}, {}, "jdoe"), Fax(QString()));
    EXPECT_EQ(sheet->SenderField()->Text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(sheet->FaxNumberField()->Text(), QStringLiteral("555 0100"));
    EXPECT_EQ(sheet->SubjectField()->Text(), QStringLiteral("Order"));

    sheet->SenderField()->SetText(QStringLiteral("  Ann B. Lee "));
    sheet->FaxNumberField()->SetText(QString());
    sheet->SubjectField()->SetText(QStringLiteral(" "));
    // No row is chosen by hand here: the fax names no one, so the own user jdoe is already
    // selected and the button can be clicked.
    sheet->AssignAssign()->click();
    EXPECT_FALSE(sheet->Canceled());
    EXPECT_EQ(sheet->Recipient(), QStringLiteral("jdoe"));
    EXPECT_EQ(sheet->Sender(), QStringLiteral("  Ann B. Lee "));
    // A null QString equals an empty one, so this accepts either.
    EXPECT_EQ(sheet->SenderNumber(), QString());
    EXPECT_EQ(sheet->Subject(), QStringLiteral(" "));
}

// The texts are set before the sheet is made. The account has no users or groups, as captions and
// heading do not depend on them.
TEST_F(AssignWindowTest, TitleCaptionsAndHeadingAreLocalized) {
    services.SetText(QStringLiteral("FXAssignWindow"), QStringLiteral("Assign Fax"));
    services.SetText(QStringLiteral("AssignToLabel"), QStringLiteral("Give to:"));
    services.SetText(QStringLiteral("AssignUsersAndGroupsColumn"), QStringLiteral("Users and Groups"));
    const QPointer<FXAssignWindow> sheet = Open<FXAssignWindow>(Account({}, {}, "jdoe"), Fax(QString()));
    EXPECT_EQ(sheet->Title(), QStringLiteral("Assign Fax"));
    EXPECT_EQ(sheet->AssignToLabel()->text(), QStringLiteral("Give to:"));
    // A key the table lacks keeps the design caption.
    EXPECT_EQ(sheet->AssignSenderLabel()->text(), QStringLiteral("From:"));
    EXPECT_EQ(sheet->UserList()->Rows()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Users and Groups"));
    EXPECT_TRUE(sheet->UserList()->HeadingVisible());
}
