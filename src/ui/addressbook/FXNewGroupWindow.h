#pragma once

#include "rpc/FXQuestion.h"
#include "ui/base/FXSheet.h"

#include <memory>

class FXContactGroup;
class FXEditField;
class QLabel;
class QPushButton;
class QToolButton;

// Asks for the name of a new contact group and refuses one that a group of the current address
// book already has. Hands back the named group, empty and in no address book: the caller fills
// and files it.
class FXNewGroupWindow : public FXSheet {
    Q_OBJECT

public:
    explicit FXNewGroupWindow(QWidget* parent = nullptr);

    // The group made by OK; none after any other end.
    std::shared_ptr<FXContactGroup> Group() const { return mGroup; }
    // The note that refuses a name another group has, for every window that names groups.
    static FXQuestion TakenNameNote(const QString& name);

    QLabel* NewGroupNameLabel() const { return mNameLabel; }
    FXEditField* NameField() const { return mNameField; }
    QPushButton* OKButton() const { return mOKButton; }
    QPushButton* CancelButton() const { return mCancelButton; }
    QToolButton* SymbolHelpButton() const { return mSymbolHelpButton; }

    void NameField_TextChange();
    void OKButton_Action();
    void CancelButton_Action();
    void SymbolHelpButton_Action();

protected:
    void Open() override;

private:
    void CreateControls();
    void EnableOKButton();

    std::shared_ptr<FXContactGroup> mGroup;
    QLabel* mNameLabel;
    FXEditField* mNameField;
    QPushButton* mOKButton;
    QPushButton* mCancelButton;
    QToolButton* mSymbolHelpButton;
};
