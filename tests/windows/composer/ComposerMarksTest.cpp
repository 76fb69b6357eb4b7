#include "ComposerFiles.h"
#include "StoredFaxComposer.h"

#include "actions/FXSendAction.h"
#include "model/FXAccount.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/fax/FXStationeryFile.h"
#include "rpc/SessionFixture.h"
#include "support/PendingFolder.h"
#include "support/SendableFax.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"
#include "ui/pageview/FXPicturePaneEditor.h"

#include <QFileInfo>
#include <QToolButton>

#include <functional>

namespace {

constexpr auto kSave = FXQuestion::Answer::Action;
constexpr auto kDontSave = FXQuestion::Answer::Alternate;

// A stroke of the pencil on the page in view, from the pane's middle moved by offset.
void Stroke(FXComposerWindow& composer, QPoint offset) {
    composer.SetMode(FXAnnotationPaletteOwner::kPencil);
    FXPicturePane* pane = composer.Widgets().ViewPane;
    const QPoint from = pane->rect().center() + offset;
    QTest::mousePress(pane, Qt::LeftButton, {}, from);
    QTest::mouseMove(pane, from + QPoint(40, 10));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, from + QPoint(40, 10));
}

// Text typed with the text tool on the page in view, neither Enter pressed nor clicked elsewhere.
void TypeText(FXComposerWindow& composer) {
    composer.SetMode(FXAnnotationPaletteOwner::kText);
    FXPicturePane* pane = composer.Widgets().ViewPane;
    QTest::mouseClick(pane, Qt::LeftButton, {}, pane->rect().center());
    ASSERT_FALSE(composer.Widgets().ViewPaneEditor->isHidden());
    QTest::keyClicks(composer.Widgets().ViewPaneEditor, QStringLiteral("Received"));
}

// Stored pending faxes of one two-page document in the pending folder, each to a recipient
// without a fax number, so that Send's checks refuse them; composers with the send action.
class ComposerMarks : public StoredFaxComposerTest {
protected:
    std::shared_ptr<FXOutgoingFax> StoredFax(const QString& subject) {
        return StoredFaxComposerTest::StoredFax(subject, 2, QStringLiteral("ada@example.com"));
    }

    // The fax of the subject as the program's next run reads it, opened in a composer.
    FXComposerWindow* Reopened(const QString& subject) {
        folders.pending = std::make_shared<FXPendingFaxesFolder>(TemporaryHome::Path());
        folders.pending->Load();
        for (int i = 0; i < folders.pending->Count(); ++i)
            if (folders.pending->Fax(i)->Subject() == subject)
                return Opened(folders.pending->Fax(i));
        ADD_FAILURE() << "no stored fax " << subject.toStdString();
        return nullptr;
    }

    void CloseAnswering(FXComposerWindow& composer, FXQuestion::Answer answer) {
        prompts.questions.clear();
        prompts.answers.push_back(answer);
        composer.close();
        ASSERT_TRUE(WaitFor([&] { return composer.Closed(); }, 10000));
        EXPECT_EQ(prompts.questions.size(), 1) << "the close asks about the marks";
    }

    const QString stationery = InHome(QStringLiteral("Marked.nvc"));
};

} // namespace

// The page change, a Send its checks refuse and Save As write the marks beside the page before
// any Save. Declined at the close, they are not the fax's: its layer files stay as the window
// opened it or the user last saved it, so that the fax reopens, and a later send goes, without
// them. The stationery keeps what Save As wrote into it.
TEST_F(ComposerMarks, DontSaveLeavesTheMarksAsLastSaved) {
    const struct {
        const char* name;
        std::function<void(FXComposerWindow&)> step;
    } steps[] = {
        {"a page change",
         [](FXComposerWindow& composer) {
             composer.Widgets().ComposerNextPage->click();
             ASSERT_EQ(composer.SelectedPage(), 1);
         }},
        {"a refused send",
         [this](FXComposerWindow& composer) {
             ASSERT_TRUE(composer.MenuHandlers().Run(QStringLiteral("MenuSend")));
             ASSERT_FALSE(prompts.questions.isEmpty());
             EXPECT_EQ(prompts.questions.last().message,
                       AppServices::LocalizedString(QStringLiteral("SendRecipientsWithoutFaxNumber")));
             EXPECT_FALSE(composer.Sending());
         }},
        {"a Save As",
         [this](FXComposerWindow& composer) {
             composer.SetSaveDialog([this](QWidget*, const QString&, const QString&,
                                           const FXViewerSaver::Chosen& chosen) { chosen(stationery); });
             ASSERT_TRUE(composer.MenuHandlers().Run(QStringLiteral("MenuSaveAs")));
             const std::shared_ptr<FXOutgoingFax> saved = FXStationeryFile::Read(stationery);
             ASSERT_TRUE(saved);
             ASSERT_EQ(saved->AttachmentCount(), 1);
             EXPECT_TRUE(HasInk(QImage(saved->Attachment(0)->AnnotationFile(0))));
         }},
    };
    for (const auto& step : steps) {
        for (const bool savedFirst : {false, true}) {
            const QString subject = QString::fromLatin1(step.name) + (savedFirst ? " after a Save" : "");
            SCOPED_TRACE(subject.toStdString());
            const std::shared_ptr<FXOutgoingFax> fax = StoredFax(subject);
            const QString rendered = fax->Attachment(0)->RenderedFile();
            const QString layer = FXAttachment::AnnotationFileName(rendered, 0);
            FXComposerWindow* composer = Opened(fax);
            // What the layer file holds as last saved; none before.
            QString saved;
            if (savedFirst) {
                Stroke(*composer, {-60, -30});
                ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSave")));
                ASSERT_FALSE(composer->DocumentModified());
                saved = Sha256Of(layer);
                ASSERT_FALSE(saved.isEmpty());
            }
            Stroke(*composer, {0, 30});
            step.step(*composer);
            ASSERT_NE(Sha256Of(layer), saved) << "the step wrote the declined mark";

            CloseAnswering(*composer, kDontSave);
            EXPECT_EQ(QFileInfo::exists(layer), savedFirst);
            EXPECT_EQ(Sha256Of(layer), saved);
            EXPECT_TRUE(FXAttachment::AnnotationFilesFrom(rendered, 1).isEmpty());
            FXComposerWindow* reopened = Reopened(subject);
            ASSERT_TRUE(reopened);
            EXPECT_EQ(HasInk(reopened->Widgets().ViewPane->AnnotationLayer()), savedFirst);
            reopened->close();
            ASSERT_TRUE(reopened->Closed()) << "reopened unchanged";
            EXPECT_EQ(Sha256Of(layer), saved);
        }
    }
}

