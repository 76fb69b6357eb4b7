#pragma once

#include <QSyntaxHighlighter>

#include <memory>

class QPlainTextEdit;
class QPoint;

namespace platform {
class SpellChecker;
}

// The spelling check of a text area: words the dictionary does not know are underlined as the
// desktop style underlines misspellings, and the area's context menu offers the dictionary's
// replacements for the word under the pointer above the usual editing commands.
class FXSpellHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    FXSpellHighlighter(QPlainTextEdit* field, std::shared_ptr<const platform::SpellChecker> checker);

    // The context menu for the point of the area, opened there; it deletes itself once closed.
    void ShowMenu(const QPoint& at);

protected:
    void highlightBlock(const QString& text) override;

private:
    QPlainTextEdit* mField;
    std::shared_ptr<const platform::SpellChecker> mChecker;
};
