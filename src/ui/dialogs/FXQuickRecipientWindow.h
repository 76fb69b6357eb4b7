#pragma once

#include "ui/base/FXSheet.h"

#include <memory>

class FXContact;
class QLabel;
class QLineEdit;
class QPushButton;

// Takes a one-off recipient for the fax being composed: a name, a fax number or an e-mail
// address (one of the two is needed) and a company, handed back as a new contact of exactly
// those texts that belongs to no address book.
class FXQuickRecipientWindow : public FXSheet {
    Q_OBJECT

public:
    explicit FXQuickRecipientWindow(QWidget* parent = nullptr);

    // None unless Add closed the dialog.
    std::shared_ptr<FXContact> Recipient() const { return mRecipient; }

    QLabel* QuickRecipientNameLabel() const { return mQuickRecipientNameLabel; }
    QLineEdit* FullNameField() const { return mFullNameField; }
    QLabel* QuickRecipientFaxLabel() const { return mQuickRecipientFaxLabel; }
    QLineEdit* FaxField() const { return mFaxField; }
    QLabel* QuickRecipientEmailLabel() const { return mQuickRecipientEmailLabel; }
    QLineEdit* EmailField() const { return mEmailField; }
    QLabel* QuickRecipientCompanyLabel() const { return mQuickRecipientCompanyLabel; }
    QLineEdit* CompanyField() const { return mCompanyField; }
    QPushButton* QuickRecipientAdd() const { return mQuickRecipientAdd; }
    QPushButton* CancelButton() const { return mCancelButton; }

    void FaxField_TextChange();
    void EmailField_TextChange();
    void QuickRecipientAdd_Action();
    void CancelButton_Action();

protected:
    void Open() override;

private:
    void CreateControls();
    QLabel* AddLabel(const QString& name, const QString& caption, int top);
    QLineEdit* AddField(const QString& name, int top);
    void SetAddButtonState();

    std::shared_ptr<FXContact> mRecipient;

    QLabel* mQuickRecipientNameLabel;
    QLineEdit* mFullNameField;
    QLabel* mQuickRecipientFaxLabel;
    QLineEdit* mFaxField;
    QLabel* mQuickRecipientEmailLabel;
    QLineEdit* mEmailField;
    QLabel* mQuickRecipientCompanyLabel;
    QLineEdit* mCompanyField;
    QPushButton* mQuickRecipientAdd;
    QPushButton* mCancelButton;
};
