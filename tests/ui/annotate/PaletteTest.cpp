/*
 * Checks the floating annotation palette: its layout, the choice of tools, and the adding and
 * deleting of custom stamps. Clicks on its buttons end up in three places, which the tests
 * compare: the calls recorded by the owner, the shared list of tools, and the tools file on disk.
 * The list given to the palette is the fixture's own, so changes made through the palette are
 * visible there directly. Recorded calls are cleared just before the step under test, because
 * earlier clicks leave theirs behind.
 */
#include "PaletteFixture.h"

#include "platform/PlatformExceptions.h"
#include "support/EventWait.h"
#include "ui/annotate/FXAnnotateToolDescWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>

namespace {

using PaletteTest = PaletteFixture;

// The six built-in buttons come first, from top to bottom, and the custom ones follow, numbered
// from 1. The layout test takes the first six entries and relies on that order.
QList<QToolButton*> ToolButtons(const FXAnnotationPalette& palette) {
    QList<QToolButton*> buttons = {palette.PanButton(),   palette.PencilButton(),
                                   palette.TextButton(),  palette.WhiteoutButton(),
                                   palette.EraseButton(), palette.DateStampButton()};
    for (int n = 1; n <= FXAnnotationPalette::kCustomToolLimit; ++n)
        buttons << palette.CustToolButton(n);
    return buttons;
}

// Hidden buttons count too, so a custom button past the end of the list is found when it is
// pressed.
QList<QToolButton*> Pressed(const FXAnnotationPalette& palette) {
    QList<QToolButton*> pressed;
    for (QToolButton* button : ToolButtons(palette))
        if (button->isChecked())
            pressed << button;
    return pressed;
}

// The tops of the custom stamp buttons that show.
QList<int> ShownStampTops(const FXAnnotationPalette& palette) {
    QList<int> tops;
    for (int n = 1; n <= FXAnnotationPalette::kCustomToolLimit; ++n) {
        QToolButton* button = palette.CustToolButton(n);
        // Asks whether the button would show once the palette does, so the answer does not depend
        // on the palette being on screen.
        if (button->isVisibleTo(&palette)) {
            // The button's own y is used on both sides, so this checks the left edge and the size;
            // the tops are left to the caller.
            EXPECT_EQ(button->geometry(), QRect(4, button->y(), 24, 24)) << n;
            tops << button->y();
        }
    }
    return tops;
}

// A tools file whose every replacement of a file fails, as on a full disk.
class FullDiskToolsFile : public FXAnnotationToolsFile {
public:
    using FXAnnotationToolsFile::FXAnnotationToolsFile;

protected:
    // Throws before anything is written, so the file saved earlier keeps its contents.
    void ReplaceFile(const QString&, const QByteArray&) override {
        throw IOException(QStringLiteral("No space left on device"), 28);
    }
};

// Red throughout, except for a blue pixel at (0, 0) and a fully transparent one at (1, 0), so that
// the conversion to grey can be checked pixel by pixel.
QImage Coloured() {
    QImage picture(5, 4, QImage::Format_ARGB32);
    picture.fill(qRgb(255, 0, 0));
    picture.setPixel(0, 0, qRgb(0, 0, 255));
    picture.setPixel(1, 0, qRgba(0, 0, 0, 0));
    return picture;
}

} // namespace

