#include "PaneTestSupport.h"

#include "model/fax/FXAttachment.h"
#include "model/fax/FXTiffPicture.h"
#include "platform/TiffFile.h"
#include "support/TestServices.h"

#include <QDir>

#include <gtest/gtest.h>

// Marks drawn on a turned page at full size come back whole on a fresh pane at fit page.
TEST(AnnotationRoundTrip, MarksSurviveASaveAndReloadAtAnotherZoomAndTurn) {
    TestServices services;
    const QString rendered = QDir::home().filePath(QStringLiteral("Letter.nvt"));
    platform::TiffFile::Write(rendered, {FaxPage(1728, 1100, 204, 98)});
    FXTiffPicture reader;
    ASSERT_TRUE(reader.Open(rendered));
    const QImage page = reader.ReadAsPicture(false);

    auto drawn = ShownPane(620, 700);
    drawn->SetContent(page, QImage());
    drawn->SetScale(1);
    drawn->RotateRight();
    PaintOnce(*drawn);
    const QPoint origin = drawn->TopLeftOffset();
    drawn->SetMode(FXPicturePane::Pencil);
    Drag(*drawn, origin + QPoint(100, 50), origin + QPoint(300, 400));
    drawn->SetMode(FXPicturePane::Whiteout);
    Drag(*drawn, origin + QPoint(400, 100), origin + QPoint(420, 500));
    const QImage expected = drawn->AnnotatedImage();

    FXAttachment attachment;
    attachment.SetRenderedFile(rendered);
    attachment.SaveAnnotations(drawn->AnnotationLayer(), 0);
    const QImage stored(attachment.AnnotationFile(0));
    ASSERT_FALSE(stored.isNull());

    auto shown = ShownPane(620, 700);
    shown->SetContent(page, stored);
    PaintOnce(*shown);
    EXPECT_EQ(shown->Rotation(), 0);
    EXPECT_EQ(shown->AnnotatedImage(), expected);
}
