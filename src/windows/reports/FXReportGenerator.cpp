#include "FXReportGenerator.h"

#include "FXIncomingFaxSorter.h"
#include "FXOutgoingFaxSorter.h"
#include "base/AppServices.h"
#include "base/FolderItemExtensions.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "windows/browser/FXFolderController.h"

#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

// A cell's text in up to four pieces, so that comparing two cells builds no text: a piece
// views a field of the fax, which outlives the cell, or a text the cell made and holds.
class CellText {
public:
    CellText& View(const QString& field) {
        mPieces[mCount++] = field;
        return *this;
    }
    // A temporary would be gone before the cell is compared.
    CellText& View(QString&&) = delete;
    CellText& Hold(QString made) {
        mHeld[mHeldCount] = std::move(made);
        return View(mHeld[mHeldCount++]);
    }
    int Count() const { return mCount; }
    QStringView Piece(int index) const { return mPieces[index]; }
    QString Text() const {
        QString text;
        for (int i = 0; i < mCount; ++i)
            text += mPieces[i];
        return text;
    }

private:
    // A held text keeps its characters where the views point when the cell is moved.
    QString mHeld[2];
    QStringView mPieces[4];
    int mCount = 0;
    int mHeldCount = 0;
};

// The characters of a cell one at a time, surrogate pairs joined.
class CellCharacters {
public:
    explicit CellCharacters(const CellText& cell) : mCell(cell) {}

    // -1 past the end.
    int Next() {
        for (; mPiece < mCell.Count(); ++mPiece, mAt = 0) {
            const QStringView piece = mCell.Piece(mPiece);
            if (mAt >= piece.size())
                continue;
            const char16_t unit = piece[mAt++].unicode();
            if (QChar::isHighSurrogate(unit) && mAt < piece.size() && piece[mAt].isLowSurrogate())
                return int(QChar::surrogateToUcs4(unit, piece[mAt++].unicode()));
            return unit;
        }
        return -1;
    }

private:
    const CellText& mCell;
    int mPiece = 0;
    qsizetype mAt = 0;
};

// A character lower-cased, as a key that orders as QString orders the lower-cased text: by
// UTF-16 unit, where the characters from U+E000 on come after every surrogate pair.
int LoweredKey(int c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    const int lowered = int(QChar::toLower(char32_t(c)));
    return lowered >= 0xE000 && lowered <= 0xFFFF ? lowered + 0x110000 : lowered;
}

template <class Number> int Sign(Number a, Number b) {
    return (a > b) - (a < b);
}

int CompareLowered(const CellText& a, const CellText& b) {
    CellCharacters first(a), second(b);
    for (;;) {
        const int x = first.Next();
        const int y = second.Next();
        // Equal characters are equal lower-cased as well: only a difference is looked up.
        if (x == y) {
            if (x < 0)
                return 0;
            continue;
        }
        if (x < 0 || y < 0)
            return Sign(x, y);
        if (const int c = Sign(LoweredKey(x), LoweredKey(y)))
            return c;
    }
}

// An undated fax orders first, with every other undated one.
int CompareDates(const QDateTime& a, const QDateTime& b) {
    if (!a.isValid() || !b.isValid())
        return Sign(a.isValid(), b.isValid());
    // QDateTime's own order: converting each local date to seconds asks the C library for the
    // zone once per comparison, which a sort of a large queue pays millions of times.
    return a < b ? -1 : b < a ? 1 : 0;
}

QString Text(const char* key) {
    return AppServices::LocalizedString(QLatin1String(key));
}