TEST_F(PaletteTest, ANewPaletteIsAFloatingColumnWithPanPressedAndLocalizedHelpTags) {
    // The texts are set before the palette is opened, so that they are there when it is built.
    services.SetText(QStringLiteral("AnnotateToolPan"), QStringLiteral("Pan"));
    services.SetText(QStringLiteral("AnnotateToolPencil"), QStringLiteral("Freehand drawing"));
    Open();
    EXPECT_EQ(palette->size(), QSize(32, 174));
    EXPECT_EQ(palette->minimumSize(), palette->maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = palette->windowFlags();
    // The window type is a group of overlapping bits, so it is masked out and compared whole
    // instead of testing a single flag.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint) && flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint) ||
                 flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(palette->windowTitle().remove(QStringLiteral("[*]")).isEmpty());

    const QList<int> tops = {4, 32, 55, 78, 101, 122};
    const QList<QToolButton*> builtIn = ToolButtons(*palette).mid(0, 6);
    for (int i = 0; i < builtIn.size(); ++i) {
        EXPECT_EQ(builtIn[i]->geometry(), QRect(4, tops[i], 24, 24)) << i;
        EXPECT_FALSE(builtIn[i]->icon().isNull()) << i;
        EXPECT_EQ(builtIn[i]->focusPolicy(), Qt::NoFocus) << i;
    }
    // The plus and minus buttons sit 22 pixels above the bottom edge: 174 - 22 = 152. The test
    // with stamps uses the same distance for other heights.
    EXPECT_EQ(palette->AddToolButton()->geometry(), QRect(4, 152, 12, 12));
    EXPECT_EQ(palette->DeleteToolButton()->geometry(), QRect(16, 152, 11, 12));
    EXPECT_EQ(palette->AddToolButton()->text(), QStringLiteral("+"));
    EXPECT_EQ(palette->DeleteToolButton()->text(), QStringLiteral("-"));
    EXPECT_TRUE(ShownStampTops(*palette).isEmpty());
    EXPECT_EQ(Pressed(*palette), QList<QToolButton*>{palette->PanButton()});
    EXPECT_EQ(palette->PanButton()->toolTip(), QStringLiteral("Pan"));
    EXPECT_EQ(palette->PencilButton()->toolTip(), QStringLiteral("Freehand drawing"));
    EXPECT_TRUE(palette->DateStampButton()->toolTip().isEmpty()) << "a key the tables lack";
    EXPECT_TRUE(owner.calls.isEmpty()) << "showing sets no mode";
}

TEST_F(PaletteTest, TheStampButtonsStackUnderTheDateStampAndThePaletteGrowsWithThem) {
    // Each tool adds 24 to the bare height of 174, so three give 174 + 72 = 246, while the buttons
    // stand 23 apart. With seven tools five buttons show, but the height still counts all seven:
    // 174 + 168 = 342.
    const struct {
        int tools;
        int height;
        QList<int> tops;
    } cases[] = {{1, 198, {145}},
                 {3, 246, {145, 168, 191}},
                 {5, 294, {145, 168, 191, 214, 237}},
                 {7, 342, {145, 168, 191, 214, 237}}};
    for (const auto& c : cases) {
        // Open appends to the list and overwrites the palette pointer, so both are emptied before
        // each case. On the first pass the pointer is null and the delete does nothing.
        tools.clear();
        delete palette;
        Open(c.tools);
        EXPECT_EQ(palette->size(), QSize(32, c.height)) << c.tools;
        EXPECT_EQ(ShownStampTops(*palette), c.tops) << c.tools;
        EXPECT_EQ(palette->AddToolButton()->geometry(), QRect(4, c.height - 22, 12, 12)) << c.tools;
        EXPECT_EQ(palette->DeleteToolButton()->geometry(), QRect(16, c.height - 22, 11, 12)) << c.tools;
        EXPECT_EQ(palette->CustToolButton(c.tops.size())->toolTip(),
                  QStringLiteral("Stamp %1").arg(c.tops.size()));
    }
}

TEST_F(PaletteTest, EachToolButtonPressesItselfAloneAndChoosesItsTool) {
    Open(3);
    // The cases run in order on one palette, each starting from the state the previous one left. A
    // custom stamp reports its number, then the mode, then the tool; the other tools report a mode
    // alone.
    const struct {
        QToolButton* button;
        QStringList calls;
    } cases[] = {
        {palette->PencilButton(), {"Mode 3"}},
        {palette->PencilButton(), {"Mode 3"}}, // pressed again: stays pressed
        {palette->CustToolButton(3), {"PasteNum 3", "Mode 7", "PasteTool Tool3"}},
        {palette->TextButton(), {"Mode 4"}},
        {palette->WhiteoutButton(), {"Mode 5"}},
        {palette->EraseButton(), {"Mode 6"}},
        {palette->CustToolButton(1), {"PasteNum 1", "Mode 7", "PasteTool Tool1"}},
        {palette->CustToolButton(5), {}}, // past the list's end: only pressed
        {palette->PanButton(), {"Mode 1"}},
    };
    for (const auto& c : cases) {
        owner.calls.clear();
        c.button->click();
        EXPECT_EQ(owner.calls, c.calls) << c.button->objectName().toStdString();
        EXPECT_EQ(Pressed(*palette), QList<QToolButton*>{c.button}) << c.button->objectName().toStdString();
    }
    // The last stamp that reached the owner was number 1, and neither the fifth button nor Pan
    // replaced it.
    EXPECT_EQ(owner.pasteTool, tools[0]) << "the stamp stays when another tool is chosen";
}

TEST_F(PaletteTest, ClosingPutsThePaneBackToPanTellsTheOwnerOnceAndDeletesThePalette) {
    Open(1);
    palette->PencilButton()->click();
    owner.calls.clear();
    palette->close();
    // The owner gets the mode for Pan before it hears of the closing, so the pane does not stay in
    // pencil mode.
    EXPECT_EQ(owner.calls, (QStringList{"Mode 1", "Closed"}));
    // The close came from this level, which alone delivers its deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The guarded pointer turns null when the palette is destroyed, and the fixture's own delete
    // then does nothing.
    ASSERT_TRUE(WaitFor([&] { return palette.isNull(); }));
}

TEST_F(PaletteTest, PlusTurnsTheClipboardPictureIntoAGreyStampOnceDescribed) {
    services.SetText(QStringLiteral("OKButton"), QStringLiteral("OK"));
    Open();
    palette->PencilButton()->click();
    owner.calls.clear();
    QApplication::clipboard()->setImage(Coloured());

    palette->AddToolButton()->click();
    // The dialog is a child of the palette and the click returns while it is still open, so the
    // test can find it and fill it in.
    auto* dialog = palette->findChild<FXAnnotateToolDescWindow*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClicks(dialog->DescriptionField(), QStringLiteral("Paid"));
    dialog->OKButton()->click();

    ASSERT_EQ(tools.size(), 1);
    EXPECT_EQ(tools[0]->mName, QStringLiteral("Tool1"));
    EXPECT_EQ(tools[0]->mSummary, QStringLiteral("Paid"));
    const QImage& grey = tools[0]->mPicture;
    ASSERT_EQ(grey.size(), QSize(5, 4));
    // The greys follow the usual luminance weights: blue gives 0.114 * 255 = 29 and red 0.299 *
    // 255 = 76.
    EXPECT_EQ(grey.pixel(0, 0), qRgb(29, 29, 29));
    EXPECT_EQ(grey.pixel(1, 0), qRgb(255, 255, 255)) << "transparent is unmarked";
    EXPECT_EQ(grey.pixel(2, 0), qRgb(76, 76, 76));
    // A second tools file object reads the folder afresh, so this checks what was written and not
    // what the palette holds in memory.
    const FXAnnotationToolList saved = FXAnnotationToolsFile(folder).Load();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0]->mPicture, grey);
    EXPECT_EQ(palette->size(), QSize(32, 198));
    EXPECT_EQ(ShownStampTops(*palette), QList<int>{145});
    EXPECT_EQ(palette->CustToolButton(1)->toolTip(), QStringLiteral("Paid"));
    EXPECT_TRUE(owner.calls.isEmpty()) << "adding chooses no tool";
    EXPECT_EQ(Pressed(*palette), QList<QToolButton*>{palette->PencilButton()});
}

