#pragma once

#include <QComboBox>

// The one-of-many choice control of the windows.
class FXPopupMenu : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;
};
