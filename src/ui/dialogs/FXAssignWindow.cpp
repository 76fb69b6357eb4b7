/*
 * Offers a no-recipient row plus the server's users and groups in two folders, and turns the
 * chosen row into a recipient name. Open fills the fields from the fax and adds the three top
 * rows; UserList_ExpandRow, bound to the list's ExpandedRow, adds the names of a folder. What kind
 * a row is rests on its cell tag, not on its text. UserList_Change keeps the Assign button in step
 * with the selection, and AssignAssign_Action copies the row and the fields into the result
 * members before the sheet closes as accepted.
 */
#include "FXAssignWindow.h"

#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/FXServer.h"
#include "model/FXUser.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "ui/chrome/FXEditField.h"
#include "ui/listkit/FXListBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// Cell tags of the three fixed rows. Name rows carry none, so an empty tag means a user or a
// group, and a user who happens to be called "users" is still told apart from the folder.
const QString kNoRecipientTag = QStringLiteral("no recipient");
const QString kUsersTag = QStringLiteral("users");
const QString kGroupsTag = QStringLiteral("groups");

// Names match whatever their case, so "Anna" on the fax finds "ANNA" in the list.
bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

FXAssignWindow::FXAssignWindow(std::shared_ptr<FXAccount> account, std::shared_ptr<FXIncomingFax> fax,
                               QWidget* parent)
    : FXSheet(parent), mAccount(std::move(account)), mFax(std::move(fax)) {
    SetName(QStringLiteral("FXAssignWindow"));
    setWindowTitle(QStringLiteral("Assign"));
    // The rectangles in CreateControls are drawn up for the content size set next: the Assign
    // button ends at 221 + 84 = 305, which leaves 20 of the 325 at the right, and at 331 + 20 =
    // 351, which leaves 20 of the 371 below.
    CreateControls();
    SetContentSize(325, 371);
    setMinimumSize(325, 305);
    setMaximumSize(32000, 32000);
}