TEST_F(PaletteTest, PlusWithoutAPictureOrWithFiveToolsOrCancelledAddsNothing) {
    services.SetText(QStringLiteral("AnnotateNoClipboardPicture"), QStringLiteral("No picture"));
    Open();
    // Text replaces any picture on the clipboard, which leads to the message instead of the
    // description dialog.
    QApplication::clipboard()->setText(QStringLiteral("words"));
    palette->AddToolButton()->click();
    auto* box = palette->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("No picture"));
    EXPECT_EQ(palette->findChild<FXAnnotateToolDescWindow*>(), nullptr);
    box->close();

    QApplication::clipboard()->setImage(Coloured());
    palette->AddToolButton()->click();
    auto* dialog = palette->findChild<FXAnnotateToolDescWindow*>();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->DescriptionField(), QStringLiteral("Never"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(tools.isEmpty());
    // Opening with no tools saves nothing, so a file here could only have come from the cancelled
    // addition.
    EXPECT_FALSE(QFileInfo::exists(toolsFile->File()));

    // Deleting the palette also deletes its child dialogs, so the searches below see just what the
    // new palette opens.
    delete palette;
    tools.clear();
    Open(5);
    // The clipboard still holds a picture, so it is the full list of five that stops the addition,
    // and it does so without a message.
    palette->AddToolButton()->click();
    EXPECT_EQ(palette->findChild<FXAnnotateToolDescWindow*>(), nullptr);
    EXPECT_EQ(palette->findChild<QMessageBox*>(), nullptr);
    EXPECT_EQ(tools.size(), 5);
}

