#pragma once

#include "DrawingBudget.h"
#include "TiffFile.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <chrono>
#include <optional>

namespace platform {

// Turns a document into a fax job file: a TIFF of 1-bit CCITT G4 pages at 204 x 196 dpi,
// 1728 dots wide. Each page keeps its physical size, centred across the width; a page wider
// than the width is shrunk to it and one longer than the page length is shrunk to that.
// PDF documents, the pictures that Qt reads and TIFF files are understood; TIFF pages already
// in the job's form go in unchanged. The pages of a PDF are made a few at a time on the compute
// pool and written in order, so memory stays that of a few pages whatever the document's
// length. Runs on a worker: the calling thread's CancelToken stops it, within a page for a PDF.
// A page of a few bytes can cost without bound (a PDF's forms drawing each other, a picture of
// many dots): a PDF page gets a time budget, and no picture made on the way takes more than
// MaximumPictureBytes. PDF pages are drawn by the document's drawing program and the processes
// it forks (PdfPageDrawer), the one drawing a page killed at the end of its budget or at a cancel;
// the drawing processes of all documents take their memory from one DrawingBudget, whose slots
// the documents being rendered share evenly.
class FaxRenderer {
public:
    static constexpr int PageWidth = 1728;
    static constexpr int HorizontalDpi = 204;
    static constexpr int VerticalDpi = 196;
    // A4's length, the longer of the two paper sizes that fax pages come in.
    static constexpr double DefaultPageLengthInches = 297 / 25.4;
    // Far beyond what any real document's page takes to draw.
    static constexpr std::chrono::milliseconds DefaultPageTimeBudget = std::chrono::seconds(30);
    static constexpr qsizetype MaximumPictureBytes = qsizetype(128) << 20;

    // budget outlives the renderer and its copies.
    explicit FaxRenderer(double pageLengthInches = DefaultPageLengthInches,
                         std::chrono::milliseconds pageTimeBudget = DefaultPageTimeBudget,
                         QString drawingProgram = DefaultDrawingProgram(),
                         DrawingBudget& budget = SharedDrawingBudget());

    // "norvane-render" beside the running program.
    static QString DefaultDrawingProgram();
    // The budget of the process's renderers: the machine's share for as many drawing processes
    // as a document draws pages at once.
    static DrawingBudget& SharedDrawingBudget();
    // The job page of a PDF page drawn at the job's resolution: centred across the width, in
    // black and white, white the first colour. The drawing program makes it, so that only the
    // page's bits come back to its parent.
    static QImage JobPageOfDrawing(const QImage& drawn);

    // Writes the job file of document to target and returns its number of pages. A document
    // that cannot be rendered (a kind not understood, a PDF that is broken or protected by a
    // password, a page that takes longer than the time budget to draw or would need a larger
    // picture than MaximumPictureBytes, a PDF under a memory limit that leaves its budget no slot)
    // raises UnsupportedFormatException with the reason, in the user's words for the limit, a
    // missing one IOException; a drawing program that ends without its page (killed, crashed, out
    // of memory) raises DrawingProgramEndedException, in the user's words; cancelling raises
    // CancelledException. Either way target is left as it was.
    int Render(const QString& document, const QString& target) const;

private:
    enum class Kind { Pdf, Tiff, Picture };

    class Drawers;

    static Kind KindOf(const QString& document);
    int RenderPdf(const QString& document, TiffFile::Writer& writer) const;
    // The job page of a page of pagePoints' size (none when the page cannot be read).
    QImage PdfJobPage(Drawers& drawers, int index, const std::optional<QSizeF>& pagePoints,
                      const QString& document) const;
    // The job page of the page drawn at the resolution by a drawing program, height dots long;
    // UnsupportedFormatException when it takes longer than the time budget or the program fails,
    // DrawingProgramEndedException when a signal ends the program.
    QImage Draw(Drawers& drawers, int index, const QString& document, int height, double xDpi,
                double yDpi) const;
    int RenderTiff(const QString& document, TiffFile::Writer& writer) const;
    int RenderPicture(const QString& document, TiffFile::Writer& writer) const;
    // The scale from a page's physical size in job dots to its dots in the job: 1 unless the
    // page is wider than the job or longer than the page length.
    double FitScale(double widthInches, double heightInches) const;
    // The job page for a picture whose dots per metre give its physical size.
    QImage JobPage(const QImage& picture) const;

    double mPageLengthInches;
    std::chrono::milliseconds mPageTimeBudget;
    QString mDrawingProgram;
    DrawingBudget* mBudget;
};

} // namespace platform
