#include "platform/UiThread.h"
#include "ui/listkit/FXListBox.h"

#include "support/RecordingSurface.h"
#include "support/TestServices.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A list of one long text beside a short one; the first column's width is set.
class ListBoxPaintTest : public ::testing::Test {
protected:
    ListBoxPaintTest() {
        platform::UiThread::Attach();
        list.SetColumnCount(2);
        const int row = list.InsertRow(-1, false);
        list.SetCell(row, 0, QStringLiteral("Sender of a rather long name that a narrow column elides"));
        list.SetCell(row, 1, QStringLiteral("Received"));
        list.resize(700, 200);
    }

    // The text of the first cell as a paint of the list draws it.
    QString Painted() {
        RecordingSurface surface(list.viewport()->width(), list.viewport()->height());
        list.viewport()->render(&surface);
        const int width = list.header()->sectionSize(0);
        for (const RecordingSurface::Text& text : surface.texts) {
            if (text.baseline.x() < width)
                return text.text;
        }
        return QString();
    }

    // The first cell's text as the style shows an item's text of the column's width.
    QString Elided(const QFont& font) const {
        const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
        return QFontMetrics(font).elidedText(list.Cell(0, 0), Qt::ElideRight,
                                             list.header()->sectionSize(0) - 2 * margin);
    }

    TestServices services;
    FXListBox list;
};

} // namespace

// Each paint of the cell shows its text as it stands, elided for its column's width and font
// as they stand, whatever an earlier paint kept.
TEST_F(ListBoxPaintTest, TheShownTextFollowsTheCellsTextWidthAndFont) {
    QFont bold = list.font();
    bold.setBold(true);
    const struct Step {
        const char* name;
        std::function<void()> change;
        bool elided;
    } steps[] = {
        {"narrow", [&] { list.SetColumnWidths(QStringLiteral("120,*")); }, true},
        {"wider", [&] { list.SetColumnWidths(QStringLiteral("220,*")); }, true},
        {"whole", [&] { list.SetColumnWidths(QStringLiteral("600,*")); }, false},
        {"narrow again", [&] { list.SetColumnWidths(QStringLiteral("120,*")); }, true},
        {"text changed", [&] { list.SetCell(0, 0, QStringLiteral("Another sender whose name is long")); },
         true},
        {"font changed", [&] { list.setFont(bold); }, true},
        {"short text", [&] { list.SetCell(0, 0, QStringLiteral("Ada")); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const QString shown = Painted();
        EXPECT_EQ(shown, Elided(list.font()));
        EXPECT_EQ(shown != list.Cell(0, 0), step.elided) << qPrintable(shown);
    }
}
