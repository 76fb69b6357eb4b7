/*
 * Checks how FXWindowBasics localizes a control and how it fits a window frame to the screen. The
 * first test builds each kind of control twice, with names that the text table holds and with
 * names that it lacks, and compares caption, return value and tool tip. The second derives its
 * frames from the primary screen's available area, so its expectations move with the screen it
 * runs on.
 */
#include "widgets/FXWindowBasics.h"

#include "support/TestServices.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Reads the text a control shows, through the accessor of its class; push buttons and check boxes
// share the one of QAbstractButton. The last cast is not tested, so a control that is no label,
// button or group box has to be a QLineEdit.
QString Caption(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(control))
        return box->title();
    return qobject_cast<const QLineEdit*>(control)->text();
}

TEST(WindowBasics, ACaptionTakesTheTablesTextAndKeepsItsOwnWithoutOne) {
    TestServices services;
    services.SetText(QStringLiteral("Named"), QStringLiteral("From the table"));
    services.SetText(QStringLiteral("NamedHelp"), QStringLiteral("Help text"));
    const struct {
        const char* kind;
        std::function<QWidget*()> make;
        // False for the text field: its text is content, so it stays "Own" even when the table has
        // an entry for its name.
        bool captioned;
    } kinds[] = {
        {"label", [] { return new QLabel(QStringLiteral("Own")); }, true},
        {"push button", [] { return new QPushButton(QStringLiteral("Own")); }, true},
        {"check box", [] { return new QCheckBox(QStringLiteral("Own")); }, true},
        {"group box", [] { return new QGroupBox(QStringLiteral("Own")); }, true},
        {"text field", [] { return new QLineEdit(QStringLiteral("Own")); }, false},
    };
    for (const auto& kind : kinds) {
        for (const bool inTable : {true, false}) {
            // The control has no parent, so the pointer deletes it. A fresh one per round starts
            // again with "Own".
            const std::unique_ptr<QWidget> control(kind.make());
            control->setObjectName(inTable ? QStringLiteral("Named") : QStringLiteral("Unnamed"));
            FXWindowBasics::SetHelpTag(control.get(),
                                       inTable ? QStringLiteral("NamedHelp") : QStringLiteral("NoHelp"));
            const QString found = FXWindowBasics::Localize(control.get());
            // A null QString equals an empty one, so this accepts either for a name without an
            // entry.
            EXPECT_EQ(found, inTable ? QStringLiteral("From the table") : QString()) << kind.kind;
            EXPECT_EQ(Caption(control.get()),
                      inTable && kind.captioned ? QStringLiteral("From the table") : QStringLiteral("Own"))
                << kind.kind << ' ' << inTable;
            // A help tag without a text shows none rather than its key.
            EXPECT_EQ(control->toolTip(), inTable ? QStringLiteral("Help text") : QString()) << kind.kind;
        }
    }

    // Setting a text on a QLabel drops its pixmap. The name is in the table on purpose: Localize
    // has to leave a label with a picture alone although it finds a text.
    QLabel canvas;
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    canvas.setPixmap(picture);
    canvas.setObjectName(QStringLiteral("Named"));
    FXWindowBasics::Localize(&canvas);
    EXPECT_FALSE(canvas.pixmap().isNull()) << "a canvas keeps its picture";
}

TEST(WindowBasics, AFrameIsKeptWithinTheScreenMovedAndShrunkNoMoreThanNeeded) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::bottomRight() is the last point inside, so a frame of 200 by 100 that ends on it
    // starts 199 and 99 before it. If the area ends at x = 799, the frame starts at 600 and covers
    // 600 to 799. Starting at 601 it would reach 800 and is moved back by one.
    const QSize size(200, 100);
    const struct {
        const char* name;
        QRect frame;
        QRect kept;
    } cases[] = {
        {"inside", QRect(area.topLeft() + QPoint(10, 20), size),
         QRect(area.topLeft() + QPoint(10, 20), size)},
        {"touching the lower right", QRect(area.bottomRight() - QPoint(199, 99), size),
         QRect(area.bottomRight() - QPoint(199, 99), size)},
        {"one point beyond the lower right", QRect(area.bottomRight() - QPoint(198, 98), size),
         QRect(area.bottomRight() - QPoint(199, 99), size)},
        {"above and left of the area", QRect(area.topLeft() - QPoint(30, 40), size),
         QRect(area.topLeft(), size)},
        {"on a screen that is gone", QRect(QPoint(50000, 50000), size),
         QRect(area.bottomRight() - QPoint(199, 99), size)},
        {"larger than the area", QRect(area.topLeft() + QPoint(5, 5), area.size() + QSize(300, 200)), area},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FXWindowBasics::OnScreen(c.frame), c.kept) << c.name;
}

} // namespace
