#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <gtest/gtest.h>

#include <utility>

// Documents the tests hand to the renderer and the composer, made under the test's home.

inline QString InHome(const QString& name) {
    return QDir::home().filePath(name);
}

inline QString WriteBytes(const QString& name, const QByteArray& bytes) {
    const QString path = InHome(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A program of the text, a script say, that only the user may run.
inline QString Executable(const QString& name, const QByteArray& text) {
    const QString path = WriteBytes(name, text);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PDF of the given pages, in points; each page carries a black square an inch a side, an inch
// from the top and as many inches from the left as the page's number.
inline QString MakePdf(const QString& name, const QPageSize& size, QPageLayout::Orientation orientation,
                       int pages) {
    const QString path = InHome(name);
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(size, orientation, QMarginsF()));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.fillRect(QRectF(72 * (page + 1), 72, 72, 72), Qt::black);
    }
    painter.end();
    return path;
}

// A picture of one colour in the kind's file format.
inline QString MakePicture(const QString& name, int width, int height, const char* kind,
                           QImage::Format format = QImage::Format_RGB32) {
    QImage picture(width, height, format);
    picture.fill(qRgb(40, 120, 200));
    const QString path = InHome(name);
    EXPECT_TRUE(picture.save(path, kind));
    return path;
}

// A PDF file of these objects, numbered from 1, the first the catalogue; the trailer takes the
// further entries given.
inline QByteArray PdfOf(const QList<QByteArray>& objects, const QByteArray& trailerEntries = {}) {
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R" + trailerEntries +
           " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

inline QByteArray Rc4(const QByteArray& key, const QByteArray& data) {
    unsigned char state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = uchar(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + uchar(key[i % key.size()])) & 255;
        std::swap(state[i], state[j]);
    }
    QByteArray out(data.size(), Qt::Uninitialized);
    for (int n = 0, i = 0, j = 0; n < data.size(); ++n) {
        i = (i + 1) & 255;
        j = (j + state[i]) & 255;
        std::swap(state[i], state[j]);
        out[n] = char(data[n] ^ state[(state[i] + state[j]) & 255]);
    }
    return out;
}

inline QByteArray Md5(const QByteArray& data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

// A one-page PDF under the standard 40-bit security, opened only with the password "secret".
inline QString MakeEncryptedPdf() {
    const QByteArray pad =
        QByteArray::fromHex("28BF4E5E4E758A4164004E56FFFA01082E2E00B6D0683E802F0CA9FE6453697A");
    const QByteArray user = (QByteArrayLiteral("secret") + pad).left(32);
    const QByteArray id = QByteArrayLiteral("0123456789abcdef");
    const QByteArray owner = Rc4(Md5(user).left(5), user);
    const qint32 permissions = -4;
    QByteArray p(4, 0);
    for (int i = 0; i < 4; ++i)
        p[i] = char((permissions >> (8 * i)) & 255);
    const QByteArray key = Md5(user + owner + p + id).left(5);
    const QByteArray check = Rc4(key, pad);
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
        "<< /Filter /Standard /V 1 /R 2 /O <" + owner.toHex() + "> /U <" + check.toHex() + "> /P " +
            QByteArray::number(permissions) + " >>",
    };
    return WriteBytes(QStringLiteral("locked.pdf"),
                      PdfOf(objects, " /Encrypt 4 0 R /ID [<" + id.toHex() + "> <" + id.toHex() + ">]"));
}
