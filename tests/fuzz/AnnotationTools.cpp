// The annotation tools file as a start reads it, beside a few pictures of the tools folder.
// What a load gives is saved as the palette saves it; that must read back the same and save the
// same again, or the user's stamps would change a little with every change of the palette.

#include "FuzzSupport.h"

#include "model/annotate/FXAnnotationToolsFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

QByteArray Encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// The pictures an input may name: a PNG, a BMP, a PNG with transparent parts and one larger
// picture, made once.
const QList<QPair<QString, QByteArray>>& Pictures() {
    static const QList<QPair<QString, QByteArray>> pictures = [] {
        QImage small(3, 2, QImage::Format_RGB32);
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x)
                small.setPixel(x, y, qRgb(x * 80, y * 90, 40));
        QImage clear(4, 4, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        clear.setPixel(1, 1, qRgba(0, 0, 0, 255));
        QImage large(600, 400, QImage::Format_Mono);
        large.fill(1);
        return QList<QPair<QString, QByteArray>>{{QStringLiteral("Image1"), Encoded(small, "PNG")},
                                                 {QStringLiteral("Image2"), Encoded(small, "BMP")},
                                                 {QStringLiteral("stamp.png"), Encoded(clear, "PNG")},
                                                 {QStringLiteral("Large"), Encoded(large, "PNG")}};
    }();
    return pictures;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SameTools(const FXAnnotationToolList& a, const FXAnnotationToolList& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i]->mName != b[i]->mName || a[i]->mSummary != b[i]->mSummary ||
            a[i]->mPicture != b[i]->mPicture)
            return false;
    }
    return true;
}

[[noreturn]] void Fail(const char* what, const QString& folder) {
    std::fprintf(stderr, "%s:\n%s\n", what,
                 ReadAll(QDir(folder).filePath(QStringLiteral("Tools"))).constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QDir folder(QDir(fuzz::FreshHome()).filePath(QStringLiteral("AnnotationTools")));
    for (const auto& [name, bytes] : Pictures())
        fuzz::WriteFile(folder.filePath(name), bytes);
    fuzz::WriteFile(folder.filePath(QStringLiteral("Tools")), fuzz::Bytes(data, size));

    FXAnnotationToolsFile file(folder.path());
    FXAnnotationToolList tools;
    bool loaded = false;
    fuzz::Tolerating([&] {
        tools = file.Load();
        loaded = true;
    });
    if (!loaded)
        return 0;
    // The folder is writable and every loaded tool has a picture: a save has no reason to fail.
    file.Save(tools);
    FXAnnotationToolsFile again(folder.path());
    const FXAnnotationToolList read = again.Load();
    if (!SameTools(read, tools))
        Fail("the saved tools read back otherwise", folder.path());
    const QByteArray saved = ReadAll(again.File());
    again.Save(read);
    if (ReadAll(again.File()) != saved)
        Fail("the saved tools saved otherwise", folder.path());
    return 0;
}
