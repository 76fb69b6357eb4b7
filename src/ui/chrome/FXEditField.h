#pragma once

#include "ui/foundation/FXMenuHandlers.h"

#include <QColor>
#include <QLineEdit>

// The single-line entry field of every window: while it is empty and unfocused it shows its
// description in grey and reads as empty. While it has the focus it answers the Edit menu's
// commands on its own text.
class FXEditField : public QLineEdit, public FXMenuTarget {
    Q_OBJECT

public:
    explicit FXEditField(QWidget* parent = nullptr);

    QString Description() const { return mDescription; }
    void SetDescription(const QString& description);
    QString Text() const;
    void SetText(const QString& text);
    QColor TextColor() const { return mNormalTextColor; }
    void SetTextColor(const QColor& colour);
    bool Descripting() const { return mDescripting; }

    FXMenuHandlers& MenuHandlers() override { return mMenuHandlers; }

    bool _EditClear_Action();
    bool _EditCopy_Action();
    bool _EditCut_Action();
    bool _EditPaste_Action();
    bool _EditSelectAll_Action();

signals:
    void GotFocus();
    void LostFocus();
    void Open();
    // Every change of the text but those the field makes to show or hide its description.
    void TextChange();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    virtual void Opening() {}

private:
    void ApplyColour(const QColor& colour);
    void ShowDescription();

    bool mAdjusting = false;
    bool mDescripting = true;
    QString mDescription;
    bool mFocused = false;
    bool mOpened = false;
    QColor mNormalTextColor = QColor(0, 0, 0);
    FXMenuHandlers mMenuHandlers;
};
