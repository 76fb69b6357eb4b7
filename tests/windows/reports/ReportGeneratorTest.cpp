/*
 * Checks a generator that turns lists of faxes into reports: it chooses columns by report type,
 * compares and sorts the items, counts and paints pages, and exports tab-separated text. Type 1
 * lists incoming faxes and type 2 outgoing ones; the other types tried have no columns. Export
 * takes no type and uses the columns chosen last, so Columns has to run before it, while Paint is
 * given the type itself. Cell texts are read back from the exported file, and layout from a
 * surface that records the texts, lines and fills drawn on it.
 */
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"
#include "platform/PlatformExceptions.h"
#include "windows/reports/FXReportGenerator.h"

#include "support/FileFaults.h"
#include "support/RecordingSurface.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPainter>

#include <functional>

namespace {

using Items = FXReportGenerator::Items;

class ReportGenerator : public ::testing::Test {
protected:
    ReportGenerator() {
        // Some texts differ from the value they stand for, so a cell shows whether the lookup took
        // place: the status "Sent" has to come out as "Sent ok".
        const char* texts[][2] = {
            {"BrowserDateColumn", "Date"},
            {"BrowserRecipientColumn", "Recipient"},
            {"BrowserSubjectColumn", "Subject"},
            {"BrowserSizeColumn", "Size"},
            {"BrowserStatusColumn", "Status"},
            {"BrowserSenderColumn", "Sender"},
            {"NoRecipient", "No Recipient"},
            {"NoSubject", "No Subject"},
            {"Kilobytes", "KB"},
            {"Private", "Private"},
            {"BrowserSuspendedState", "On hold"},
            {"StatusSent", "Sent ok"},
            {"StatusMaxRetries", "Too many tries"},
            {"ReporterPageNumber", "Page ~1 of ~2"},
        };
        for (const auto& [key, text] : texts)
            services.SetText(QLatin1String(key), QString::fromUtf8(text));
    }

    static std::shared_ptr<FXContact> Contact(const QString& name, const QString& number = {}) {
        auto contact = std::make_shared<FXContact>();
        contact->SetValue(QStringLiteral("FullName"), name);
        contact->SetValue(QStringLiteral("FaxNumber"), number);
        return contact;
    }

    // The defaults give a fax without status or date: its date cell is empty, and it sorts before
    // every dated fax.
    static std::shared_ptr<FXIncomingFax> Incoming(const QString& subject, int size = 0,
                                                   const QString& status = {}, const QDateTime& date = {}) {
        auto fax = std::make_shared<FXIncomingFax>();
        fax->SetSubject(subject);
        fax->SetSize(size);
        fax->SetStatus(status);
        fax->SetDateTime(date);
        return fax;
    }

    static std::shared_ptr<FXOutgoingFax> Outgoing(const QString& subject, const QString& sender = {},
                                                   const QDateTime& date = {}) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetSubject(subject);
        fax->SetSender(sender);
        fax->SetDateTime(date);
        return fax;
    }