bool Equal(const QString& a, QLatin1StringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString DateTimeText(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return {};
    const QDateTime local = dateTime.toLocalTime();
    const QLocale locale = QLocale::system();
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(local.time(), QLocale::ShortFormat);
}

CellText Made(QString text) {
    CellText cell;
    cell.Hold(std::move(text));
    return cell;
}

CellText Viewed(const QString& field) {
    CellText cell;
    cell.View(field);
    return cell;
}

CellText StatusCell(const FXFax& fax) {
    // A word the table does not know shows as it comes, read where the fax holds it.
    const char* key = FXFolderController::StatusKey(fax.Status());
    return key ? Made(Text(key)) : Viewed(fax.Status());
}

QString Field(const std::shared_ptr<FXContact>& contact, const QString& name) {
    return contact ? contact->Value(name).toString() : QString();
}

CellText IncomingCell(const FXIncomingFax& fax, int column) {
    switch (column) {
    case 0:
        return Made(DateTimeText(fax.DateTime()));
    case 1:
        if (fax.RecipientCount() < 1)
            return Made(Text("NoRecipient"));
        return Made(FXFolderController::FirstRecipientName(fax));
    case 2:
        return fax.Subject().isEmpty() ? Made(Text("NoSubject")) : Viewed(fax.Subject());
    case 3:
        // Sizes compare by their bytes: only the report shows this text.
        return Made(QString::number(fax.Size() / 1024) + QLatin1Char(' ') + Text("Kilobytes"));
    default:
        return StatusCell(fax);
    }
}

CellText OutgoingCell(const FXOutgoingFax& fax, int column) {
    static const QLatin1StringView kPrivate("Private");
    switch (column) {
    case 0:
        return Made(fax.Releaseable() ? Text("BrowserSuspendedState") : DateTimeText(fax.DateTime()));
    case 1:
        return Viewed(fax.Sender());
    case 2: {
        if (fax.RecipientCount() == 0)
            return Made(Text("NoRecipient"));
        const std::shared_ptr<FXContact> recipient = fax.Recipient(0);
        QString name = Field(recipient, QStringLiteral("FullName"));
        if (Equal(name, kPrivate))
            return Made(Text("Private"));
        static const QString open = QStringLiteral(" <"), close = QStringLiteral(">");
        CellText cell;
        cell.Hold(std::move(name));
        if (QString number = Field(recipient, QStringLiteral("FaxNumber")); !number.isEmpty())
            cell.View(open).Hold(std::move(number)).View(close);
        return cell;
    }
    case 3: {
        const QString& subject = fax.Subject();
        if (subject.isEmpty())
            return Made(Text("NoSubject"));
        return Equal(subject, kPrivate) ? Made(Text("Private")) : Viewed(subject);
    }
    default:
        return StatusCell(fax);
    }
}

// A TAB or a line end inside a field would split it in two; spreadsheets also end a line at
// the other control characters (VT, FF, NEL) and at the Unicode line and paragraph separators.
QString ExportField(QString text) {
    for (QChar& c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return text;
}

void SetFont(QPainter& g, const QString& family, int size, bool bold) {
    QFont font(family);
    font.setPointSize(size);
    font.setBold(bold);
    g.setFont(font);
}

} // namespace

FXReportGenerator::FXReportGenerator(int leftMargin, int topMargin, int printableWidth, int printableHeight)
    : mFooterFont(QStringLiteral("Helvetica")), mHeadingFont(QStringLiteral("Helvetica")),
      mItemFont(QStringLiteral("Helvetica")), mLeftMargin(leftMargin), mPrintableHeight(printableHeight),
      mPrintableWidth(printableWidth), mTitleFont(QStringLiteral("Helvetica")), mTopMargin(topMargin) {}

FXReportGenerator::~FXReportGenerator() = default;

const QList<FXReportColumn>& FXReportGenerator::Columns(int type) {
    SetupColumns(type);
    return mColumns;
}

void FXReportGenerator::SetupColumns(int type) {
    if (type == mLastType)
        return;
    mLastType = type;
    mColumns.clear();
    static const struct {
        int type;
        double relativeWidth;
        const char* key;
    } columns[] = {
        {1, 0.25, "BrowserDateColumn"},    {1, 0.25, "BrowserRecipientColumn"},
        {1, 0.3, "BrowserSubjectColumn"},  {1, 0.1, "BrowserSizeColumn"},
        {1, 0.1, "BrowserStatusColumn"},   {2, 0.17, "BrowserDateColumn"},
        {2, 0.17, "BrowserSenderColumn"},  {2, 0.28, "BrowserRecipientColumn"},
        {2, 0.28, "BrowserSubjectColumn"}, {2, 0.1, "BrowserStatusColumn"},
    };
    for (const auto& column : columns) {
        if (column.type == type)
            mColumns.append(FXReportColumn(int(mColumns.size()), column.relativeWidth, Text(column.key)));
    }
    for (FXReportColumn& column : mColumns)
        column.CalculateWidth(mPrintableWidth);
}

QString FXReportGenerator::Data(const FXIncomingFax& fax, int column) const {
    return IncomingCell(fax, column).Text();
}

QString FXReportGenerator::Data(const FXOutgoingFax& fax, int column) const {
    return OutgoingCell(fax, column).Text();
}

QString FXReportGenerator::Data(const FXObject* item, int column) const {
    if (!item)
        throw NilObjectException(QStringLiteral("No fax in the report"));
    if (const auto* incoming = dynamic_cast<const FXIncomingFax*>(item))
        return Data(*incoming, column);
    if (const auto* outgoing = dynamic_cast<const FXOutgoingFax*>(item))
        return Data(*outgoing, column);
    throw IllegalCastException(QStringLiteral("A report item that is no fax"));
}

int FXReportGenerator::Compare(const FXIncomingFax& a, const FXIncomingFax& b, int column) {
    if (column == 0)
        return CompareDates(a.DateTime(), b.DateTime());
    if (column == 3)
        return Sign(a.Size(), b.Size());
    return CompareLowered(IncomingCell(a, column), IncomingCell(b, column));
}

int FXReportGenerator::Compare(const FXOutgoingFax& a, const FXOutgoingFax& b, int column) {
    if (column == 0)
        return CompareDates(a.DateTime(), b.DateTime());
    return CompareLowered(OutgoingCell(a, column), OutgoingCell(b, column));
}

void FXReportGenerator::Sort(Items& items, int type, int column, bool ascending) {
    if (type == 1)
        FXIncomingFaxSorter(this, column, ascending).IntroSort(items);
    else if (type == 2)
        FXOutgoingFaxSorter(this, column, ascending).IntroSort(items);
}

void FXReportGenerator::SetTitleFont(QPainter& g) const {
    SetFont(g, mTitleFont, mTitleSize, mTitleBold);
}

void FXReportGenerator::SetHeadingFont(QPainter& g) const {
    SetFont(g, mHeadingFont, mHeadingSize, mHeadingBold);
}

void FXReportGenerator::SetItemFont(QPainter& g) const {
    SetFont(g, mItemFont, mItemSize, mItemBold);
}

void FXReportGenerator::SetFooterFont(QPainter& g) const {
    SetFont(g, mFooterFont, mFooterSize, mFooterBold);
}

int FXReportGenerator::CountPages(QPainter& g, const Items& items) {
    SetItemFont(g);
    mRowHeight = g.fontMetrics().height() + 2;
    SetTitleFont(g);
    const int titleAscent = g.fontMetrics().ascent();
    SetHeadingFont(g);
    const int headingAscent = g.fontMetrics().ascent();
    SetFooterFont(g);
    const int footerHeight = g.fontMetrics().height();
    // The title's band is kept whether or not a title is drawn.
    const int room = mPrintableHeight - (titleAscent + 16) - (headingAscent + 4) - (footerHeight + 10);
    // A page too small for any row still shows one, so that every page makes progress.
    mRowsPerPage = std::max(1, room / mRowHeight);
    const qsizetype count = items.size();
    mPageCount = int(std::max<qsizetype>(1, (count + mRowsPerPage - 1) / mRowsPerPage));
    return mPageCount;
}

void FXReportGenerator::Paint(QPainter& g, int page, const QString& title, const Items& items, int type) {
    SetupColumns(type);
    if (mRowHeight == -1 || mRowsPerPage == -1)
        CountPages(g, items);
    const qint64 first = qint64(page) * mRowsPerPage;
    const qint64 last = std::min<qint64>(items.size() - 1, first + mRowsPerPage - 1);

    if (QPaintDevice* device = g.device())
        g.fillRect(QRect(0, 0, device->width(), device->height()), Qt::white);
    g.setPen(Qt::black);

    int y = mTopMargin;
    if (!title.isEmpty()) {
        SetTitleFont(g);
        y += g.fontMetrics().ascent();
        g.drawText(mLeftMargin + (mPrintableWidth - g.fontMetrics().horizontalAdvance(title)) / 2, y, title);
        y += 16;
    }

    SetHeadingFont(g);
    y += g.fontMetrics().ascent();
    int x = mLeftMargin;
    for (const FXReportColumn& column : mColumns) {
        g.drawText(x, y, column.Title());
        x += column.Width();
    }
    y += 4;
    g.drawLine(mLeftMargin, y, mLeftMargin + mPrintableWidth - 1, y);

    SetItemFont(g);
    const int itemAscent = g.fontMetrics().ascent();
    int top = y + mRowHeight - itemAscent;
    for (qint64 index = std::max<qint64>(first, 0); index <= last; ++index, top += mRowHeight) {
        const FXObject* item = items[index].get();
        x = mLeftMargin;
        for (const FXReportColumn& column : mColumns) {
            // Whitening the 4 units before the cell cuts off the previous cell's overflow.
            g.fillRect(QRect(x - 4, top, column.Width() + 4, mRowHeight), Qt::white);
            g.drawText(x, top + itemAscent, Data(item, column.Index()));
            x += column.Width();
        }
    }

    SetFooterFont(g);
    const QString footer =
        AppServices::LocalizedString(QStringLiteral("ReporterPageNumber"),
                                     {QString::number(qint64(page) + 1), QString::number(mPageCount)});
    const QFontMetrics footerMetrics = g.fontMetrics();
    g.drawText(mLeftMargin + (mPrintableWidth - footerMetrics.horizontalAdvance(footer)) / 2,
               mTopMargin + mPrintableHeight - footerMetrics.height() + footerMetrics.ascent(), footer);
}

void FXReportGenerator::Export(const Items& items, const QString& file) {
    const auto line = [](const QStringList& fields) {
        return fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    };
    QStringList headings;
    for (const FXReportColumn& column : mColumns)
        headings.append(ExportField(column.Title()));
    QString text = line(headings);
    for (const std::shared_ptr<FXObject>& item : items) {
        QStringList cells;
        for (const FXReportColumn& column : mColumns)
            cells.append(ExportField(Data(item.get(), column.Index())));
        text += line(cells);
    }
    FolderItemExtensions::ReplaceWithNewTextFile(file, text.toUtf8(), QStringLiteral("report"));
}
