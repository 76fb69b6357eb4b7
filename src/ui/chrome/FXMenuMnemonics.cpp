/*
 * Produces an entry's text in Qt's ampersand markup. No letters are stored: each call replays the
 * choice for the titles up to the wanted one, so the result follows the bar's current order and
 * captions.
 */
#include "FXMenuMnemonics.h"

#include "FXMenuBar.h"

#include <QSet>

namespace {

// The position of the letter that marks the title, or -1 when every letter is taken.
qsizetype MnemonicPosition(const QString& caption, QSet<QChar>& taken) {
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar letter = caption[i].toLower();
        if (caption[i].isLetterOrNumber() && !taken.contains(letter)) {
            taken.insert(letter);
            return i;
        }
    }
    return -1;
}

} // namespace

QString FXMenuMnemonics::Text(const FXMenuItem* item) {
    const QString caption = item->Caption();
    qsizetype marked = -1;
    // Only direct children of the bar get a marked letter; deeper entries keep -1.
    if (const auto* bar = qobject_cast<const FXMenuBar*>(item->parent())) {
        QSet<QChar> taken;
        // With the titles File, Edit and Format, the first two take f and e, so Format is marked
        // at its o.
        for (int i = 0; i < bar->Count() && marked < 0; ++i) {
            const FXMenuItem* title = bar->Item(i);
            const qsizetype position = MnemonicPosition(title->Caption(), taken);
            if (title == item)
                marked = position;
        }
    }
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (i == marked)
            text += QLatin1Char('&');
        text += caption[i];
        // Qt reads a single ampersand as a marker, so "Cut & Paste" becomes "Cut && Paste".
        if (caption[i] == QLatin1Char('&'))
            text += QLatin1Char('&');
    }
    return text;
}
