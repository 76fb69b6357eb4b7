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
    // Shows the print dialog for printer over parent, offering the pages 1 to pageCount;
    // false when the user cancels. The printer comes set from the page setup.
    using PrintDialog = std::function<bool(QPrinter& printer, int pageCount, QWidget* parent)>;

    // Tests answer the dialog; an empty one brings the real dialog back.
    static void SetPrintDialog(PrintDialog dialog);
    // Where the application's page setup comes from; the client installs it. Without one the
    // printer's default layout serves.
    static void SetPageSetupSource(std::function<QPageLayout()> source);
    static QPageLayout PageSetup();

    FXViewerPrinter(QWidget* window, int pageCount, PageReader reader);

    // Asks for the pages and prints them. Changes made in the dialog are not stored back into
    // setup. A page that cannot be read stops printing with a message; the pages drawn before
    // it stay.
    void Print(const QPageLayout& setup) const;

private:
    // The key of the message that stops printing at the page; empty when it was read.
    QString ReadPage(int page, QImage& picture) const;

    QWidget* mWindow;
    int mPageCount;
    PageReader mReader;
};