    // The exported lines of the report, each split into its cells.
    QList<QStringList> Exported(FXReportGenerator& generator, const Items& items) {
        // Needs a generator whose columns are chosen. Without them each exported line is empty,
        // and the split below drops them all. The first line returned holds the headings, so the
        // first fax is at index 1.
        generator.Export(items, file);
        QFile exported(file);
        // A fatal ASSERT needs a function that returns void, so a failed open is only recorded
        // here and the reading goes on.
        EXPECT_TRUE(exported.open(QIODevice::ReadOnly));
        QList<QStringList> lines;
        for (const QString& line :
             QString::fromUtf8(exported.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines.append(line.split(QLatin1Char('\t')));
        return lines;
    }

    // The cast is unchecked, so the list may hold only faxes and no null.
    static QString Subjects(const Items& items) {
        QStringList subjects;
        for (const auto& item : items)
            subjects.append(static_cast<FXFax*>(item.get())->Subject());
        return subjects.join(QLatin1Char(','));
    }

    TestServices services;
    const QString file = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Report.txt"));
};

// The time is in UTC, so a test that expects a displayed date has to convert it to local time
// first.
QDateTime At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

} // namespace

TEST_F(ReportGenerator, ColumnsFollowTheReportType) {
    FXReportGenerator generator(10, 20, 1000, 700);
    const auto describe = [](const QList<FXReportColumn>& columns) {
        QStringList described;
        for (const FXReportColumn& column : columns)
            described.append(
                QStringLiteral("%1 %2 %3").arg(column.Index()).arg(column.Title()).arg(column.Width()));
        return described.join(QStringLiteral(", "));
    };
    // The widths are shares of the report's width, here 1000: 25, 25, 30, 10 and 10 percent for
    // type 1, and 17, 17, 28, 28 and 10 percent for type 2. Type 0 has no columns.
    EXPECT_EQ(describe(generator.Columns(0)), QString());
    EXPECT_EQ(describe(generator.Columns(1)),
              QStringLiteral("0 Date 250, 1 Recipient 250, 2 Subject 300, 3 Size 100, 4 Status 100"));
    // The address is kept because the check below compares it: a second call with the same type
    // has to answer the very same list, not an equal one.
    const QList<FXReportColumn>* outgoing = &generator.Columns(2);
    EXPECT_EQ(describe(*outgoing),
              QStringLiteral("0 Date 170, 1 Sender 170, 2 Recipient 280, 3 Subject 280, 4 Status 100"));
    // The same type keeps its list and its headings, even after a change of language.
    services.SetText(QStringLiteral("BrowserSenderColumn"), QStringLiteral("Absender"));
    EXPECT_EQ(&generator.Columns(2), outgoing);
    EXPECT_EQ((*outgoing)[1].Title(), QStringLiteral("Sender"));
    EXPECT_EQ(describe(generator.Columns(3)), QString());
    // Widths drop their fraction.
    FXReportGenerator narrow(0, 0, 99, 100);
    EXPECT_EQ(describe(narrow.Columns(1)),
              QStringLiteral("0 Date 24, 1 Recipient 24, 2 Subject 29, 3 Size 9, 4 Status 9"));
}

TEST_F(ReportGenerator, CellTexts) {
    // Declared outside the cases, so the queue still exists while the held fax is exported.
    auto queue = std::make_shared<FXOutgoingQueue>();
    const QDateTime date = At(2024, 3, 5, 14, 30);
    // A date cell shows local time, so the expected text is converted the same way and holds in
    // any time zone: the short date, one space and the short time of the system's locale.
    const QDateTime local = date.toLocalTime();
    const QString dateText = QLocale::system().toString(local.date(), QLocale::ShortFormat) +
                             QLatin1Char(' ') +
                             QLocale::system().toString(local.time(), QLocale::ShortFormat);
    struct Case {
        const char* what;
        // Called when the case runs, so each case exports a fax of its own.
        std::function<std::shared_ptr<FXObject>()> make;
        int type;
        int column;
        QString cell;
    };
    // Sizes show whole kilobytes with the fraction dropped, so 950 bytes give "0 KB" rather than
    // 1. Status words are matched without regard to case, and a word with no text of its own, such
    // as "Lost", is shown as it stands.
    const Case cases[] = {
        {"dated", [&] { return Incoming(QStringLiteral("s"), 0, {}, date); }, 1, 0, dateText},
        {"undated", [] { return Incoming(QStringLiteral("s")); }, 1, 0, QString()},
        {"no recipient", [] { return Incoming(QStringLiteral("s")); }, 1, 1, QStringLiteral("No Recipient")},
        {"incoming recipient, never masked",
         [&] {
             // The same contact as in the outgoing case below, but an incoming report shows the
             // name as it is and leaves out the number.
             auto fax = Incoming(QStringLiteral("s"));
             fax->AppendRecipient(Contact(QStringLiteral("PRIVATE"), QStringLiteral("555")), {});
             return fax;
         },
         1, 1, QStringLiteral("PRIVATE")},
        {"no subject", [] { return Incoming(QString()); }, 1, 2, QStringLiteral("No Subject")},
        {"900 bytes", [] { return Incoming(QStringLiteral("s"), 900); }, 1, 3, QStringLiteral("0 KB")},
        {"950 bytes", [] { return Incoming(QStringLiteral("s"), 950); }, 1, 3, QStringLiteral("0 KB")},
        {"2048 bytes", [] { return Incoming(QStringLiteral("s"), 2048); }, 1, 3, QStringLiteral("2 KB")},
        {"status in lower case", [] { return Incoming(QStringLiteral("s"), 0, QStringLiteral("sent")); }, 1,
         4, QStringLiteral("Sent ok")},
        {"status in capitals", [] { return Incoming(QStringLiteral("s"), 0, QStringLiteral("MAX RETRIES")); },
         1, 4, QStringLiteral("Too many tries")},
        {"unknown status", [] { return Incoming(QStringLiteral("s"), 0, QStringLiteral("Lost")); }, 1, 4,
         QStringLiteral("Lost")},
        {"outgoing dated", [&] { return Outgoing(QStringLiteral("s"), {}, date); }, 2, 0, dateText},
        {"held",
         [&] {
             // The fax has a date, yet its date cell shows the held text instead.
             auto fax = Outgoing(QStringLiteral("s"), {}, date);
             fax->SetState(2);
             queue->Append(fax);
             return fax;
         },
         2, 0, QStringLiteral("On hold")},
        {"sender", [] { return Outgoing(QStringLiteral("s"), QStringLiteral("Ann")); }, 2, 1,
         QStringLiteral("Ann")},
        {"outgoing no recipient", [] { return Outgoing(QStringLiteral("s")); }, 2, 2,
         QStringLiteral("No Recipient")},
        {"PRIVATE recipient",
         [&] {
             // In an outgoing report this name is replaced by the text for "Private", and the
             // number is left out with it.
             auto fax = Outgoing(QStringLiteral("s"));
             fax->AppendRecipient(Contact(QStringLiteral("PRIVATE"), QStringLiteral("555")), {});
             return fax;
         },
         2, 2, QStringLiteral("Private")},
        {"recipient with number",
         [&] {
             // Only the first recipient appears, with the number in angle brackets; Bob leaves no
             // trace in the cell.
             auto fax = Outgoing(QStringLiteral("s"));
             fax->AppendRecipient(Contact(QStringLiteral("Ann"), QStringLiteral("555")), {});
             fax->AppendRecipient(Contact(QStringLiteral("Bob"), QStringLiteral("666")), {});
             return fax;
         },
         2, 2, QStringLiteral("Ann <555>")},
        {"recipient without number",
         [&] {
             // Without a number the brackets go too, so the cell is "Ann" and not "Ann <>".
             auto fax = Outgoing(QStringLiteral("s"));
             fax->AppendRecipient(Contact(QStringLiteral("Ann")), {});
             return fax;
         },
         2, 2, QStringLiteral("Ann")},
        {"private subject", [] { return Outgoing(QStringLiteral("pRiVaTe")); }, 2, 3,
         QStringLiteral("Private")},
        {"outgoing no subject", [] { return Outgoing(QString()); }, 2, 3, QStringLiteral("No Subject")},
        {"outgoing status", [] { return Outgoing(QStringLiteral("s")); }, 2, 4, QString()},
    };
    for (const Case& c : cases) {
        FXReportGenerator generator(0, 0, 500, 500);
        // Export is given no type, so this call decides which columns the file gets.
        generator.Columns(c.type);
        const QList<QStringList> lines = Exported(generator, {c.make()});
        // One heading line and one fax. The test has to stop here on any other count, since the
        // next line reads the second entry.
        ASSERT_EQ(lines.size(), 2) << c.what;
        EXPECT_EQ(lines[1].value(c.column), c.cell) << c.what;
    }
}

TEST_F(ReportGenerator, CompareAnswersTheSignAndOrdersStrictly) {
    auto queue = std::make_shared<FXOutgoingQueue>();
    // This pair is equal in one column and unequal in others: the subjects differ only in case,
    // and the sizes would both show as "0 KB" but differ in bytes.
    const auto early = Incoming(QStringLiteral("apple"), 900, QStringLiteral("Sent"), At(1950, 1, 1));
    const auto late = Incoming(QStringLiteral("Apple"), 950, QStringLiteral("Lost"), At(2020, 1, 1));
    const auto undated = Incoming(QStringLiteral("banana"), 2'000'000'000, QStringLiteral("sent"));
    // Shares its second with late, and its status with undated apart from the case.
    const auto tiny = Incoming(QStringLiteral("B"), 0, QStringLiteral("SENT"), At(2020, 1, 1, 12, 0, 0));
    const auto outEarly = Outgoing(QStringLiteral("Zebra"), QStringLiteral("ann"), At(1950, 1, 1));
    const auto outHeld = Outgoing(QStringLiteral("zebra"), QStringLiteral("Bob"), At(2020, 1, 1));
    // Held, so its date cell would not show the date; the comparison has to use the date all the
    // same.
    outHeld->SetState(2);
    queue->Append(outHeld);
    const auto outUndated = Outgoing(QStringLiteral("a"), QStringLiteral("Ann"));
    struct Case {
        const char* what;
        std::function<int(FXReportGenerator&, int)> compare; // a with b, for a column
        int column;
        int expected;
    };
    // The lambda copies the shared pointers, so each case keeps its two faxes alive.
    const auto in = [](const auto& a, const auto& b) {
        return [a, b](FXReportGenerator& g, int column) {
            return g.Compare(*a, *b, column);
        };
    };
    // Texts compare without regard to case: "B" comes after "apple", although a capital B has the
    // lower character code. A status compares by its shown text, so "Sent" and "sent" are equal
    // and "Sent ok" follows "Lost". A column outside the list compares by status, which is why 9
    // and -1 give the same answer for early and late.
    const Case cases[] = {
        // 70 years are more seconds than 32 bits hold.
        {"70 years apart", in(early, late), 0, -1},
        {"70 years apart, reversed", in(late, early), 0, 1},
        {"undated first", in(undated, early), 0, -1},
        {"dated after undated", in(early, undated), 0, 1},
        {"undated with undated", in(undated, undated), 0, 0},
        {"the same second", in(late, tiny), 0, 0},
        {"sizes by bytes", in(early, late), 3, -1},
        {"text ignores case", in(early, late), 2, 0},
        {"text", in(tiny, early), 2, 1},
        {"status", in(early, late), 4, 1},
        {"status words by their text", in(early, undated), 4, 0},
        {"a column past status", in(early, late), 9, 1},
        {"a negative column", in(early, late), -1, 1},
        {"a negative column, same status", in(undated, tiny), -7, 0},
        {"outgoing dates", in(outEarly, outHeld), 0, -1},
        {"a held fax by its date", in(outHeld, outUndated), 0, 1},
        {"outgoing sender ignores case", in(outEarly, outUndated), 1, 0},
        {"outgoing subject", in(outUndated, outHeld), 3, -1},
        {"outgoing subject ignores case", in(outEarly, outHeld), 3, 0},
        {"outgoing negative column", in(outEarly, outHeld), -2, 0},
    };
    // No columns are chosen on this generator: Compare needs only the two items and the column
    // number.
    FXReportGenerator generator(0, 0, 500, 500);
    for (const Case& c : cases)
        EXPECT_EQ(c.compare(generator, c.column), c.expected) << c.what;
}

TEST_F(ReportGenerator, SortOrdersByTheColumnInEitherDirection) {
    FXReportGenerator generator(0, 0, 500, 500);
    // Each subject repeats the size, so the order can be read from the subjects. Compared as text,
    // 10000 would come before 900, and as shown kilobytes 900 and 950 would be equal.
    const Items sizes = {Incoming(QStringLiteral("10000"), 10000), Incoming(QStringLiteral("900"), 900),
                         Incoming(QStringLiteral("9000"), 9000), Incoming(QStringLiteral("950"), 950)};
    // Sort reorders the list it is given, so it works on a copy and the first order remains for
    // the check of type 3.
    Items items = sizes;
    generator.Sort(items, 1, 3, true);
    EXPECT_EQ(Subjects(items), QStringLiteral("900,950,9000,10000"));
    generator.Sort(items, 1, 3, false);
    EXPECT_EQ(Subjects(items), QStringLiteral("10000,9000,950,900"));
    items = sizes;
    // A type without columns leaves the order as it was.
    generator.Sort(items, 3, 3, true);
    EXPECT_EQ(Subjects(items), QStringLiteral("10000,900,9000,950"));

    Items dates;
    // 1950 lies before the 1970 epoch, so its count of seconds is negative and still has to sort
    // below 2000.
    for (int year : {2000, 1950, 2020})
        dates.append(Outgoing(QString::number(year), {}, At(year, 6, 1)));
    dates.append(Outgoing(QStringLiteral("undated")));
    // An undated fax counts as the earliest, so it comes first in ascending order and last in
    // descending order.
    generator.Sort(dates, 2, 0, true);
    EXPECT_EQ(Subjects(dates), QStringLiteral("undated,1950,2000,2020"));
    generator.Sort(dates, 2, 0, false);
    EXPECT_EQ(Subjects(dates), QStringLiteral("2020,2000,1950,undated"));

    // A fax of the other kind, or none, fails at its first comparison.
    Items mixed = {Incoming(QStringLiteral("a")), Outgoing(QStringLiteral("b"))};
    // The type decides which kind of fax is accepted: type 1 fails on the outgoing fax, and type 2
    // on the incoming one.
    EXPECT_THROW(generator.Sort(mixed, 1, 2, true), IllegalCastException);
    EXPECT_THROW(generator.Sort(mixed, 2, 2, true), IllegalCastException);
    Items withNone = {Incoming(QStringLiteral("a")), nullptr};
    EXPECT_THROW(generator.Sort(withNone, 1, 2, true), NilObjectException);
    Items one = {nullptr};
    // A single item is never compared, so even a null one passes.
    EXPECT_NO_THROW(generator.Sort(one, 1, 2, true));
}

TEST_F(ReportGenerator, PagesHoldWholeRowsAndNoEmptyLastPage) {
    RecordingSurface surface(612, 792);
    QPainter g(&surface);
    FXReportGenerator generator(36, 36, 540, 720);
    Items none;
    // An empty list still makes one page. The call also measures the fonts with this painter, and
    // RowsPerPage is read only after it.
    EXPECT_EQ(generator.CountPages(g, none), 1);
    const int rows = generator.RowsPerPage();
    ASSERT_GT(rows, 1);
    // Each band of the page as the surface's fonts measure it.
    g.setFont(QFont(QStringLiteral("Helvetica"), 10));
    // A row is two units higher than its font; the layout test below places its rows by the same
    // sum.
    EXPECT_EQ(generator.RowHeight(), g.fontMetrics().height() + 2);

    const auto list = [](int n) {
        Items items;
        for (int i = 0; i < n; ++i)
            items.append(Incoming(QString::number(i)));
        return items;
    };
    struct Case {
        int items;
        int pages;
    };
    // A page exactly full starts no new one: 2 * rows items take two pages, and one item more
    // takes three. The last case has to stay last, since PageCount is checked against its result
    // after the loop.
    for (const Case& c :
         {Case{1, 1}, Case{rows, 1}, Case{rows + 1, 2}, Case{2 * rows, 2}, Case{2 * rows + 1, 3}})
        EXPECT_EQ(generator.CountPages(g, list(c.items)), c.pages) << c.items;
    EXPECT_EQ(generator.PageCount(), 3);

    // No room for a row still shows one per page.
    FXReportGenerator cramped(0, 0, 540, 10);
    // A height of 10 holds no whole row, so the count is raised to one row per page and three
    // items take three pages.
    EXPECT_EQ(cramped.CountPages(g, list(3)), 3);
    EXPECT_EQ(cramped.RowsPerPage(), 1);
}

TEST_F(ReportGenerator, PaintLaysOutTitleHeadingsRowsAndFooter) {
    const int left = 36, top = 40, width = 540, height = 720;
    // Paints with a new generator on which neither Columns nor CountPages was called, so Paint has
    // to prepare both itself. The surface is on the heap: moving its owner into the pair leaves
    // its address unchanged for the painter, which is destroyed only after the pair is made.
    const auto paint = [&](int page, const QString& title, const Items& items) {
        auto surface = std::make_unique<RecordingSurface>(612, 792);
        QPainter g(surface.get());
        FXReportGenerator generator(left, top, width, height);
        generator.Paint(g, page, title, items, 1);
        return std::make_pair(std::move(surface), generator.RowsPerPage());
    };
    Items items;
    // Every cell has a text, so that each draws one.
    for (int i = 0; i < 3; ++i)
        items.append(Incoming(QStringLiteral("Subject %1").arg(i), 2048 * i, QStringLiteral("Sent"),
                              At(2024, 3, i + 1)));

    const auto [first, rows] = paint(0, QStringLiteral("Faxes"), items);
    const QList<RecordingSurface::Text>& texts = first->texts;
    // One title, five headings, three rows of five cells and one footer make 22 texts in drawing
    // order. The title is at index 0, the headings start at 1, row k starts at 6 + 5 * k, and the
    // footer is last.
    ASSERT_EQ(texts.size(), 1 + 5 + 3 * 5 + 1);
    // Measured with the fonts that were recorded, on the same surface, so the expected positions
    // follow whatever fonts the machine supplies.
    const QFontMetrics title(texts[0].font, first.get());
    const QFontMetrics heading(texts[1].font, first.get());
    const QFontMetrics item(texts[6].font, first.get());
    const QFontMetrics footer(texts.last().font, first.get());
    EXPECT_TRUE(texts[0].font.bold());
    EXPECT_EQ(texts[0].font.pointSize(), 12);
    EXPECT_FALSE(texts[6].font.bold());

    EXPECT_EQ(texts[0].text, QStringLiteral("Faxes"));
    // The title is centred: half of the width it leaves free lies before it.
    EXPECT_EQ(texts[0].baseline, QPoint(left + (width - title.horizontalAdvance(QStringLiteral("Faxes"))) / 2,
                                        top + title.ascent()));
    // From the title's baseline there are 16 units down to the top of the headings.
    const int headingBaseline = top + title.ascent() + 16 + heading.ascent();
    // The type 1 shares of 540 are 135, 135, 162, 54 and 54 units, and each column starts where
    // the one before it ends.
    const int columnX[] = {left, left + 135, left + 270, left + 432, left + 486};
    const char* headings[] = {"Date", "Recipient", "Subject", "Size", "Status"};
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(texts[1 + j].text, QLatin1String(headings[j]));
        EXPECT_EQ(texts[1 + j].baseline, QPoint(columnX[j], headingBaseline));
    }
    const int rule = headingBaseline + 4;
    ASSERT_EQ(first->lines.size(), 1);
    // The line includes its end point, so it stops at 36 + 540 - 1 = 575, the last unit within the
    // width.
    EXPECT_EQ(first->lines[0], QLine(left, rule, left + width - 1, rule));
    const int rowHeight = item.height() + 2;
    for (int k = 0; k < 3; ++k) {
        // The subject is the third cell of its row: for k = 1 the index is 6 + 5 + 2 = 13.
        const RecordingSurface::Text& subject = texts[6 + 5 * k + 2];
        EXPECT_EQ(subject.text, QStringLiteral("Subject %1").arg(k));
        // The first row's baseline lies one row height below the rule, and each further row one
        // more.
        EXPECT_EQ(subject.baseline, QPoint(columnX[2], rule + (k + 1) * rowHeight));
        EXPECT_EQ(texts[6 + 5 * k + 3].text, QStringLiteral("%1 KB").arg(2 * k));
    }
    // The whole surface is whitened first; each cell then whitens its own area and 4 units
    // before it, which cuts off a neighbour's overflow.
    EXPECT_EQ(first->fills.value(0), QRect(0, 0, 612, 792));
    // The subject cell of the first row: it starts at 306 - 4 = 302, is 162 + 4 = 166 wide, and
    // its top is the baseline less the font's ascent.
    EXPECT_TRUE(
        first->fills.contains(QRect(columnX[2] - 4, rule + rowHeight - item.ascent(), 162 + 4, rowHeight)));
    EXPECT_EQ(texts.last().text, QStringLiteral("Page 1 of 1"));
    // The footer is centred like the title, in a band of its own font height at the bottom of the
    // report area.
    EXPECT_EQ(texts.last().baseline,
              QPoint(left + (width - footer.horizontalAdvance(QStringLiteral("Page 1 of 1"))) / 2,
                     top + height - footer.height() + footer.ascent()));

    // Without a title the headings move up and the rows per page stay.
    const auto [untitled, untitledRows] = paint(0, QString(), items);
    EXPECT_EQ(untitled->texts[0].text, QStringLiteral("Date"));
    EXPECT_EQ(untitled->texts[0].baseline.y(), top + heading.ascent());
    EXPECT_EQ(untitledRows, rows);

    // A page past the last shows no rows; the footer counts from 1.
    const auto [past, pastRows] = paint(1, QStringLiteral("Faxes"), items);
    QStringList pastTexts;
    for (const auto& text : past->texts)
        pastTexts.append(text.text);
    EXPECT_EQ(pastTexts,
              (QStringList{QStringLiteral("Faxes"), QStringLiteral("Date"), QStringLiteral("Recipient"),
                           QStringLiteral("Subject"), QStringLiteral("Size"), QStringLiteral("Status"),
                           QStringLiteral("Page 2 of 1")}));
}

TEST_F(ReportGenerator, TheFooterNumbersThePageOfTheCount) {
    RecordingSurface surface(612, 792);
    QPainter g(&surface);
    FXReportGenerator generator(0, 0, 540, 100);
    Items items;
    // Counting the still empty list measures the fonts, so RowsPerPage is known before the items
    // are made to fit it.
    generator.CountPages(g, items);
    // Two full pages and one item more, which makes three pages.
    for (int i = 0; i < 2 * generator.RowsPerPage() + 1; ++i)
        items.append(Incoming(QString::number(i)));
    ASSERT_EQ(generator.CountPages(g, items), 3);
    generator.Paint(g, 1, QString(), items, 1);
    EXPECT_EQ(surface.texts.last().text, QStringLiteral("Page 2 of 3"));
    // The second page's rows, by their subjects.
    QStringList subjects;
    for (const RecordingSurface::Text& text : surface.texts) {
        // toInt answers 0 for a text that is no number, so headings, the footer and cells such as
        // "0 KB" drop out. The subject "0" needs a test of its own, or a first row painted on the
        // wrong page would go unnoticed.
        if (text.text.toInt() > 0 || text.text == QStringLiteral("0"))
            subjects.append(text.text);
    }
    QStringList expected;
    // The second page starts at the item whose index equals the rows of one page.
    for (int i = generator.RowsPerPage(); i < 2 * generator.RowsPerPage(); ++i)
        expected.append(QString::number(i));
    EXPECT_EQ(subjects, expected);
}

TEST_F(ReportGenerator, ExportWritesUtf8LinesWithTabsBetweenCells) {
    FXReportGenerator generator(0, 0, 500, 500);
    generator.Columns(2);
    auto cjk = Outgoing(QStringLiteral("=1+1"), QString::fromUtf8("Café"));
    cjk->AppendRecipient(Contact(QString::fromUtf8("山田太郎"), QStringLiteral("555")), {});
    // Each control character or separator within a cell becomes one space, so no cell can start a
    // new line or column; "Bob\r\nSmith" has two and keeps two spaces. The UTF-16 text with a null
    // character is given its length of 11, because reading would otherwise stop at the null.
    const Items items = {
        cjk,
        Outgoing(QString::fromUtf8("Price in €\twith a tab"), QStringLiteral("Bob\r\nSmith")),
        Outgoing(QStringLiteral("-5"), QStringLiteral("@ann")),
        // Every other control character and the Unicode separators end a line in a spreadsheet too.
        Outgoing(QString::fromUtf16(u"a\0b\vc\fd\u0085e\u001bf", 11),
                 QString::fromUtf16(u"Ann\u2028Lee\u2029Jr")),
    };
    generator.Export(items, file);
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // The bytes are compared as they are, so a byte order mark or a carriage return would fail. No
    // fax has a date or a status, which is why each row begins and ends with a tab.
    EXPECT_EQ(exported.readAll(),
              QByteArray("Date\tSender\tRecipient\tSubject\tStatus\n"
                         "\tCaf\xc3\xa9\t\xe5\xb1\xb1\xe7\x94\xb0\xe5\xa4\xaa\xe9\x83\x8e <555>\t=1+1\t\n"
                         "\tBob  Smith\tNo Recipient\tPrice in \xe2\x82\xac with a tab\t\n"
                         "\t@ann\tNo Recipient\t-5\t\n"
                         "\tAnn Lee Jr\tNo Recipient\ta b c d e f\t\n"));

    // Without columns: an empty heading line and one empty line per fax.
    FXReportGenerator bare(0, 0, 500, 500);
    // Four faxes and the heading line make five line ends. The export also has to replace the
    // longer file written above.
    bare.Export(items, file);
    QFile empty(file);
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    EXPECT_EQ(empty.readAll(), QByteArray("\n\n\n\n\n"));
}

TEST_F(ReportGenerator, AFailedExportLeavesTheOldFileWhole) {
    struct Case {
        const char* what;
        std::function<void(FXReportGenerator&)> run;
    };
    // Each subject has at least 39 characters, so 2000 of them come to more than 78,000 bytes, far
    // beyond the 4096 set as the limit below.
    Items many;
    for (int i = 0; i < 2000; ++i)
        many.append(Incoming(QStringLiteral("A subject long enough to fill the disk %1").arg(i)));
    const Case cases[] = {
        {"an item that is no fax",
         [&](FXReportGenerator& g) {
             // The first item is a proper fax, so the failure comes from the second, after a valid
             // row.
             g.Export({Incoming(QStringLiteral("a")), std::make_shared<FXObject>()}, file);
         }},
        {"a full disk",
         [&](FXReportGenerator& g) {
             // A local object, so it is destroyed when Export throws, before the old file is read
             // again.
             FileSizeLimit limit(4096);
             g.Export(many, file);
         }},
    };
    for (const Case& c : cases) {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("the old report\n");
        old.close();
        FXReportGenerator generator(0, 0, 500, 500);
        // Without columns the 2000 faxes would give only 2001 line ends, which would stay under
        // the size limit.
        generator.Columns(1);
        EXPECT_ANY_THROW(c.run(generator)) << c.what;
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("the old report\n")) << c.what;
        old.close();
        // Apart from the old report, the failed export may leave no file behind, such as a
        // half-written temporary one.
        EXPECT_EQ(QDir(TemporaryHome::Path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("Report.txt")})
            << c.what;
    }
}