void FXAssignWindow::CreateControls() {
    mAssignAssign = MakeButton(QStringLiteral("Assign"), true);
    AddControl(mAssignAssign, QStringLiteral("AssignAssign"), QRect(221, 331, 84, 20),
               FXLock::Right | FXLock::Bottom);
    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(125, 331, 84, 20),
               FXLock::Right | FXLock::Bottom);
    SetCancelButton(mCancelButton);
    mAssignToLabel = new QLabel(QStringLiteral("Assign to:"));
    AddControl(mAssignToLabel, QStringLiteral("AssignToLabel"), QRect(20, 14, 285, 20),
               FXLock::Left | FXLock::Right);
    mUserList = new FXListBox;
    mUserList->SetColumnCount(1);
    mUserList->SetHeadingVisible(true);
    mUserList->SetHierarchical(true);
    mUserList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mUserList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The single column stretches to the full width, which is why the horizontal scroll bar can
    // stay off.
    mUserList->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The top level stays as built, so the no-recipient row stays first; the rows of each
    // folder sort by their names.
    mUserList->SetCompareRowsHandler(
        [this](int row1, int row2, int /*column*/, int& result) { return CompareRows(row1, row2, result); });
    AddControl(mUserList, QStringLiteral("UserList"), QRect(20, 46, 285, 173),
               FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    mAssignSenderLabel = new QLabel(QStringLiteral("From:"));
    AddControl(mAssignSenderLabel, QStringLiteral("AssignSenderLabel"), QRect(20, 232, 65, 20),
               FXLock::Bottom);
    mSenderField = new FXEditField;
    AddControl(mSenderField, QStringLiteral("SenderField"), QRect(97, 231, 208, 22),
               FXLock::Left | FXLock::Right | FXLock::Bottom);
    mAssignFaxNumberLabel = new QLabel(QStringLiteral("Fax #:"));
    AddControl(mAssignFaxNumberLabel, QStringLiteral("AssignFaxNumberLabel"), QRect(20, 264, 65, 20),
               FXLock::Bottom);
    mFaxNumberField = new FXEditField;
    AddControl(mFaxNumberField, QStringLiteral("FaxNumberField"), QRect(97, 263, 208, 22),
               FXLock::Left | FXLock::Right | FXLock::Bottom);
    mAssignSubjectLabel = new QLabel(QStringLiteral("Subject:"));
    AddControl(mAssignSubjectLabel, QStringLiteral("AssignSubjectLabel"), QRect(20, 296, 65, 20),
               FXLock::Bottom);
    mSubjectField = new FXEditField;
    AddControl(mSubjectField, QStringLiteral("SubjectField"), QRect(97, 295, 208, 22),
               FXLock::Left | FXLock::Right | FXLock::Bottom);
    mSymbolHelpButton = new QToolButton;
    mSymbolHelpButton->setText(QStringLiteral("?"));
    mSymbolHelpButton->setFocusPolicy(Qt::NoFocus);
    AddControl(mSymbolHelpButton, QStringLiteral("SymbolHelpButton"), QRect(20, 331, 20, 20), FXLock::Bottom);

    // TabFocus lets the keyboard reach the buttons, while a click on one leaves the focus where it
    // was.
    for (QPushButton* button : {mAssignAssign, mCancelButton})
        button->setFocusPolicy(Qt::TabFocus);
    // Each call puts its second widget right after its first, so the chain has to run in this
    // order. The help button has no place in it, as it takes no focus.
    setTabOrder(mAssignAssign, mCancelButton);
    setTabOrder(mCancelButton, mUserList);
    setTabOrder(mUserList, mSenderField);
    setTabOrder(mSenderField, mFaxNumberField);
    setTabOrder(mFaxNumberField, mSubjectField);

    ConnectEntry(mAssignAssign, &QPushButton::clicked, &FXAssignWindow::AssignAssign_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXAssignWindow::CancelButton_Action);
    ConnectEntry(mSymbolHelpButton, &QToolButton::clicked, &FXAssignWindow::SymbolHelpButton_Action);
    // This has to be connected before Open expands the folders, or they would stay without names.
    ConnectEntry(mUserList, &FXListBox::ExpandedRow, &FXAssignWindow::UserList_ExpandRow);
    ConnectEntry(mUserList, &FXListBox::Change, &FXAssignWindow::UserList_Change);
}

void FXAssignWindow::Localize() {
    FXSheet::Localize();
    mUserList->SetHeadings(AppServices::LocalizedString(QStringLiteral("AssignUsersAndGroupsColumn")));
}

void FXAssignWindow::Open() {
    SetContextualHelpPath(AppServices::LocalizedString(QStringLiteral("HelpAssignPath")));
    mSenderField->SetText(mFax->Sender());
    mFaxNumberField->SetText(mFax->SenderNumber());
    mSubjectField->SetText(mFax->Subject());
    // Disabled before any row is added, so that a Change raised by a preselection further down can
    // enable it again; placed after that, this line would undo it.
    mAssignAssign->setEnabled(false);

    AddTaggedRow(QStringLiteral("NoRecipient"), kNoRecipientTag, false);
    // AddTaggedRow returns with the tag already set, which SetExpanded needs, since
    // UserList_ExpandRow reads the tag to know what to add. Users come before groups, so where a
    // user and a group both bear the recipient's name, the user is selected.
    mUserList->SetExpanded(AddTaggedRow(QStringLiteral("AssignUsersFolder"), kUsersTag, true), true);
    mUserList->SetExpanded(AddTaggedRow(QStringLiteral("AssignGroupsFolder"), kGroupsTag, true), true);

    // A fax that names no one goes to the account's own user by default.
    if (mFax->RecipientCount() == 0) {
        // A fax with a recipient was dealt with during the expansion, by SelectIfNamed. The search
        // starts at 1 because row 0 is the no-recipient row, skips the folders by their tags and
        // stops at the first match.
        const QString ownUser = mAccount->User()->Name();
        for (int row = 1; row < mUserList->RowCount(); ++row) {
            if (RowTag(row).isEmpty() && SameName(mUserList->Cell(row, 0), ownUser)) {
                mUserList->SetListIndex(row);
                break;
            }
        }
    }
    // Sorting waits until both folders have been expanded, so that their names are there to be put
    // in order.
    mUserList->SetColumnSortDirection(0, FXListBox::SortAscending);
    mUserList->PressHeader(0);
}

