// The page pane's text tool: the editor opens at a text-mode click and its text is drawn onto
// the marks on commit.
#include "FXPicturePane.h"

#include "FXPicturePaneEditor.h"

void FXPicturePane::SetEditor(FXPicturePaneEditor* editor) {
    if (mEditor) {
        mEditor->SetPicturePane(nullptr);
        disconnect(mEditor, nullptr, this, nullptr);
    }
    mEditor = editor;
    if (editor) {
        editor->hide();
        editor->SetPicturePane(this);
        connect(editor, &QPlainTextEdit::textChanged, this, [this] {
            if (mEditor && !mEditor->toPlainText().isEmpty())
                emit TextTyped();
        });
    }
}

void FXPicturePane::StartEditing(QPoint at) {
    if (!mEditor)
        return;
    const QFont font = PaneFont();
    mEditor->setFont(font);
    // Its first line sits on the click.
    const int ascent = QFontMetrics(font).ascent();
    mEditor->setGeometry(at.x() - 4, at.y() - ascent, 20, 22);
    mEditor->show();
    mEditor->setFocus();
    update();
}

void FXPicturePane::DoneEditing() {
    bool marked = false;
    if (mEditor) {
        mEditor->hide();
        const QString text = mEditor->toPlainText();
        const int ascent = QFontMetrics(PaneFont()).ascent();
        if (!mTransformed.isNull()) {
            const QPoint baseline = mEditor->pos() + QPoint(4, 3 + ascent) - TopLeftOffset();
            mLayer.DrawText(ShownSize(), mRotation, baseline, text, PaneFont(), Qt::black);
            // An empty text draws nothing.
            marked = !text.isEmpty();
        }
        mEditor->clear();
    }
    BlockRepaints = false;
    RedrawNow();
    if (marked)
        emit Edited();
}

void FXPicturePane::CommitEditing() {
    if (mEditor && !mEditor->isHidden())
        DoneEditing();
}

void FXPicturePane::CancelEditing() {
    if (mEditor) {
        mEditor->hide();
        mEditor->clear();
    }
    BlockRepaints = false;
    RedrawNow();
}
