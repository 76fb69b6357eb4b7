#pragma once

#include "FXReportColumn.h"

#include <QList>
#include <QString>

#include <memory>

class FXIncomingFax;
class FXObject;
class FXOutgoingFax;
class QPainter;

// The model and renderer behind a fax report. Report type 1 lists the faxes of an incoming
// queue (FXIncomingFax items), type 2 those of an outgoing queue (FXOutgoingFax items); any
// other type has no columns and sorts nothing. The generator keeps the columns of the last type
// it was asked for, turns a fax into its cell texts, orders faxes by a column, lays a list out
// in pages of a drawing surface, paints a page and exports the whole list as a text file.
//
// Column numbers: type 1 has 0 date, 1 recipient, 2 subject, 3 size, 4 status; type 2 has
// 0 date, 1 sender, 2 recipient, 3 subject, 4 status. Any other number, negative ones included,
// is the status column.
class FXReportGenerator {
public:
    using Items = QList<std::shared_ptr<FXObject>>;

    // The printable area of the surface that pages are painted on, in its units.
    FXReportGenerator(int leftMargin, int topMargin, int printableWidth, int printableHeight);
    virtual ~FXReportGenerator();

    // The generator's own column list for the type, built when the type differs from the last
    // one asked for; headings are looked up then.
    virtual const QList<FXReportColumn>& Columns(int type);
    // -1, 0 or 1: a before, with, or after b by the column. Dates order by the second, an
    // undated fax first; an incoming fax's size by its bytes; every other column by its cell
    // text, letter case ignored. A held outgoing fax orders by its date.
    virtual int Compare(const FXIncomingFax& a, const FXIncomingFax& b, int column);
    virtual int Compare(const FXOutgoingFax& a, const FXOutgoingFax& b, int column);
    // Lays the list out on the surface's font metrics: rows per page (at least one) and the
    // page count, the whole part of the list over them rounded up, at least 1.
    virtual int CountPages(QPainter& g, const Items& items);
    // Writes the heading line and one line per item, cells separated by TAB, in UTF-8; a TAB or
    // line end inside a cell becomes a blank. The file is written aside and then takes the old
    // one's place: a failure raises and leaves the old file whole.
    virtual void Export(const Items& items, const QString& file);
    // Paints the page (from 0) of the report: the whole surface white, the title (none when
    // empty), the headings, a rule, the page's rows and the page-number footer. Counts the
    // pages first when they were never counted.
    virtual void Paint(QPainter& g, int page, const QString& title, const Items& items, int type);
    // Orders the list in place by the column in either direction; equal faxes keep no defined
    // order.
    virtual void Sort(Items& items, int type, int column, bool ascending);

    // The last count's results; -1 and 0 before any.
    int PageCount() const { return mPageCount; }
    int RowHeight() const { return mRowHeight; }
    int RowsPerPage() const { return mRowsPerPage; }

private:
    // The cell text of an item: an FXIncomingFax or an FXOutgoingFax, else IllegalCastException.
    QString Data(const FXObject* item, int column) const;
    QString Data(const FXIncomingFax& fax, int column) const;
    QString Data(const FXOutgoingFax& fax, int column) const;
    void SetFooterFont(QPainter& g) const;
    void SetHeadingFont(QPainter& g) const;
    void SetItemFont(QPainter& g) const;
    void SetTitleFont(QPainter& g) const;
    void SetupColumns(int type);

    QList<FXReportColumn> mColumns;
    bool mFooterBold = true;
    QString mFooterFont;
    int mFooterSize = 10;
    bool mHeadingBold = true;
    QString mHeadingFont;
    int mHeadingSize = 10;
    bool mItemBold = false;
    QString mItemFont;
    int mItemSize = 10;
    int mLastType = 0;
    int mLeftMargin;
    int mPageCount = 0;
    int mPrintableHeight;
    int mPrintableWidth;
    int mRowHeight = -1;
    int mRowsPerPage = -1;
    bool mTitleBold = true;
    QString mTitleFont;
    int mTitleSize = 12;
    int mTopMargin;
};
