#include "ConItem.h"

#include "HCMenu.h"

#include <QAction>
#include <QGuiApplication>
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
}

int ConItem::StyleBits() const {
    int bits = 0;
    const QString words[] = {QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("underline"),
                             QStringLiteral("outline"), QStringLiteral("shadow")};
    for (int i = 0; i < 5; ++i)
        if (Style.contains(words[i], Qt::CaseInsensitive))
            bits |= 1 << i;
    return bits;
}

QAction* ConItem::Setup(QMenu* menu, HCMenuChoices& choices) {
    if (!Visible)
        return nullptr;
    if (Text == QStringLiteral("-"))
        return menu->addSeparator();
    // An empty text shows as a blank item, never as a separator.
    QString text = Text.isEmpty() ? QStringLiteral(" ") : Text;
    text.prepend(QString(IndentLevel * 4, QLatin1Char(' ')));
    QAction* action = nullptr;
    if (Hierarchical && HierMenu) {
        QMenu* submenu = HierMenu->MakeMe(menu, choices);
        submenu->setTitle(text);
        action = menu->addMenu(submenu);
    } else {
        action = menu->addAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
    if (Checked) {
        action->setCheckable(true);
        action->setChecked(true);
    }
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

void ConItem::DrawInto(QPainter& g, int x, int y, int height, int size, bool markSpace, bool enabled) const {
    QFont font = g.font();
    font.setPointSize(size);
    g.setFont(font);
    const QColor systemText = QGuiApplication::palette().color(QPalette::Text);
    const int markWidth = g.fontMetrics().horizontalAdvance(Mark) + 5;
    QColor colour = FontColor;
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
    g.drawText(markSpace ? x + markWidth : x, baseline, Text);
}
