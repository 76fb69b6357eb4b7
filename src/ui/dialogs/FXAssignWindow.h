#pragma once

#include "ui/base/FXSheet.h"

#include <memory>

class FXAccount;
class FXEditField;
class FXIncomingFax;
class FXListBox;
class QLabel;
class QPushButton;
class QToolButton;

// Asks to whom on the server an incoming fax goes: one of the server's users or groups, or no
// one, with the sender, fax number and subject that go along, prefilled from the fax. Reads the
// account's cached lists and changes nothing; the caller reads Canceled and the four texts.
class FXAssignWindow : public FXSheet {
    Q_OBJECT

public:
    FXAssignWindow(std::shared_ptr<FXAccount> account, std::shared_ptr<FXIncomingFax> fax,
                   QWidget* parent = nullptr);

    // Empty for no recipient; otherwise the chosen user's or group's name.
    QString Recipient() const { return mRecipient; }
    QString Sender() const { return mSender; }
    QString SenderNumber() const { return mSenderNumber; }
    QString Subject() const { return mSubject; }

    QPushButton* AssignAssign() const { return mAssignAssign; }
    QPushButton* CancelButton() const { return mCancelButton; }
    QLabel* AssignToLabel() const { return mAssignToLabel; }
    FXListBox* UserList() const { return mUserList; }
    QLabel* AssignSenderLabel() const { return mAssignSenderLabel; }
    FXEditField* SenderField() const { return mSenderField; }
    QLabel* AssignFaxNumberLabel() const { return mAssignFaxNumberLabel; }
    FXEditField* FaxNumberField() const { return mFaxNumberField; }
    QLabel* AssignSubjectLabel() const { return mAssignSubjectLabel; }
    FXEditField* SubjectField() const { return mSubjectField; }
    QToolButton* SymbolHelpButton() const { return mSymbolHelpButton; }

    void Localize() override;
    void UserList_ExpandRow(int row);
    void UserList_Change();
    void AssignAssign_Action();
    void CancelButton_Action();
    void SymbolHelpButton_Action();

protected:
    void Open() override;

private:
    void CreateControls();
    int AddTaggedRow(const QString& textKey, const QString& tag, bool folder);
    QString RowTag(int row) const;
    // Selects the row when nothing is selected and its text is the name.
    void SelectIfNamed(int row, const QString& name);
    bool CompareRows(int row1, int row2, int& result) const;

    std::shared_ptr<FXAccount> mAccount;
    std::shared_ptr<FXIncomingFax> mFax;
    QString mRecipient;
    QString mSender;
    QString mSenderNumber;
    QString mSubject;

    QPushButton* mAssignAssign;
    QPushButton* mCancelButton;
    QLabel* mAssignToLabel;
    FXListBox* mUserList;
    QLabel* mAssignSenderLabel;
    FXEditField* mSenderField;
    QLabel* mAssignFaxNumberLabel;
    FXEditField* mFaxNumberField;
    QLabel* mAssignSubjectLabel;
    FXEditField* mSubjectField;
    QToolButton* mSymbolHelpButton;
};
