#pragma once

#include "FXComposerForm.h"

#include <QList>

#include <functional>
#include <memory>

class FXAccount;
class FXAddressBookItem;
class FXComposerWindow;
class FXContactsController;
class FXDrag;
class FXListBox;
class FXObject;
class FXOutgoingFax;
class FXRecipientsController;
class QKeyEvent;
struct FXComposerWidgets;

// A composer's two lists and the contact filter over them: the FXContactsController and
// FXRecipientsController bound to the lists, rows moved between them by the buttons, keys,
// double clicks and drags, the e-mail mode menu of a recipient, and the selection that the
// address book commands and the inspector follow.
class FXComposerListsController {
public:
    // account names the fax's sending account whenever the lists ask.
    FXComposerListsController(FXComposerWindow& window, const FXComposerWidgets& widgets,
                              std::function<std::shared_ptr<FXAccount>()> account);

    // The lists', buttons' and filter's handlers, connected once.
    void Connect();
    // Binds the lists' controllers once; the contacts list stays unbound without an application
    // address book (a window outside the client).
    void Bind();
    std::shared_ptr<FXContactsController> Contacts() const;
    std::shared_ptr<FXRecipientsController> Recipients() const;
    // The book's contacts anew, without those that are recipients.
    void PopulateContacts();
    // The fax's recipients as rows, each in place of its equal among the contacts.
    void PopulateRecipients(const FXOutgoingFax& fax);
    // The composer's AppendRecipient: the item leaves the contacts (at position, or wherever it
    // is listed) for the recipients.
    void AppendRecipient(const std::shared_ptr<FXAddressBookItem>& item, int position);
    // The recipients' rows as the form holds them, a group's members with the group.
    QList<FXComposerForm::Recipient> FormRecipients() const;
    const QList<std::shared_ptr<FXObject>>& SelectedContacts() const { return mSelectedContacts; }
    // The headings and modes, and the filter's rows, in the current language.
    void Localize();

private:
    void AppendContact(int position);
    void DoAddRecipient();
    void DoRemoveRecipient();
    void ComposerAddRecipient_Action();
    void ComposerRemoveRecipient_Action();
    // Marks the recipients as edited and the fax as changed, the buttons following.
    void RecipientsChanged();
    void SetSelectedContacts();
    void ComposerQuickRecipient_Action();
    void Change(FXListBox* list);
    void DoubleClick(FXListBox* list);
    void GotFocus(FXListBox* list);
    bool KeyDown(FXListBox* list, QKeyEvent* event);
    bool MouseDown(FXListBox* list, int x, int y);
    bool Draggable(FXListBox* list, int row) const;
    void DragRow(FXListBox* list, FXDrag& drag);
    void DropObject(FXListBox* list, const std::shared_ptr<FXDrag>& drag);
    // The e-mail mode menu over a cell of the mode column; it answers when a mode is chosen.
    bool RecipientsList_CellClick(int row, int column, int x, int y);
    void ComposerFilterField_Change();
    void ComposerFilterCondition_Change();
    void ComposerFilterValue_TextChange();

    FXComposerWindow& mWindow;
    const FXComposerWidgets& mWidgets;
    std::function<std::shared_ptr<FXAccount>()> mAccount;
    FXListBox* mFocusedList = nullptr;
    int mMouseDownX = 0;
    int mMouseDownY = 0;
    QList<std::shared_ptr<FXObject>> mSelectedContacts;
};
