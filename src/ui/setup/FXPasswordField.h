#pragma once

#include "ui/chrome/FXEditField.h"

// The masked entry of a password. Its text never leaves it for the clipboard: Copy does
// nothing, and neither does Cut, which would otherwise delete what it cannot copy.
class FXPasswordField : public FXEditField {
public:
    explicit FXPasswordField(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
