#include "FXCellTextCache.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace {

// A few windows of cells in each of a few fonts: a list scrolled through its rows makes its
// entries anew instead of keeping one for every cell it ever showed.
constexpr int kMostTexts = 8192;

QStaticText Prepared(const QString& text, const QFont& font) {
    QStaticText prepared(text);
    prepared.setTextFormat(Qt::PlainText);
    prepared.prepare(QTransform(), font);
    return prepared;
}

// The height of a line of the font as a text layout places it.
int LineHeight(const QFont& font) {
    QTextLayout layout(QString(), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return int(line.height());
}

} // namespace

FXCellTextCache::Line FXCellTextCache::Shown(const QString& text, const QFont& font, int width,
                                             Qt::TextElideMode mode) {
    if (mTexts >= kMostTexts)
        Clear();
    InFont& inFont = For(font);
    const Key key{text, width, mode};
    auto found = inFont.texts.constFind(key);
    if (found == inFont.texts.cend()) {
        QStaticText shown = Prepared(text, font);
        if (mode != Qt::ElideNone && shown.size().width() > width)
            shown = Prepared(QFontMetrics(font).elidedText(text, mode, width), font);
        found = inFont.texts.insert(key, shown);
        ++mTexts;
    }
    return {found.value(), inFont.lineHeight};
}

void FXCellTextCache::Clear() {
    mFonts.clear();
    mTexts = 0;
}

FXCellTextCache::InFont& FXCellTextCache::For(const QFont& font) {
    for (InFont& inFont : mFonts) {
        if (inFont.font == font)
            return inFont;
    }
    return mFonts.emplace_back(InFont{font, LineHeight(font), {}});
}
