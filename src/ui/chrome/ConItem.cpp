/*
 * Turns an item's fields into a QAction of a menu, or paints the same item by hand into a painter.
 * Setup reads the fields afresh at each call, adds or reuses an action and builds or updates the
 * submenu through HierMenu. Setup and DrawInto share StyleBits and the rule that an empty font or
 * "system" keeps the font they start from.
 */
#include "ConItem.h"

#include "FXChoosableParentsMenu.h"
#include "FXMenuIcons.h"
#include "HCMenu.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPalette>

ConItem::ConItem() {
    Initialize();
}

ConItem::ConItem(const QString& text) {
    Initialize();
    Text = text;
}

void ConItem::Initialize() {
    Enabled = true;
    Mark = QString(QChar(0x2713));
    Visible = true;
    FontColor = QGuiApplication::palette().color(QPalette::Text);
    IconEnabled = true;
}

// Each word found sets the bit of its place in the list, so "Bold, Underline" gives 1 | 4 = 5.
// Setup and DrawInto use the first three bits.
int ConItem::StyleBits() const {
    int bits = 0;
    const QString words[] = {QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("underline"),
                             QStringLiteral("outline"), QStringLiteral("shadow")};
    for (int i = 0; i < 5; ++i)
        if (Style.contains(words[i], Qt::CaseInsensitive))
            bits |= 1 << i;
    return bits;
}

QAction* ConItem::Setup(QMenu* menu, int position, HCMenuChoices& choices) {
    if (!Visible)
        return nullptr;
    QAction* action = nullptr;
    if (InhibitNewItem) {
        // Cleared at once, so the set-up after this one appends again. An invisible item returned
        // earlier and keeps the flag.
        InhibitNewItem = false;
        // A menu without that many items gets a new one.
        action = menu->actions().value(position - 1);
    }
    const bool separator = Text == QStringLiteral("-");
    if (!action)
        action = separator ? menu->addSeparator() : menu->addAction(QString());
    action->setSeparator(separator);
    if (separator) {
        // An item turned separator in place keeps no text for the style to draw as a title.
        action->setText(QString());
        return action;
    }
    // An empty text shows as a blank item, never as a separator.
    QString text = Text.isEmpty() ? QStringLiteral(" ") : Text;
    text.prepend(QString(IndentLevel * 4, QLatin1Char(' ')));
    if (Hierarchical && HierMenu) {
        if (action->menu()) {
            // A reused action that already has a submenu gets it updated in place rather than a
            // second one built.
            HierMenu->AssertMenuItemProperties(action->menu(), choices);
        } else {
            QMenu* submenu = HierMenu->MakeMe(menu, choices);
            submenu->setTitle(text);
            action->setMenu(submenu);
        }
        FXChoosableParentsMenu::SetChoosable(action, HierSelectable);
    }
    // Qt takes a single & as the mark of a mnemonic; doubled, "A & B" shows as written.
    action->setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
    // Only a checked item is checkable, so choosing an unchecked one does not toggle a mark onto
    // it.
    action->setCheckable(Checked);
    action->setChecked(Checked);
    action->setIcon(MenuIcon());
    QFont font = menu->font();
    if (!Font.isEmpty() && Font.compare(QStringLiteral("system"), Qt::CaseInsensitive) != 0)
        font.setFamily(Font);
    const int bits = StyleBits();
    font.setBold(bits & 1);
    font.setItalic(bits & 2);
    font.setUnderline(bits & 4);
    action->setFont(font);
    action->setEnabled(Enabled);
    return action;
}

QIcon ConItem::MenuIcon() const {
    if (IconID == 0)
        return {};
    const QIcon icon = FXMenuIcons::Icon(IconType, IconID);
    if (IconEnabled || icon.isNull())
        return icon;
    // The disabled look, shown whatever the item's own state.
    QIcon disabled;
    for (const QSize& size : icon.availableSizes())
        disabled.addPixmap(icon.pixmap(size, QIcon::Disabled), QIcon::Normal);
    return disabled;
}

void ConItem::DrawInto(QPainter& g, int x, int y, int height, int size, bool markSpace, bool enabled) const {
    QFont font = g.font();
    font.setPointSize(size);
    g.setFont(font);
    const QColor systemText = QGuiApplication::palette().color(QPalette::Text);
    // Measured before the item's own family and style are set, as the mark is drawn in the
    // painter's font at the given size.
    const int markWidth = g.fontMetrics().horizontalAdvance(Mark) + 5;
    QColor colour = FontColor;
    // The parameter decides this, not the item's Enabled. Each channel is lightened by 120 up to
    // 255: black becomes 120, 120, 120.
    if (!enabled)
        colour = QColor(qMin(colour.red() + 120, 255), qMin(colour.green() + 120, 255),
                        qMin(colour.blue() + 120, 255));
    const int baseline = y + static_cast<int>(height / 1.4);
    if (markSpace && Checked) {
        g.setPen(systemText);
        g.drawText(x, baseline, Mark);
    }
    if (!Font.isEmpty() && Font.compare(QStringLiteral("system"), Qt::CaseInsensitive) != 0)
        font.setFamily(Font);
    const int bits = StyleBits();
    font.setBold(bits & 1);
    font.setItalic(bits & 2);
    font.setUnderline(bits & 4);
    g.setFont(font);
    g.setPen(colour);
    // With markSpace the text is moved over even when unchecked, so that checked and unchecked
    // items line up.
    g.drawText(markSpace ? x + markWidth : x, baseline, Text);
}
