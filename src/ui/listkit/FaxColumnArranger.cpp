/*
 * Builds a floating tool window with a list of six fax columns above two small buttons, and keeps
 * them placed through mControls when the window is resized. A press on a row's arrow makes the
 * list emit MenuDown. The connected lambda passes it through FXWindow::Guard to
 * ColumnsList_MenuDown, which fills the drop-down before the list pops it up.
 */
#include "FaxColumnArranger.h"

#include "UberListbox.h"
#include "UberListboxMenuItem.h"
#include "base/AppServices.h"
#include "ui/base/FXWindow.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QToolButton>

FaxColumnArranger::FaxColumnArranger(QWidget* browserWindow)
    : QWidget(browserWindow, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      mBrowserWindow(browserWindow), mControls(this), mColumnsList(new UberListbox),
      mBevelButton1(MakeBevelButton(QStringLiteral("+"))),
      mBevelButton2(MakeBevelButton(QStringLiteral("-"))) {
    // Closing the window deletes it, so a pointer held elsewhere dangles after the close unless it
    // is a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // The rectangles below are laid out for this size: the list ends at x 230 and y 262, leaving 5
    // pixels at the right and 5 above the buttons, which start at y 267.
    mControls.SetSize(QSize(235, 295));
    resize(235, 295);

    mColumnsList->setObjectName(QStringLiteral("ColumnsList"));
    mColumnsList->setHeaderLabels({QStringLiteral("Columns")});
    mColumnsList->header()->setSectionsClickable(false);
    mColumnsList->setSortingEnabled(false);
    mColumnsList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mColumnsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mColumnsList->setDragDropMode(QAbstractItemView::InternalMove);
    mColumnsList->setSelectionMode(QAbstractItemView::SingleSelection);
    mColumnsList->setFocusPolicy(Qt::NoFocus);
    mControls.Add(mColumnsList, QRect(5, 5, 225, 257),
                  FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    mControls.Add(mBevelButton1, QRect(5, 267, 22, 22), FXLock::Left | FXLock::Bottom);
    mControls.Add(mBevelButton2, QRect(32, 267, 22, 22), FXLock::Left | FXLock::Bottom);
    mBevelButton1->setObjectName(QStringLiteral("BevelButton1"));
    mBevelButton2->setObjectName(QStringLiteral("BevelButton2"));
    // Not a window of the kit, so its one entry passes the error boundary by hand.
    connect(mColumnsList, &UberListbox::MenuDown, this,
            [this](int row, int column, UberListboxMenuItem* menu) {
                FXWindow::Guard([&] { ColumnsList_MenuDown(row, column, menu); });
            });

    mColumnsList->mStriped = true;
    mColumnsList->mHasDropDownMenu = true;
    for (const char* key : {"BrowserSenderColumn", "BrowserRecipientColumn", "BrowserSubjectColumn",
                            "BrowserDateColumn", "BrowserPagesColumn", "BrowserStatusColumn"}) {
        // Passing the list as parent appends the row and makes the list its owner. The flags leave
        // out ItemIsDropEnabled, so a row dropped onto another cannot become its child and the
        // list stays flat.
        auto* row = new QTreeWidgetItem(mColumnsList, {AppServices::LocalizedString(QLatin1String(key))});
        // Rows move within the list only.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
}

// Runs from the constructor's initializer list, before all members are set, so it must not read
// any of them.
QToolButton* FaxColumnArranger::MakeBevelButton(const QString& caption) {
    auto* button = new QToolButton;
    button->setText(caption);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The order here fixes the index each entry reports when chosen: "from" is 0, "status" is 5.
void FaxColumnArranger::ColumnsList_MenuDown(int /*row*/, int /*column*/, UberListboxMenuItem* menu) {
    for (const char* field : {"from", "to", "subject", "date", "pages", "status"})
        menu->AddRow(QLatin1String(field));
}

void FaxColumnArranger::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    mControls.Resized(event->size());
}
