#pragma once

#include <QStringList>
#include <QToolButton>

class QAction;
class QMenu;

// A button with a drop-down menu of rows (the viewer's pages, attachments and zoom). It keeps
// one selected row, -1 for none, and shows a caption that the owner sets. Only the user's
// choice raises Action; rows selected from code raise nothing.
class FXPopupButton : public QToolButton {
    Q_OBJECT

public:
    explicit FXPopupButton(QWidget* parent = nullptr);

    void AddRow(const QString& text);
    // A row that the user cannot choose.
    void AddSeparator();
    void RemoveAllRows();
    int RowCount() const { return int(mRows.size()); }
    QString RowText(int row) const;
    void SetRowText(int row, const QString& text);

    int SelectedRow() const { return mSelectedRow; }
    // A row outside the rows selects none.
    void SetSelectedRow(int row);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    // The caption becomes the selected row's text, or fallback while no row is selected.
    void SetCaptionToSelection(const QString& fallback);
    QMenu* Menu() const { return mMenu; }

signals:
    // The user chose a row; it is selected already.
    void Action(int row);

private:
    void Choose(QAction* action);

    QMenu* mMenu;
    QList<QAction*> mRows;
    int mSelectedRow = -1;
};