int FXAssignWindow::AddTaggedRow(const QString& textKey, const QString& tag, bool folder) {
    const int row = mUserList->InsertRow(-1, folder);
    mUserList->SetCell(row, 0, AppServices::LocalizedString(textKey));
    mUserList->SetCellTag(row, 0, tag);
    return row;
}

QString FXAssignWindow::RowTag(int row) const {
    return mUserList->CellTag(row, 0).toString();
}

// The first match wins, because a selection once made is not replaced. The test for an empty name
// covers a fax without a recipient and one whose contact has no full name.
void FXAssignWindow::SelectIfNamed(int row, const QString& name) {
    if (mUserList->ListIndex() == -1 && !name.isEmpty() && SameName(mUserList->Cell(row, 0), name))
        mUserList->SetListIndex(row);
}

// Returning false leaves the pair to the list's own comparison, as soon as either row is indented,
// that is, lies in a folder. Two top-level rows compare by position: rows 0 and 1 give -1, and
// where the sort direction is -1 that becomes 1, so that the reversed sort puts row 0 first again.
bool FXAssignWindow::CompareRows(int row1, int row2, int& result) const {
    if (mUserList->Rows()->RowIndent(row1) > 0 || mUserList->Rows()->RowIndent(row2) > 0)
        return false;
    // Against the sort's direction as well: the top level keeps its order either way.
    result = (row1 < row2 ? -1 : row1 > row2 ? 1 : 0) * mUserList->ColumnSortDirection(0);
    return true;
}

void FXAssignWindow::UserList_ExpandRow(int row) {
    // Just the first recipient counts for the preselection, however many the fax names.
    const QString recipient = mFax->RecipientCount() > 0
                                  ? mFax->Recipient(0)->Value(QStringLiteral("FullName")).toString()
                                  : QString();
    // This stays empty for a row with neither folder tag, and then nothing is added.
    QStringList names;
    const QString tag = RowTag(row);
    if (tag == kUsersTag) {
        names = mAccount->Server()->Users();
    } else if (tag == kGroupsTag) {
        for (const std::shared_ptr<FXUserGroup>& group : mAccount->Server()->Groups())
            names << group->Name();
    }
    for (const QString& name : names) {
        // The new row gets no tag, which marks it as a name for the search in Open. Its text must
        // be set before SelectIfNamed, which reads the cell.
        const int added = mUserList->InsertRow(-1, false);
        mUserList->SetCell(added, 0, name);
        SelectIfNamed(added, recipient);
    }
}

// A folder is a heading and not a choice, so its row leaves the button disabled, as does no
// selection at all (row -1). The no-recipient row does enable it.
void FXAssignWindow::UserList_Change() {
    const int row = mUserList->ListIndex();
    const QString tag = row >= 0 ? RowTag(row) : QString();
    mAssignAssign->setEnabled(row >= 0 && tag != kUsersTag && tag != kGroupsTag);
}

void FXAssignWindow::AssignAssign_Action() {
    const int row = mUserList->ListIndex();
    if (row < 0)
        return;
    // The no-recipient row yields an empty name, not its localized text. Folder rows are not
    // filtered here: UserList_Change keeps the button disabled for them.
    mRecipient = RowTag(row) == kNoRecipientTag ? QString() : mUserList->Cell(row, 0);
    // The fields are copied as they stand, the user's edits included, and the fax itself is not
    // written to.
    mSender = mSenderField->Text();
    mSenderNumber = mFaxNumberField->Text();
    mSubject = mSubjectField->Text();
    CloseAccepted();
}

// The result members keep their initial empty strings, as AssignAssign_Action alone writes them.
void FXAssignWindow::CancelButton_Action() {
    Close();
}

void FXAssignWindow::SymbolHelpButton_Action() {
    ShowContextualHelp();
}
