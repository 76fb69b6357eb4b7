#pragma once

#include "ui/base/FXControlLayout.h"

#include <QPointer>
#include <QWidget>

class QToolButton;
class UberListbox;
class UberListboxMenuItem;

// A small floating window beside the main window that lists the fax lists' columns in a
// striped list with a field drop-down on every row. It applies and stores nothing.
class FaxColumnArranger : public QWidget {
    Q_OBJECT

public:
    explicit FaxColumnArranger(QWidget* browserWindow);

    UberListbox* ColumnsList() const { return mColumnsList; }
    QToolButton* BevelButton1() const { return mBevelButton1; }
    QToolButton* BevelButton2() const { return mBevelButton2; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ColumnsList_MenuDown(int row, int column, UberListboxMenuItem* menu);
    QToolButton* MakeBevelButton(const QString& caption);

    QPointer<QWidget> mBrowserWindow;
    FXControlLayout mControls;
    UberListbox* mColumnsList;
    QToolButton* mBevelButton1;
    QToolButton* mBevelButton2;
};
