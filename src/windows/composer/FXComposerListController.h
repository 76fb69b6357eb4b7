#pragma once

#include "ui/listkit/FXListBoxController.h"
#include "windows/FXAddressBookRows.h"

#include <functional>

// The base of the composer's two lists over the application's address book: striped rows,
// the contact kinds' pictures, groups that open onto their members, rows that follow the
// book's notices, and the column widths kept under a setting.
class FXComposerListController : public FXListBoxController {
public:
    // Runs after every notice the list took, so that the window's buttons follow its rows.
    void SetViewChanged(std::function<void()> changed) { mViewChanged = std::move(changed); }

protected:
    // rows: the list's columns; widthsKey: the setting that keeps their widths.
    FXComposerListController(const FXAddressBookRows& rows, QString widthsKey);

    const FXAddressBookRows& Rows() const { return mRows; }

    bool CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column) override;
    int ColumnCount() override { return mRows.ColumnCount(); }
    void ExpandRow(int row) override;
    bool IsFolder(FXObject* object) override;
    void LoadView() override;
    QIcon ObjectIcon(FXObject* object) override;
    void UnloadView() override;
    bool UpdateView(FXObject* source, const QString& hint) override;

    // A new item of the book; the list takes none by default.
    virtual void ItemAdded(FXObject* /*item*/) {}
    // The widths to show for the stored ones.
    virtual QString ShownWidths(const QString& stored) const { return stored; }

private:
    const FXAddressBookRows& mRows;
    QString mWidthsKey;
    std::function<void()> mViewChanged;
};
