#pragma once

#include "ui/base/FXSheet.h"

#include <memory>

class FXAccount;
class FXEditField;
class QLabel;
class QPushButton;

// Asks for the reason with which queued faxes are rejected, proposing one that names the
// account's user; the caller reads Canceled and the reason.
class FXRejectWindow : public FXSheet {
    Q_OBJECT

public:
    explicit FXRejectWindow(std::shared_ptr<FXAccount> account, QWidget* parent = nullptr);

    QString Reason() const { return mReason; }

    QLabel* RejectReasonLabel() const { return mRejectReasonLabel; }
    FXEditField* ReasonField() const { return mReasonField; }
    QPushButton* RejectReject() const { return mRejectReject; }
    QPushButton* CancelButton() const { return mCancelButton; }

    void ReasonField_TextChange();
    void RejectReject_Action();
    void CancelButton_Action();

protected:
    void Open() override;

private:
    void CreateControls();

    std::shared_ptr<FXAccount> mAccount;
    QString mReason;

    QLabel* mRejectReasonLabel;
    FXEditField* mReasonField;
    QPushButton* mRejectReject;
    QPushButton* mCancelButton;
};
