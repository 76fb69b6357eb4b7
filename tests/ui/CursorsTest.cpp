#include "model/resources/FXCursors.h"

#include "support/TemporaryHome.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

struct CursorCase {
    FXCursor cursor;
    Qt::CursorShape shape;
    QPoint hotSpot;
};

// The desktop's hands and I-beam; our pictures with the point where the tool acts.
const CursorCase kCursors[] = {
    {FXCursor::PanCursor, Qt::OpenHandCursor, {}},
    {FXCursor::GrabCursor, Qt::ClosedHandCursor, {}},
    {FXCursor::TextCursor, Qt::IBeamCursor, {}},
    {FXCursor::PencilCursor, Qt::BitmapCursor, {1, 30}},
    {FXCursor::WhiteoutCursor, Qt::BitmapCursor, {16, 16}},
    {FXCursor::EraseCursor, Qt::BitmapCursor, {16, 16}},
    {FXCursor::Stamp1Cursor, Qt::BitmapCursor, {0, 0}},
    {FXCursor::Stamp3Cursor, Qt::BitmapCursor, {0, 0}},
    {FXCursor::Stamp5Cursor, Qt::BitmapCursor, {0, 0}},
};

} // namespace

TEST(ToolCursors, AreTheDesktopsShapesOrOurPicturesWithTheirHotSpots) {
    FXCursors cursors;
    EXPECT_EQ(cursors.Get(FXCursor::PanCursor), nullptr) << "nothing before start-up";
    cursors.Make(QStringLiteral(NV_TEST_BINARY_DIR "/Resources"));
    for (const CursorCase& expected : kCursors) {
        const QCursor* cursor = cursors.Get(expected.cursor);
        SCOPED_TRACE(FXCursors::Entries()[static_cast<int>(expected.cursor)].name);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->shape(), expected.shape);
        EXPECT_EQ(cursors.Get(expected.cursor), cursor);
        if (expected.shape == Qt::BitmapCursor) {
            EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32));
            EXPECT_EQ(cursor->hotSpot(), expected.hotSpot);
            // The point where the tool acts is drawn, not empty.
            const QImage picture = cursor->pixmap().toImage();
            const QPoint at = expected.hotSpot + QPoint(expected.hotSpot.x() < 16 ? 1 : 0, 0);
            EXPECT_GT(qAlpha(picture.pixel(at)), 0);
        }
    }

    // A drag shows pictures only: the grab cursor has one beside its shape.
    EXPECT_EQ(cursors.Picture(FXCursor::GrabCursor).size(), QSize(32, 32));
    EXPECT_EQ(cursors.Picture(FXCursor::PencilCursor).size(), QSize(32, 32));
    EXPECT_TRUE(cursors.Picture(FXCursor::PanCursor).isNull());

    // Without their pictures our cursors are none, and their users keep the default.
    cursors.Make(TemporaryHome::Path());
    EXPECT_EQ(cursors.Get(FXCursor::PencilCursor), nullptr);
    EXPECT_NE(cursors.Get(FXCursor::TextCursor), nullptr);
    cursors.Release();
    EXPECT_EQ(cursors.Get(FXCursor::TextCursor), nullptr);
    EXPECT_TRUE(cursors.Picture(FXCursor::GrabCursor).isNull());
}
