#include "model/annotate/FXAnnotationTool.h"
#include "ui/annotate/FXAnnotateToolDescWindow.h"

#include "support/TestServices.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A black picture with a white frame, which the preview must not draw.
std::shared_ptr<FXAnnotationTool> FramedTool(const QSize& size) {
    auto tool = std::make_shared<FXAnnotationTool>();
    tool->mPicture = QImage(size, QImage::Format_RGB32);
    tool->mPicture.fill(Qt::white);
    for (int y = 1; y < size.height() - 1; ++y)
        for (int x = 1; x < size.width() - 1; ++x)
            tool->mPicture.setPixel(x, y, qRgb(0, 0, 0));
    tool->mSummary = QStringLiteral("before");
    return tool;
}

QRect BlackArea(const QImage& image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

class ToolDescriptionTest : public ::testing::Test {
protected:
    FXAnnotateToolDescWindow* Show(const std::shared_ptr<FXAnnotationTool>& tool) {
        dialog = new FXAnnotateToolDescWindow(tool);
        dialog->ShowModalWithin(nullptr);
        return dialog;
    }
    ~ToolDescriptionTest() override { delete dialog; }

    TestServices services;
    QPointer<FXAnnotateToolDescWindow> dialog;
};

} // namespace

TEST_F(ToolDescriptionTest, ThePreviewCentresAPictureThatFitsAndCutsOffOneThatDoesNot) {
    const struct {
        QSize picture;
        QRect black; // in the canvas
    } cases[] = {{{61, 37}, {101, 31, 59, 35}},
                 {{261, 97}, {1, 1, 259, 95}},
                 {{300, 50}, {1, 1, 260, 48}},
                 {{100, 120}, {1, 1, 98, 96}}};
    for (const auto& c : cases) {
        delete dialog;
        Show(FramedTool(c.picture));
        ASSERT_EQ(dialog->Canvas1()->geometry(), QRect(20, 85, 261, 97));
        EXPECT_EQ(BlackArea(dialog->Canvas1()->grab().toImage()), c.black) << c.picture.width();
        EXPECT_NE(dialog->Canvas1()->grab().toImage().pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu)
            << "the frame is not drawn: the background shows";
    }
}

TEST_F(ToolDescriptionTest, OKFollowsTheTextAndStoresItAsTyped) {
    services.SetText(QStringLiteral("FXAnnotateToolDescWindow"), QStringLiteral("Tool Description"));
    const auto tool = FramedTool({10, 10});
    Show(tool);
    EXPECT_EQ(dialog->windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Tool Description"));
    EXPECT_EQ(dialog->size(), QSize(301, 248));
    EXPECT_TRUE(dialog->OKButton()->isEnabled()) << "nothing typed yet";
    QTest::keyClicks(dialog->DescriptionField(), QStringLiteral("a"));
    EXPECT_TRUE(dialog->OKButton()->isEnabled());
    QTest::keyClick(dialog->DescriptionField(), Qt::Key_Backspace);
    EXPECT_FALSE(dialog->OKButton()->isEnabled());
    QTest::keyClicks(dialog->DescriptionField(), QStringLiteral("  Paid in full "));
    EXPECT_TRUE(dialog->OKButton()->isEnabled());
    QTest::keyClick(dialog->DescriptionField(), Qt::Key_Return);
    EXPECT_EQ(tool->mSummary, QStringLiteral("  Paid in full "));
    ASSERT_FALSE(dialog.isNull()) << "deleted later";
    EXPECT_TRUE(dialog->Accepted());
}

TEST_F(ToolDescriptionTest, OKAtOnceAcceptsAnEmptyDescriptionAndCancelKeepsTheTool) {
    const auto accepted = FramedTool({10, 10});
    Show(accepted);
    dialog->OKButton()->click();
    EXPECT_TRUE(dialog->Accepted());
    EXPECT_TRUE(accepted->mSummary.isEmpty());

    for (const bool escape : {false, true}) {
        delete dialog;
        const auto cancelled = FramedTool({10, 10});
        Show(cancelled);
        QTest::keyClicks(dialog->DescriptionField(), QStringLiteral("typed"));
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->CancelButton()->click();
        EXPECT_FALSE(dialog->Accepted());
        EXPECT_TRUE(dialog->Closed());
        EXPECT_EQ(cancelled->mSummary, QStringLiteral("before"));
    }
}
