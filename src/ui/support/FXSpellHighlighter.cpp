#include "FXSpellHighlighter.h"

#include "platform/SpellChecker.h"
#include "ui/base/FXWindow.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>

namespace {

// Letters with the apostrophes and hyphens within a word ("don't", "e-mail").
const QRegularExpression& WordPattern() {
    static const QRegularExpression pattern(QStringLiteral("\\p{L}+(?:['’-]\\p{L}+)*"));
    return pattern;
}

} // namespace

FXSpellHighlighter::FXSpellHighlighter(QPlainTextEdit* field,
                                       std::shared_ptr<const platform::SpellChecker> checker)
    : QSyntaxHighlighter(field->document()), mField(field), mChecker(std::move(checker)) {
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(field, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { FXWindow::Guard([&] { ShowMenu(at); }); });
}

void FXSpellHighlighter::highlightBlock(const QString& text) {
    QTextCharFormat unknown;
    unknown.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    unknown.setUnderlineColor(Qt::red);
    for (auto words = WordPattern().globalMatch(text); words.hasNext();) {
        const QRegularExpressionMatch word = words.next();
        if (!mChecker->Correct(word.captured()))
            setFormat(int(word.capturedStart()), int(word.capturedLength()), unknown);
    }
}

void FXSpellHighlighter::ShowMenu(const QPoint& at) {
    QMenu* menu = mField->createStandardContextMenu(at);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The word under the pointer, which a replacement takes the place of.
    QTextCursor word = mField->cursorForPosition(at);
    const QString text = word.block().text();
    const int column = word.positionInBlock();
    for (auto words = WordPattern().globalMatch(text); words.hasNext();) {
        const QRegularExpressionMatch match = words.next();
        if (column < match.capturedStart() || column > match.capturedEnd())
            continue;
        if (!mChecker->Correct(match.captured())) {
            word.setPosition(word.block().position() + int(match.capturedStart()));
            word.setPosition(word.block().position() + int(match.capturedEnd()), QTextCursor::KeepAnchor);
            QAction* first = menu->actions().value(0);
            const QStringList suggestions = mChecker->Suggestions(match.captured());
            for (const QString& suggestion : suggestions) {
                QAction* replace = new QAction(suggestion, menu);
                connect(replace, &QAction::triggered, mField,
                        [word, suggestion]() mutable { word.insertText(suggestion); });
                menu->insertAction(first, replace);
            }
            if (!suggestions.isEmpty())
                menu->insertSeparator(first);
        }
        break;
    }
    menu->popup(mField->viewport()->mapToGlobal(at));
}
