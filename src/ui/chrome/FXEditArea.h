#pragma once

#include <QPlainTextEdit>

// The multi-line text area of the windows.
class FXEditArea : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;
};
