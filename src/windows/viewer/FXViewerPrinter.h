#pragma once

#include <QImage>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Prints a range of a viewer's pages: each page read afresh from its file, sized on paper by
// its own resolution, scaled to fit the printable area (enlarged as well) and centred. The
// view's zoom, rotation and annotations play no part, and the page is never turned.
class FXViewerPrinter {
public:
    // Reads one page, counted from 0, at full depth; a null picture when there is none.
    // FXFileNotFoundException says that no file holds the page; any other error of the
    // reading that the page cannot be read.
    using PageReader = std::function<QImage(int page)>;
    using Answered = std::function<void(bool print)>;
    // Shows the print dialog for printer over parent, offering the pages 1 to pageCount, and
    // returns at once; answered runs once the user answered, with false for a cancel. A dialog
    // that goes with its window prints nothing. The printer comes set from the page setup and
    // lives until the answer.
    using PrintDialog =
        std::function<void(QPrinter& printer, int pageCount, QWidget* parent, Answered answered)>;

    // Where a window's page setup comes from, read at each use: the application's, handed in
    // by whoever opens the window.
    using PageSetupSource = std::function<QPageLayout()>;

    // The desktop's print dialog, a sheet of parent.
    static void ShowPrintDialog(QPrinter& printer, int pageCount, QWidget* parent, Answered answered);
    // The source's page setup; without one the printer's default layout.
    static QPageLayout PageSetup(const PageSetupSource& source);

    FXViewerPrinter(QWidget* window, int pageCount, PageReader reader, PrintDialog dialog = ShowPrintDialog);

    // Asks for the pages and returns at once; prints them once the user said so, a failure
    // then going through the windows' error boundary. Changes made in the dialog are not
    // stored back into setup. A page that cannot be read stops printing with a message; the
    // pages drawn before it stay.
    void Print(const QPageLayout& setup) const;

private:
    // The pages the dialog left set in the printer.
    void PrintPages(QPrinter& printer) const;
    // The key of the message that stops printing at the page; empty when it was read.
    QString ReadPage(int page, QImage& picture) const;

    QWidget* mWindow;
    int mPageCount;
    PageReader mReader;
    PrintDialog mDialog;
};
