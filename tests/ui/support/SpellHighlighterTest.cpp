/*
 * Checks which words the spell highlighter underlines, what its context menu offers, and when the
 * support mail window attaches one. The first two tests put a highlighter on a bare text field
 * with a fixture dictionary and read the result from the text layout or from the menu.
 */
#include "platform/SpellChecker.h"
#include "ui/support/FXSpellHighlighter.h"
#include "ui/support/FXSupportEmailWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// The dictionary comes from the test fixtures, so the results do not depend on those installed on
// the machine.
std::shared_ptr<const platform::SpellChecker> Checker() {
    return platform::SpellChecker::Open({QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/spelling")},
                                        QStringLiteral("en_ZZ"));
}

// The stretches of the block that the check underlines, as (start, length).
QList<std::pair<int, int>> Underlined(const QTextBlock& block) {
    // Highlighting lives in the layout's extra formats and not in the document's own character
    // formats, so it has to be read here.
    QList<std::pair<int, int>> stretches;
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            stretches << std::pair{range.start, range.length};
    return stretches;
}

TEST(SpellHighlighterTest, UnknownWordsAreUnderlinedAsTheyAreTyped) {
    QPlainTextEdit field;
    new FXSpellHighlighter(&field, Checker());
    // Positions count from 0: in the third text "fax-mial" starts at 15 and is 8 long, so a
    // hyphenated word is one stretch and the comma after it stays outside.
    const struct {
        const char* text;
        QList<std::pair<int, int>> underlined;
    } cases[] = {
        {"hello world", {}},
        {"hello wrold", {{6, 5}}},
        {"Plese send the fax-mial, please.", {{0, 5}, {15, 8}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        field.setPlainText(QString::fromUtf8(c.text));
        EXPECT_EQ(Underlined(field.document()->firstBlock()), c.underlined) << c.text;
    }
}

TEST(SpellHighlighterTest, TheContextMenuOffersReplacementsForTheWordUnderThePointer) {
    QPlainTextEdit field;
    field.resize(300, 100);
    field.show();
    new FXSpellHighlighter(&field, Checker());
    field.setPlainText(QStringLiteral("hello wrold"));
    QTextCursor inWord(field.document());
    // "wrold" covers positions 6 to 10, so 8 is well inside the word.
    inWord.setPosition(8);
    const QPoint at = field.cursorRect(inWord).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, field.viewport()->mapToGlobal(at));
    QApplication::sendEvent(field.viewport(), &click);

    // The menu opens and the call returns: nothing waits for the choice.
    auto* menu = field.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_FALSE(menu->actions().isEmpty());
    QAction* first = menu->actions().first();
    EXPECT_EQ(first->text(), QStringLiteral("world"));
    EXPECT_TRUE(menu->actions().size() > 2) << "the editing commands follow";
    // Triggering the action stands in for the user's choice and replaces the word in the field.
    first->trigger();
    menu->close();
    EXPECT_EQ(field.toPlainText(), QStringLiteral("hello world"));
    EXPECT_TRUE(Underlined(field.document()->firstBlock()).isEmpty());
}

TEST(SpellHighlighterTest, TheSupportMailChecksItsDescriptionOnlyWhereADictionaryIs) {
    for (const bool withDictionary : {true, false}) {
        SCOPED_TRACE(withDictionary);
        FXSupportEmailWindow window(QString(), QStringLiteral("6.0.1"), withDictionary ? Checker() : nullptr);
        // The highlighter is looked up as a child of the text document, not of the field that
        // shows it.
        EXPECT_EQ(window.SupportEmailComments()->document()->findChild<FXSpellHighlighter*>() != nullptr,
                  withDictionary);
        EXPECT_EQ(window.SupportEmailSubject()->findChild<FXSpellHighlighter*>(), nullptr);
    }
}

} // namespace
