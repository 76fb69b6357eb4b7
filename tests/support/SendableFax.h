#pragma once

#include "model/FXAccount.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "platform/TiffFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>

#include <initializer_list>
#include <memory>

// A recipient with the fields given, such as {{"FullName", "Ada"}, {"FaxNumber", "555"}}.
inline std::shared_ptr<FXContact> Recipient(std::initializer_list<std::pair<const char*, QString>> fields) {
    auto contact = std::make_shared<FXContact>();
    for (const auto& [name, value] : fields)
        contact->SetValue(QLatin1String(name), value);
    return contact;
}

// A fax page at fax resolution, white, as a renderer makes it.
inline QImage WhiteFaxPage() {
    QImage page(864, 560, QImage::Format_Mono);
    page.fill(1);
    page.setColor(0, qRgb(0, 0, 0));
    page.setColor(1, qRgb(255, 255, 255));
    page.setDotsPerMeterX(qRound(204 / 0.0254));
    page.setDotsPerMeterY(qRound(98 / 0.0254));
    return page;
}

// A fax of the account ready to go by fax, its recipients given and one rendered attachment per
// entry of pages (that many white pages, written into folder).
inline std::shared_ptr<FXOutgoingFax> SendableFax(const std::shared_ptr<FXAccount>& account,
                                                  const QString& subject, const QString& folder,
                                                  std::initializer_list<int> pages,
                                                  const QList<std::shared_ptr<FXContact>>& recipients) {
    auto fax = std::make_shared<FXOutgoingFax>();
    fax->SetAccount(account);
    fax->SetSubject(subject);
    fax->SetSendMode(1);
    for (const auto& recipient : recipients)
        fax->AppendRecipient(recipient, FXFax::ModeTo);
    int number = 0;
    for (const int count : pages) {
        const QString path = QDir(folder).filePath(subject + QStringLiteral(" %1.tif").arg(++number));
        platform::TiffFile::Write(path, QList<QImage>(count, WhiteFaxPage()),
                                  platform::TiffFile::Compression::CcittG4);
        auto attachment = std::make_shared<FXAttachment>();
        attachment->SetName(subject + QStringLiteral(" %1").arg(number));
        attachment->SetRenderedFile(path);
        attachment->SetType(QStringLiteral("image/tiff"));
        attachment->SetPageCount(count);
        fax->AppendAttachment(attachment);
    }
    return fax;
}

// A transparent annotation layer with a black bar across its middle.
inline QImage MarkLayer() {
    QImage layer(864, 560, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    for (int y = 270; y < 290; ++y)
        for (int x = 100; x < 700; ++x)
            layer.setPixel(x, y, qRgb(0, 0, 0));
    return layer;
}

inline QString Sha256Of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QString::fromLatin1(
                     QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex())
               : QString();
}

// The black pixels of a page of a fax file.
inline int InkOnPage(const QString& path, int page) {
    platform::TiffFile::Reader reader(path);
    if (!reader.SelectPage(page))
        return -1;
    const QImage image = reader.ReadPage().convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
}
