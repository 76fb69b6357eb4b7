#include "ui/chrome/HCMenu.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Stands in for the user: chooses the n-th action that the shown menu (or a submenu) offers.
class ChoosingMenu : public HCMenu {
public:
    QString choose;
    QPoint shownAt;

protected:
    QAction* ShowMenu(QMenu* menu, const QPoint& at, QAction* /*under*/) override {
        shownAt = at;
        return Find(menu);
    }

private:
    QAction* Find(QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                if (QAction* inner = Find(action->menu()))
                    return inner;
            } else if (action->text().trimmed() == choose) {
                return action->isEnabled() ? action : nullptr;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST(ContextualMenu, AnswersTheIndexInItsItemsNotTheShownPosition) {
    ChoosingMenu menu;
    for (const char* text : {"zero", "one", "two", "-", "four"})
        menu.AddItem(QLatin1String(text));
    menu.Items[0]->Visible = false;
    menu.choose = QStringLiteral("two");
    EXPECT_EQ(menu.Open(10, 10), &menu);
    EXPECT_EQ(menu.SelectedItem, 2);
    menu.choose = QStringLiteral("four");
    EXPECT_EQ(menu.Open(10, 10), &menu);
    EXPECT_EQ(menu.SelectedItem, 4);
    menu.choose = QStringLiteral("nothing");
    EXPECT_EQ(menu.Open(10, 10), nullptr);
}

TEST(ContextualMenu, SubmenusHelpAndPlacement) {
    ChoosingMenu menu;
    menu.AddItem(QStringLiteral("Mode"));
    auto sizes = std::make_shared<HCMenu>();
    sizes->AddItem(QStringLiteral("Small"));
    sizes->AddItem(QStringLiteral("Large"));
    menu.Items[0]->Hierarchical = true;
    menu.Items[0]->HierMenu = sizes;
    menu.choose = QStringLiteral("Large");
    EXPECT_EQ(menu.Open(500, 400), sizes.get());
    EXPECT_EQ(sizes->SelectedItem, 1);

    menu.UseHelp = true;
    menu.choose = QStringLiteral("Help");
    EXPECT_EQ(menu.Open(500, 400), &menu);
    EXPECT_EQ(menu.SelectedItem, -1);

    menu.MousePlacement = 3;
    menu.choose = QStringLiteral("Small");
    menu.Open(500, 400);
    EXPECT_LT(menu.shownAt.x(), 500);
    EXPECT_LT(menu.shownAt.y(), 400);

    sizes->SetAllEnabled(false);
    EXPECT_EQ(menu.Open(500, 400), nullptr);
}

TEST(ContextualMenuItem, StyleWordsAndLightenedDrawing) {
    ConItem item(QStringLiteral("Bold"));
    item.Style = QStringLiteral("Underline and BOLD");
    EXPECT_EQ(item.StyleBits(), 5);
    item.FontColor = QColor(10, 20, 30);
    item.Style.clear();
    QImage picture(80, 20, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    item.DrawInto(painter, 2, 0, 20, 14, false, false);
    painter.end();
    bool lightened = false;
    for (int x = 0; x < picture.width() && !lightened; ++x)
        for (int y = 0; y < picture.height() && !lightened; ++y)
            lightened = picture.pixelColor(x, y) == QColor(130, 140, 150);
    EXPECT_TRUE(lightened);
}
