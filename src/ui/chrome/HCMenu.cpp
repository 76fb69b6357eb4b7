#include "HCMenu.h"

#include "FXChoosableParentsMenu.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>

HCMenu::HCMenu() {
    Initialize(QStringLiteral("M"));
}

HCMenu::HCMenu(const QString& title) {
    Initialize(title);
}

void HCMenu::Initialize(const QString& title) {
    Items.clear();
    HelpString = QStringLiteral("Help");
    SpaceForMark = true;
    DefaultItem = -1;
    Title = title;
}

void HCMenu::SetAllEnabled(bool enabled) {
    for (const std::shared_ptr<ConItem>& item : Items)
        item->Enabled = enabled;
}

void HCMenu::MakeFontMenu(bool useFont) {
    Items.clear();
    for (const QString& family : QFontDatabase::families()) {
        auto item = std::make_shared<ConItem>(family);
        if (useFont)
            item->Font = family;
        Items.append(item);
    }
}

QMenu* HCMenu::MakeMe(QWidget* parent, HCMenuChoices& choices) {
    auto* menu = new FXChoosableParentsMenu(parent);
    if (FontSize > 0) {
        QFont font = menu->font();
        font.setPointSize(FontSize);
        menu->setFont(font);
    }
    SetUpItems(menu, choices, false);
    return menu;
}

void HCMenu::AssertMenuItemProperties(QMenu* menu, HCMenuChoices& choices) {
    if (!menu->actions().isEmpty())
        SetUpItems(menu, choices, true);
}

void HCMenu::SetUpItems(QMenu* menu, HCMenuChoices& choices, bool inPlace) {
    int position = 0;
    for (int index = 0; index < Items.size(); ++index) {
        ConItem& item = *Items[index];
        if (!item.Visible)
            continue;
        ++position;
        if (inPlace)
            item.InhibitNewItem = true;
        if (QAction* action = item.Setup(menu, position, choices); action && !action->isSeparator())
            choices.insert(action, {this, index});
    }
}

QAction* HCMenu::ShowMenu(QMenu* menu, const QPoint& at, QAction* under) {
    return menu->exec(at, under);
}

HCMenu* HCMenu::Open(int x, int y, QWidget* /*window*/) {
    HCMenuChoices choices;
    std::unique_ptr<QMenu> menu(MakeMe(nullptr, choices));
    // A submenu's own item, when choosable, is triggered rather than returned by the menu.
    QAction* triggered = nullptr;
    QObject::connect(menu.get(), &QMenu::triggered, menu.get(),
                     [&triggered](QAction* action) { triggered = action; });
    QAction* help = nullptr;
    QAction* under = nullptr;
    if (UseHelp) {
        menu->addSeparator();
        help = menu->addAction(HelpString);
    } else {
        // The visible item at SelectedItem's position lies under the point.
        int position = 0;
        for (int index = 0; index < Items.size() && !under; ++index)
            if (Items[index]->Visible && position++ == SelectedItem)
                under = choices.key({this, index}, nullptr);
    }
    QPoint at(x, y);
    const QSize size = menu->sizeHint();
    if (MousePlacement == 1 || MousePlacement == 3)
        at.rx() -= size.width();
    if (MousePlacement == 2 || MousePlacement == 3)
        at.ry() -= size.height();

    QAction* chosen = ShowMenu(menu.get(), at, under);
    if (!chosen)
        chosen = triggered;
    if (!chosen)
        return nullptr;
    if (chosen == help) {
        SelectedItem = -1;
        return this;
    }
    const auto choice = choices.value(chosen, {nullptr, -1});
    HCMenu* owner = choice.first;
    if (!owner)
        return nullptr;
    owner->SelectedItem = choice.second;
    return owner->Items[choice.second]->Enabled ? owner : nullptr;
}