TEST_F(PaletteTest, MinusDeletesTheChosenStampAndChoosesPan) {
    Open(3);
    // A copy of the list that shares the tools themselves; comparing the lists later compares
    // those pointers, and so the identity and order of the tools.
    const FXAnnotationToolList before = tools;
    palette->PencilButton()->click();
    palette->DeleteToolButton()->click();
    EXPECT_EQ(tools, before) << "no stamp chosen";

    palette->CustToolButton(2)->click();
    owner.calls.clear();
    palette->DeleteToolButton()->click();
    // The tools after the deleted one move up, so button 2 now stands for the former third tool,
    // and the height falls to 174 + 48 = 222.
    EXPECT_EQ(tools, (FXAnnotationToolList{before[0], before[2]}));
    EXPECT_EQ(palette->size(), QSize(32, 222));
    EXPECT_EQ(ShownStampTops(*palette), (QList<int>{145, 168}));
    EXPECT_EQ(palette->CustToolButton(2)->toolTip(), QStringLiteral("Stamp 3"));
    EXPECT_EQ(Pressed(*palette), QList<QToolButton*>{palette->PanButton()});
    EXPECT_EQ(owner.calls, QStringList{"Mode 1"});
    const FXAnnotationToolList saved = FXAnnotationToolsFile(folder).Load();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[1]->mSummary, QStringLiteral("Stamp 3"));

    // Deleting the first of the two remaining stamps leaves Tool3 alone. The added one becomes the
    // second entry and is called Tool2, whatever the names already in the list.
    palette->CustToolButton(1)->click();
    palette->DeleteToolButton()->click();
    QApplication::clipboard()->setImage(Coloured());
    palette->AddToolButton()->click();
    auto* dialog = palette->findChild<FXAnnotateToolDescWindow*>();
    ASSERT_NE(dialog, nullptr);
    // OK is pressed with nothing typed: a stamp may have an empty description.
    dialog->OKButton()->click();
    ASSERT_EQ(tools.size(), 2);
    EXPECT_EQ(tools[1]->mName, QStringLiteral("Tool2")) << "named by the list's length";
    EXPECT_TRUE(tools[1]->mSummary.isEmpty());
}

TEST_F(PaletteTest, AFailedSaveIsReportedAndTheListStaysAsTheFileHasIt) {
    services.ExpectErrors();
    // This first palette serves to save three tools through the ordinary file; it is then replaced
    // by one whose saves fail in the same folder.
    Open(3);
    delete palette;
    FullDiskToolsFile fullDisk(folder);
    palette = new FXAnnotationPalette(owner, tools, fullDisk);
    palette->show();
    const FXAnnotationToolList before = tools;
    palette->CustToolButton(2)->click();
    palette->DeleteToolButton()->click();
    // The failed save must leave the second tool in the list and its button on the palette, so
    // that memory and disk still agree on three tools.
    EXPECT_EQ(tools, before);
    EXPECT_EQ(ShownStampTops(*palette).size(), 3);
    ASSERT_EQ(services.ReportedErrors().size(), 1);
    EXPECT_EQ(services.ReportedErrors()[0].message, QStringLiteral("No space left on device"));
    EXPECT_EQ(FXAnnotationToolsFile(folder).Load().size(), 3);
    // The failing tools file is local to this test and is destroyed before the fixture is, so the
    // palette that was given it is deleted first.
    delete palette;
}
