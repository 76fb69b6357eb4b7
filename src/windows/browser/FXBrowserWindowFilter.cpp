#include "FXBrowserWindow.h"

#include "FXFolderController.h"
#include "base/AppServices.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingQueue.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXSentFaxesFolder.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/chrome/FXSearchField.h"
#include "ui/listkit/FXListBox.h"

#include <vector>

namespace {

// The filter fields: their codes and heading keys.
const struct {
    int code;
    const char* key;
} kFields[] = {
    {1, "BrowserRecipientColumn"}, {2, "BrowserSenderColumn"},    {3, "BrowserFaxNumberColumn"},
    {4, "BrowserSubjectColumn"},   {5, "BrowserDateColumn"},      {6, "BrowserPagesColumn"},
    {8, "BrowserStatusColumn"},    {9, "BrowserNameColumn"},      {10, "BrowserCompanyColumn"},
    {11, "BrowserCategoryColumn"}, {12, "BrowserPositionColumn"},
};

// The fields each kind of folder offers, in pop-up order; none for an account or nothing.
std::vector<int> FieldsOf(const FXObject* folder) {
    if (dynamic_cast<const FXOutgoingQueue*>(folder))
        return {12, 1, 4, 2, 5, 8};
    if (dynamic_cast<const FXIncomingQueue*>(folder) || dynamic_cast<const FXLocalIncomingFolder*>(folder))
        return {2, 1, 4, 5, 6, 8, 3};
    if (dynamic_cast<const FXPendingFaxesFolder*>(folder) || dynamic_cast<const FXSentFaxesFolder*>(folder))
        return {1, 3, 4, 2, 5};
    if (dynamic_cast<const FXAddressBook*>(folder))
        return {9, 10, 3, 11};
    return {};
}

QString FieldKey(int code) {
    for (const auto& field : kFields)
        if (field.code == code)
            return QLatin1String(field.key);
    return {};
}

struct ConditionRow {
    int code;
    const char* key;
};

// The conditions that suit a field's kind of value, in pop-up order.
std::vector<ConditionRow> ConditionsOf(int field) {
    if (field == 6 || field == 12)
        return {{FXFolderController::Is, "BrowserConditionIs"},
                {FXFolderController::LessThan, "BrowserConditionIsLessThan"},
                {FXFolderController::GreaterThan, "BrowserConditionIsGreaterThan"}};
    if (field == 5)
        return {{FXFolderController::Is, "BrowserConditionIs"},
                {FXFolderController::LessThan, "BrowserConditionIsBefore"},
                {FXFolderController::GreaterThan, "BrowserConditionIsAfter"}};
    return {{FXFolderController::StartsWith, "BrowserConditionStartsWith"},
            {FXFolderController::EndsWith, "BrowserConditionEndsWith"},
            {FXFolderController::Is, "BrowserConditionIs"},
            {FXFolderController::IsEmpty, "BrowserConditionIsEmpty"},
            {FXFolderController::Contains, "BrowserConditionContains"},
            {FXFolderController::DoesNotContain, "BrowserConditionDoesNotContain"}};
}

// The code of the pop-up's chosen row; 0 while it is empty or has none chosen.
int SelectedCode(const FXPopupMenu* popup) {
    return popup->currentIndex() < 0 ? 0 : popup->currentData().toInt();
}

} // namespace

FXFolderController* FXBrowserWindow::ItemController() const {
    return dynamic_cast<FXFolderController*>(mItemList->Controller().get());
}

void FXBrowserWindow::ShowFilterFields() {
    AdjustingScope adjusting(mAdjusting);
    mFilterField->clear();
    for (int code : FieldsOf(mSelectedFolder.get()))
        mFilterField->addItem(AppServices::LocalizedString(FieldKey(code)), code);
    // Clearing chooses no row without a change signal when the pop-up was already empty.
    mFilterField->setCurrentIndex(-1);
}

void FXBrowserWindow::SelectFilterField() {
    AdjustingScope adjusting(mAdjusting);
    const int row = std::max(0, mFilterField->findData(ItemController() ? ItemController()->FilterField : 0));
    if (mFilterField->currentIndex() == row)
        BrowserFilterField_Change();
    else
        mFilterField->setCurrentIndex(row);
}

void FXBrowserWindow::BrowserFilterField_Change() {
    FXFolderController* controller = ItemController();
    const int field = SelectedCode(mFilterField);
    if (!mAdjusting && controller)
        controller->FilterField = field;
    int row = -1;
    {
        // Refilling the conditions is the window's own change.
        AdjustingScope refilling(mAdjusting);
        mFilterCondition->clear();
        for (const ConditionRow& condition : ConditionsOf(field))
            mFilterCondition->addItem(AppServices::LocalizedString(QLatin1String(condition.key)),
                                      condition.code);
        mFilterCondition->setCurrentIndex(-1);
    }
    if (mAdjusting && controller)
        row = mFilterCondition->findData(controller->FilterCondition);
    mFilterCondition->setCurrentIndex(std::max(0, row));
}

void FXBrowserWindow::BrowserFilterCondition_Change() {
    FXFolderController* controller = ItemController();
    const int condition = SelectedCode(mFilterCondition);
    if (!mAdjusting && controller)
        controller->FilterCondition = condition;
    const bool isEmpty = controller && controller->FilterCondition == FXFolderController::IsEmpty;
    mFilterValue->setEnabled(controller && !isEmpty);
    QString text;
    if (controller && mAdjusting)
        text = controller->FilterValue;
    else if (isEmpty)
        // A single space: the disabled field shows no cue text.
        text = QStringLiteral(" ");
    const bool restoring = mAdjusting;
    {
        AdjustingScope setting(mAdjusting);
        mFilterValue->SetText(text);
    }
    // What the field shows is what the list filters by, whether or not the field raised its
    // change: the value follows and the list is rebuilt once.
    if (!restoring && controller && controller->FilterValue != mFilterValue->Text()) {
        controller->FilterValue = mFilterValue->Text();
        controller->Populate();
    }
}

void FXBrowserWindow::BrowserFilterValue_TextChange() {
    FXFolderController* controller = ItemController();
    if (mAdjusting || !controller)
        return;
    controller->FilterValue = mFilterValue->Text();
    controller->Populate();
}
