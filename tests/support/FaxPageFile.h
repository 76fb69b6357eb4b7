#pragma once

#include "model/fax/FXTiffPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

// A one-page fax file at path, its folder made when missing: a blank page at the fax
// resolutions, written as the client writes fax pages.
inline QString WriteFaxPage(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    FXTiffPicture writer;
    EXPECT_TRUE(writer.Create(path));
    QImage page(64, 32, QImage::Format_RGB32);
    page.fill(Qt::white);
    writer.SetPict(page);
    writer.SetHorizontalResolution(204);
    writer.SetVerticalResolution(98);
    EXPECT_TRUE(writer.WriteBW());
    writer.Close();
    return path;
}
