#include "FXReporterWindow.h"

#include "FXReportGenerator.h"
#include "actions/FXAction.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXExceptions.h"
#include "model/FXFolder.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/pageview/FXPicturePane.h"

#include <QCheckBox>
#include <QPainter>
#include <QPointer>
#include <QPrinter>

#include <algorithm>

namespace {

constexpr double InchesPerMetre = 1 / 0.0254;

// A surface with the printer's resolution to lay out a print run on before it starts: a run
// that would print no page starts no job.
QImage MeasuringSurface(int dotsPerInch) {
    QImage surface(1, 1, QImage::Format_RGB16);
    surface.setDotsPerMeterX(int(dotsPerInch * InchesPerMetre + 0.5));
    surface.setDotsPerMeterY(int(dotsPerInch * InchesPerMetre + 0.5));
    return surface;
}

} // namespace

void FXReporterWindow::CreatePreview(bool paint) {
    // The sheet in points, with the page set in its printable area, drawn a point a pixel.
    const QPageLayout setup = FXViewerPrinter::PageSetup(mPageSetup);
    const QRect paper = setup.fullRectPoints();
    const QRect printable = setup.paintRectPoints();
    mPreviewer = std::make_unique<FXReportGenerator>(printable.left(), printable.top(), printable.width(),
                                                     printable.height());
    mPreview = QImage(paper.size(), QImage::Format_RGB16);
    mPreview.setDotsPerMeterX(int(72 * InchesPerMetre + 0.5));
    mPreview.setDotsPerMeterY(int(72 * InchesPerMetre + 0.5));
    mPreview.fill(Qt::white);
    if (paint)
        PaintPreview();
}

int FXReporterWindow::SortColumn() const {
    return std::max(0, mSort->ListIndex());
}

void FXReporterWindow::PaintPreview() {
    // The whole rebuild is one event of the UI thread, which holds the run lock throughout: no
    // worker changes the queue while it is walked, and the window cannot close meanwhile.
    if (mPreview.isNull() || Closed() || !mFolder)
        return;
    ++mRebuilds;
    mPastFilterEnd = mFilterEndDate.addSecs(1);
    mItems.clear();
    const int count = mFolder->Count();
    mItems.reserve(count);
    for (int index = 0; index < count; ++index)
        if (std::shared_ptr<FXObject> item = mFolder->Item(index); item && !Filter(*item))
            mItems << item;
    mPreviewer->Sort(mItems, mType, SortColumn(), mAscending->isChecked());
    QPainter painter(&mPreview);
    mPageCount = mPreviewer->CountPages(painter, mItems);
    SetProgressMessage(AppServices::LocalizedString(mPageCount == 1
                                                        ? QStringLiteral("ReporterPageCountSingular")
                                                        : QStringLiteral("ReporterPageCountPlural"),
                                                    {QString::number(mPageCount)}));
    mPreviewer->Paint(painter, 0, TitleFieldText(), mItems, mType);
    painter.end();
    mPreviewPane->SetImage(mPreview);
}

void FXReporterWindow::Resized() {
    // The sizes the window passes through while it is made are not the user's.
    if (!mOpened)
        return;
    SavePreferredSize(QStringLiteral("ReporterBounds"));
    mPreviewPane->Resized();
}

void FXReporterWindow::ReporterPrint_Action() {
    DoPrint();
}

void FXReporterWindow::DoPrint() {
    auto printer = std::make_shared<QPrinter>();
    // Laid out in points, as the preview is: the report's spacing is given in the units of
    // its surface. Text and rules stay vector drawings at any resolution.
    printer->setResolution(72);
    printer->setPageLayout(FXViewerPrinter::PageSetup(mPageSetup));
    // The dialog is a sheet of the window and goes with it; a late answer prints nothing.
    mPrintDialog(*printer, mPageCount, this,
                 [window = QPointer<FXReporterWindow>(this), printer](bool print) {
                     if (print && window && !window->Closed())
                         Guard([&] { window->PrintPages(*printer); });
                 });
}

void FXReporterWindow::PrintPages(QPrinter& printer) const {
    const QString title = TitleFieldText();
    FXReportGenerator measuring(0, 0, printer.width(), printer.height());
    QImage surface = MeasuringSurface(printer.resolution());
    QPainter measure(&surface);
    const int count = measuring.CountPages(measure, mItems);
    measure.end();
    // The dialog's "all pages" names neither a first nor a last page.
    const bool all = printer.fromPage() <= 0 && printer.toPage() <= 0;
    const int first = all ? 1 : std::max(1, printer.fromPage());
    const int last = all ? count : std::min(printer.toPage(), count);
    if (first > last)
        return;

    QPainter painter;
    if (!painter.begin(&printer))
        throw IOException(QStringLiteral("Cannot print to ") + (printer.outputFileName().isEmpty()
                                                                    ? printer.printerName()
                                                                    : printer.outputFileName()));
    FXReportGenerator printing(0, 0, printer.width(), printer.height());
    const int pages = std::min(last, printing.CountPages(painter, mItems));
    for (int page = first; page <= pages; ++page) {
        if (page > first && !printer.newPage())
            throw IOException(QStringLiteral("Cannot start a new sheet for page %1").arg(page));
        printing.Paint(painter, page - 1, page == first ? title : QString(), mItems, mType);
    }
}

void FXReporterWindow::ReporterExport_Action() {
    try {
        mExportAction->Run();
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXReporterWindow.ReporterExport.Action"));
    }
}

void FXReporterWindow::Export(const QString& file) {
    mPreviewer->Export(mItems, file);
}
