/*
 * The field passes its commands to the pane and keeps its size matched to its text. A key goes to
 * KeyDown first, then to the pane if it commits or cancels, and otherwise into the text, whose
 * change runs FitText. Without a pane, Enter and Escape are ordinary keys and the size stays as it
 * is.
 */
#include "FXPicturePaneEditor.h"

#include "FXPicturePane.h"

#include <QKeyEvent>

#include <algorithm>

FXPicturePaneEditor::FXPicturePaneEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Sized from the text the field holds after each edit, whatever key or paste made it.
    connect(this, &QPlainTextEdit::textChanged, this, &FXPicturePaneEditor::FitText);
}

FXPicturePane* FXPicturePaneEditor::PicturePane() const {
    return mPane;
}

void FXPicturePaneEditor::SetPicturePane(FXPicturePane* pane) {
    mPane = pane;
}

void FXPicturePaneEditor::keyPressEvent(QKeyEvent* event) {
    if (KeyDown && KeyDown(event))
        return;
    if (mPane && event->key() == Qt::Key_Enter) {
        mPane->DoneEditing();
        return;
    }
    if (mPane && event->key() == Qt::Key_Escape) {
        mPane->CancelEditing();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void FXPicturePaneEditor::FitText() {
    // DoneEditing and CancelEditing hide the field before clearing it, so that change ends here.
    if (!mPane || !isVisible())
        return;
    QStringList lines = toPlainText().split(QChar(u'\n'));
    // A trailing empty line counts in the height.
    if (lines.last().isEmpty())
        lines.last() = QStringLiteral(" ");
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The box is 10 wider than the longest line, so no line wraps.
    const int height =
        metrics.boundingRect(QRect(0, 0, widest + 10, 100000), Qt::TextWordWrap, lines.join(u'\n')).height();
    const bool blocked = mPane->BlockRepaints;
    mPane->BlockRepaints = true;
    resize(widest + 10, height + 7);
    mPane->BlockRepaints = blocked;
}
