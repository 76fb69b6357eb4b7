#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

#include <vector>

// The shaped texts of a list's cells as they show at their columns' widths: a repaint draws a
// cell without laying out or eliding its text again. A cell whose text, width or font changed
// finds an entry of its own; the list drops them all when its font or style changes.
class FXCellTextCache {
public:
    // A text laid out on one line, and the height of that line.
    struct Line {
        QStaticText text;
        int height = 0;
    };

    // The text as a cell width pixels wide shows it in the font: elided by the mode when wider.
    Line Shown(const QString& text, const QFont& font, int width, Qt::TextElideMode mode);
    void Clear();

private:
    struct Key {
        QString text;
        int width;
        Qt::TextElideMode mode;
        bool operator==(const Key& other) const = default;
        friend size_t qHash(const Key& key, size_t seed) {
            return qHashMulti(seed, key.text, key.width, int(key.mode));
        }
    };
    struct InFont {
        QFont font;
        int lineHeight;
        QHash<Key, QStaticText> texts;
    };

    InFont& For(const QFont& font);

    // Fonts are few (the list's own, its bold form): a walk finds one sooner than a hash.
    std::vector<InFont> mFonts;
    int mTexts = 0;
};
