#include "FXViewerPrinter.h"

#include "base/AppServices.h"
#include "base/FXExceptions.h"
#include "ui/base/FXWindow.h"

#include <QComboBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <memory>
#include <new>

namespace {

constexpr double MetresPerInch = 0.0254;

// A page's size on paper in points comes from its resolution, so a fax page of unequal
// horizontal and vertical resolutions keeps its true proportions; without a resolution a
// pixel is a point.
int Points(int pixels, int dotsPerMetre) {
    const double dpi = dotsPerMetre > 0 ? dotsPerMetre * MetresPerInch : 72;
    return std::max(1, int(pixels * 72 / dpi));
}

QRect PlacedRect(const QImage& page, const QSize& surface) {
    const int width = Points(page.width(), page.dotsPerMeterX());
    const int height = Points(page.height(), page.dotsPerMeterY());
    const double scale = std::min(double(surface.width()) / width, double(surface.height()) / height);
    const int drawnWidth = int(scale * width);
    const int drawnHeight = int(scale * height);
    return {(surface.width() - drawnWidth) / 2, (surface.height() - drawnHeight) / 2, drawnWidth,
            drawnHeight};
}

} // namespace

void FXViewerPrinter::ShowPrintDialog(QPrinter& printer, int pageCount, QWidget* parent, Answered answered) {
    auto* dialog = new QPrintDialog(&printer, parent);
    dialog->setMinMax(1, std::max(1, pageCount));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [answered = std::move(answered)](int result) { answered(result == QDialog::Accepted); });
    dialog->open();
    // Without a system default the dialog takes the first queue, which may be the fax printer,
    // whose print asks for a password: a PDF file is chosen then, and the queues stay offered.
    // The file entry is the dialog's last.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            printers && printers->count() > 0)
            printers->setCurrentIndex(printers->count() - 1);
    }
}

QPageLayout FXViewerPrinter::PageSetup(const PageSetupSource& source) {
    return source ? source() : QPrinter().pageLayout();
}

FXViewerPrinter::FXViewerPrinter(QWidget* window, int pageCount, PageReader reader, PrintDialog dialog)
    : mWindow(window), mPageCount(pageCount), mReader(std::move(reader)), mDialog(std::move(dialog)) {}

void FXViewerPrinter::Print(const QPageLayout& setup) const {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(setup);
    // The answer comes after this printer object went: it prints with a copy.
    mDialog(*printer, mPageCount, mWindow, [printing = *this, printer](bool print) {
        if (print)
            FXWindow::Guard([&] { printing.PrintPages(*printer); });
    });
}

void FXViewerPrinter::PrintPages(QPrinter& printer) const {
    // "All pages" reports neither a first nor a last page.
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int last = std::min(printer.toPage() > 0 ? printer.toPage() : mPageCount, mPageCount);
    QPainter painter;
    for (int number = first; number <= last; ++number) {
        QImage picture;
        if (const QString failure = ReadPage(number - 1, picture); !failure.isEmpty()) {
            // The pages drawn so far go to the printer while the user reads why the rest did not.
            if (painter.isActive())
                painter.end();
            AppServices::Alert(AppServices::LocalizedString(failure));
            return;
        }
        if (!painter.isActive()) {
            if (!painter.begin(&printer))
                throw IOException(QStringLiteral("Cannot print to ") + (printer.outputFileName().isEmpty()
                                                                            ? printer.printerName()
                                                                            : printer.outputFileName()));
        } else if (!printer.newPage()) {
            throw IOException(QStringLiteral("Cannot start a new sheet for page %1").arg(number));
        }
        painter.drawImage(PlacedRect(picture, QSize(printer.width(), printer.height())), picture,
                          picture.rect());
    }
}

QString FXViewerPrinter::ReadPage(int page, QImage& picture) const {
    QString message = QStringLiteral("ViewerNotEnoughMemoryMessage");
    QString reason;
    try {
        picture = mReader(page);
        if (!picture.isNull())
            return {};
        reason = QStringLiteral("no picture");
    } catch (const FXFileNotFoundException& error) {
        message = QStringLiteral("ViewerFileNotFoundMessage");
        reason = error.Message();
    } catch (const CancelledException&) {
        throw;
    } catch (const RuntimeException& error) {
        reason = error.Message();
    } catch (const std::bad_alloc&) {
        reason = QStringLiteral("out of memory");
    }
    // A print that lacks pages must not pass for a whole one.
    AppServices::Log(QStringLiteral("Printing stops at page %1: ").arg(page + 1) + reason);
    return message;
}
