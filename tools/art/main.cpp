// Renders the client's drawings into its resources folder: each line of the list names the
// file to write, the SVG drawing it comes from and its form. A disabled form is the drawing
// faded to greys, as a disabled toolbar button shows it.
//
//   norvane-art-render <list> <drawings folder> <resources folder>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

QImage Render(const QString& source) {
    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return {};
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Greys between 100 and 227 at a little over half the opacity: never white, so that the
// transparent form, which clears pure white, keeps every pixel of the drawing.
QImage Disabled(const QImage& image) {
    QImage faded = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x) {
            const QColor colour = QColor::fromRgba(line[x]);
            const int grey = 100 + qGray(colour.rgb()) / 2;
            line[x] = qRgba(grey, grey, grey, colour.alpha() * 11 / 20);
        }
    }
    return faded;
}

// Pure white is the transparent colour of the pictures: no drawing may use it as ink. A mask
// is black where its picture shows and white elsewhere, so it is left out of this check.
bool HasWhiteInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgba(255, 255, 255, 255))
                return true;
    return false;
}

int Fail(const QString& text) {
    std::fprintf(stderr, "norvane-art-render: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return Fail(QStringLiteral("usage: norvane-art-render <list> <drawings folder> <resources folder>"));
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return Fail(QStringLiteral("cannot read ") + list.fileName());
    const QDir drawings(QString::fromLocal8Bit(argv[2]));
    const QDir resources(QString::fromLocal8Bit(argv[3]));
    if (!QDir().mkpath(resources.path()))
        return Fail(QStringLiteral("cannot make ") + resources.path());

    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() != 3 ||
            (fields[2] != QLatin1String("plain") && fields[2] != QLatin1String("disabled")))
            return Fail(QStringLiteral("a line needs a file, a drawing and a form: ") + line);
        QImage image = Render(drawings.filePath(fields[1]));
        if (image.isNull())
            return Fail(QStringLiteral("cannot render ") + fields[1]);
        if (!fields[0].contains(QLatin1String("Mask")) && HasWhiteInk(image))
            return Fail(fields[1] + QStringLiteral(" draws in pure white"));
        if (fields[2] == QLatin1String("disabled"))
            image = Disabled(image);
        if (!image.save(resources.filePath(fields[0]), "PNG"))
            return Fail(QStringLiteral("cannot write ") + resources.filePath(fields[0]));
    }
    return 0;
}
