#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Turns a file into a picture for the strip. Names pass by their extension (the text after the
// last "."; a name without one is its own extension): pictures and fax pages for appending,
// plain pictures only for inserting. "nvt" files, the print driver's jobs, are TIFF.
class FXFlowFileReader {
public:
    // A passing file's picture, or a null image; callable on any thread. A captioned fax page
    // (tif or nvt) is sized at 72 pixels per inch each way, so that pages of either fax
    // resolution keep their true proportions, yet never enlarged beyond the strip's cell; an
    // uncaptioned one keeps its pixels. A TIFF file that does not open gives a null image, a
    // page that does not decode raises.
    static QImage ForAppending(const QString& path, bool captioned, const QSize& cell);
    static QImage ForInserting(const QString& path);
    // The name without its extension and the "." before it.
    static QString Caption(const QString& path);

private:
    static QString Extension(const QString& name);
    static bool Passes(const QString& path, const QString& filter);
    static QImage ReadPicture(const QString& path);
    static QImage ReadPage(const QString& path, bool atPoints, const QSize& cell);
};
