/*
 * Prints a report window to a PDF and reads the file back with pdfinfo and pdftotext, to check
 * which pages came out and what they carry. Report() opens a window whose print dialog is replaced
 * by a callback; Print() stores the page range, fires the print action and waits until the
 * callback has handed that range to the printer. RowsPerPage() measures the layout beforehand, so
 * that the test can add just enough faxes for a wanted page count.
 */
#include "ReporterWindowFixture.h"

#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXToolbarButton.h"
#include "windows/reports/FXReportGenerator.h"

#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTimer>

namespace {

const QString kTitle = QStringLiteral("Quarterly faxes");

// The captured output of a poppler tool, which must end well within the deadline.
QString Run(const QString& program, const QStringList& arguments) {
    ChildProcess child(program, arguments, ChildProcess::Output::Capture);
    QByteArray output;
    // Reading to the end comes before the wait for the exit: a child blocked on a full pipe would
    // not exit.
    while (const std::optional<QByteArray> line = child.ReadLine(10000))
        output += *line + '\n';
    EXPECT_EQ(child.WaitForExit(10000), std::optional<int>(0)) << program.toStdString();
    return QString::fromUtf8(output);
}

// Cuts the six characters of "Pages:" off pdfinfo's line and reads the number behind them; -1
// without such a line, which matches no expected count.
int Sheets(const QString& pdf) {
    for (const QString& line : Run(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString SheetText(const QString& pdf, int sheet) {
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(sheet), QStringLiteral("-l"), QString::number(sheet),
                pdf, QStringLiteral("-")});
}

class ReporterPrintTest : public ReporterTest {
protected:
    // The rows one page of the preview holds: a print lays its pages out as the preview does.
    int RowsPerPage() {
        const QRect printable = pageSetup.paintRectPoints();
        QImage sheet(pageSetup.fullRectPoints().size(), QImage::Format_RGB16);
        // 2835 dots per metre are 72 per inch, so one pixel is one point, the unit of the
        // rectangles above.
        sheet.setDotsPerMeterX(2835);
        sheet.setDotsPerMeterY(2835);
        QPainter painter(&sheet);
        FXReportGenerator generator(printable.left(), printable.top(), printable.width(), printable.height());
        generator.CountPages(painter, {});
        return generator.RowsPerPage();
    }

    // Prints through the window's print dialog, answered from the event loop as the user would
    // with the pages from to (0 and 0: all of them); the print is over once the answer ran.
    void Print(FXReporterWindow& report, int first, int last) {
        ASSERT_TRUE(WaitFor([&] { return !report.RefreshTimer()->isActive(); }, 10000));
        from = first;
        to = last;
        // Reset before the action, or a second print would return on the answer of the first.
        answered = false;
        emit report.ReporterPrint()->Action();
        ASSERT_TRUE(WaitFor([&] { return answered; }, 20000));
    }

    FXReporterWindow& Report(int faxes) {
        for (int index = 0; index < faxes; ++index)
            AddIncoming(QStringLiteral("Fax %1").arg(index),
                        QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(index));
        window = std::make_unique<FXReporterWindow>(
            account->IncomingQueue(), session, PageSetup(),
            [this](QPrinter& printer, int, QWidget*, FXViewerPrinter::Answered answer) {
                // The range and the file are set before answer(true) lets the print run, and the
                // flag comes last, so Print() cannot return early.
                QTimer::singleShot(0, [this, target = &printer, answer] {
                    target->setOutputFormat(QPrinter::PdfFormat);
                    target->setOutputFileName(pdf);
                    target->setFromTo(from, to);
                    answer(true);
                    answered = true;
                });
            });
        Open(*window);
        window->TitleField()->SetText(kTitle);
        return *window;
    }

    const QString pdf = QDir(TemporaryHome::Path()).filePath(QStringLiteral("report.pdf"));
    int from = 0;
    int to = 0;
    bool answered = false;
    // A member of the derived class, so it is destroyed before the fixture's account, session and
    // page setup.
    std::unique_ptr<FXReporterWindow> window;
};

} // namespace

TEST_F(ReporterPrintTest, PrintsTheChosenPagesWithTheTitleOnTheFirst) {
    const int rows = RowsPerPage();
    ASSERT_GE(rows, 1);
    const struct Case {
        const char* name;
        int pages;
        int from;
        int to;
        QList<int> printed;
    } cases[] = {
        {"all of five", 5, 0, 0, {1, 2, 3, 4, 5}},
        {"2 to 3 of five", 5, 2, 3, {2, 3}},
        {"7 to 9 of five", 5, 7, 9, {}},
        {"3 to 10 of four", 4, 3, 10, {3, 4}},
    };
    for (const Case& c : cases) {
        // Without this, the case that prints nothing would find the PDF of the case before.
        QFile::remove(pdf);
        // A fresh account has empty queues, so the faxes of earlier cases do not add to the page
        // count.
        account = FXAccount::New();
        // Fills all pages but the last and puts one fax on that: with 40 rows a page, five pages
        // take 4 * 40 + 1 = 161 faxes.
        FXReporterWindow& report = Report((c.pages - 1) * rows + 1);
        ASSERT_TRUE(WaitFor([&] { return !report.RefreshTimer()->isActive(); }, 10000));
        ASSERT_EQ(report.PageCount(), c.pages) << c.name;
        Print(report, c.from, c.to);
        if (c.printed.isEmpty()) {
            EXPECT_FALSE(QFile::exists(pdf)) << c.name << ": a run of no page starts no job";
            continue;
        }
        ASSERT_EQ(Sheets(pdf), c.printed.size()) << c.name;
        for (int sheet = 1; sheet <= c.printed.size(); ++sheet) {
            const QString text = SheetText(pdf, sheet);
            // Sheets count from 1 in the PDF but keep the report's page numbers: for pages 2 to 3
            // of five, sheet 1 reads "Page 2 of 5".
            EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(c.printed[sheet - 1]).arg(c.pages)))
                << c.name << " sheet " << sheet << ": " << text.toStdString();
            // The title belongs to the first sheet printed, even where that is page 2 or 3 of the
            // report.
            EXPECT_EQ(text.contains(kTitle), sheet == 1) << c.name << " sheet " << sheet;
        }
    }
}