// Text typed with the text tool is an edit from its first key, before Enter or a click draws it:
// the window shows the change, Send draws it before its checks, the close asks about it, and Save
// and the close's Save store it with the page, as any mark.
TEST_F(ComposerMarks, TypedTextIsAMarkBeforeItIsDrawn) {
    const struct {
        const char* name;
        std::function<void(FXComposerWindow&)> keep;
    } keeps[] = {
        {"Save",
         [](FXComposerWindow& composer) {
             ASSERT_TRUE(composer.MenuHandlers().Run(QStringLiteral("MenuSave")));
             EXPECT_FALSE(composer.DocumentModified());
         }},
        {"the close's Save",
         [this](FXComposerWindow& composer) {
             CloseAnswering(composer, kSave);
         }},
        {"a refused send, then the close's Save",
         [this](FXComposerWindow& composer) {
             ASSERT_TRUE(composer.MenuHandlers().Run(QStringLiteral("MenuSend")));
             EXPECT_TRUE(composer.Widgets().ViewPaneEditor->isHidden()) << "the text was drawn";
             EXPECT_TRUE(HasInk(composer.Widgets().ViewPane->AnnotationLayer()));
             CloseAnswering(composer, kSave);
         }},
    };
    for (const auto& keep : keeps) {
        const QString subject = QStringLiteral("Typed, kept by ") + QLatin1String(keep.name);
        SCOPED_TRACE(subject.toStdString());
        const std::shared_ptr<FXOutgoingFax> fax = StoredFax(subject);
        const QString layer = FXAttachment::AnnotationFileName(fax->Attachment(0)->RenderedFile(), 0);
        FXComposerWindow* composer = Opened(fax);
        ASSERT_FALSE(composer->DocumentModified());
        TypeText(*composer);
        EXPECT_TRUE(composer->DocumentModified()) << "typing is an edit";
        EXPECT_TRUE(composer->isWindowModified());

        keep.keep(*composer);
        EXPECT_TRUE(HasInk(QImage(layer))) << "the text was not stored";
        FXComposerWindow* reopened = Reopened(subject);
        ASSERT_TRUE(reopened);
        EXPECT_TRUE(HasInk(reopened->Widgets().ViewPane->AnnotationLayer()));
    }
}

// The close draws a typed text and asks about it as about any mark; declined, it leaves the fax
// as it was.
TEST_F(ComposerMarks, TheCloseAsksAboutATypedTextAndDontSaveDropsIt) {
    const QString subject = QStringLiteral("Typed, declined");
    const std::shared_ptr<FXOutgoingFax> fax = StoredFax(subject);
    const QString layer = FXAttachment::AnnotationFileName(fax->Attachment(0)->RenderedFile(), 0);
    FXComposerWindow* composer = Opened(fax);
    TypeText(*composer);
    prompts.answers.push_back(FXQuestion::Answer::Cancel);
    composer->close();
    ASSERT_TRUE(WaitFor([&] { return !prompts.questions.isEmpty() && prompts.answers.empty(); }, 10000));
    // The close drew the text first: it is asked about as the mark it now is.
    EXPECT_TRUE(composer->Widgets().ViewPaneEditor->isHidden());
    EXPECT_TRUE(HasInk(composer->Widgets().ViewPane->AnnotationLayer()));
    EXPECT_FALSE(composer->Closed());
    EXPECT_TRUE(composer->DocumentModified());

    CloseAnswering(*composer, kDontSave);
    EXPECT_FALSE(QFileInfo::exists(layer));
    FXComposerWindow* reopened = Reopened(subject);
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(HasInk(reopened->Widgets().ViewPane->AnnotationLayer()));
}
