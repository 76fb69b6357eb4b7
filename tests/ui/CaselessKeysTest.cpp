#include "ui/listkit/FXCaselessKeys.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {
int Sign(int value) {
    return (value > 0) - (value < 0);
}
} // namespace

// Sorting by keys must order rows exactly as the case-insensitive comparison of their texts:
// every pair of these texts compares the same both ways.
TEST(CaselessKeys, CompareEveryPairAsTheCaseInsensitiveComparisonOfTheirTexts) {
    const QStringList texts{QString(),
                            QStringLiteral("a"),
                            QStringLiteral("A"),
                            QStringLiteral("ab"),
                            QStringLiteral("AB"),
                            QStringLiteral("aB "),
                            QStringLiteral("b"),
                            QStringLiteral("Invoice 10"),
                            QStringLiteral("invoice 9"),
                            QStringLiteral("[x]"),
                            QStringLiteral("_x"),
                            QStringLiteral("Straße"),
                            QStringLiteral("STRASSE"),
                            QStringLiteral("ǅ"),
                            QStringLiteral("ǆ"),
                            QStringLiteral("Ǆ"),
                            QStringLiteral("ΣΊΣΥΦΟΣ"),
                            QStringLiteral("σίσυφος"),
                            QStringLiteral("ς"),
                            QStringLiteral("İstanbul"),
                            QStringLiteral("istanbul"),
                            QStringLiteral("ﬁ"),
                            QStringLiteral("Ꭰ"),
                            QStringLiteral("ꭰ"),
                            QStringLiteral("Müller"),
                            QStringLiteral("MÜLLER"),
                            QStringLiteral("\U00010400"),
                            QStringLiteral("\U00010428"),
                            QStringLiteral("\U0001F600"),
                            QStringLiteral("x\U00010400y"),
                            QStringLiteral("x\U00010428"),
                            QString(QChar(0xD801)) + QStringLiteral("a"),
                            QString(QChar(0xD801)) + QChar(0xE000),
                            QString(QChar(0xDC00)),
                            QStringLiteral("\uFFFF"),
                            QStringLiteral("\uE000z")};
    FXCaselessKeys keys(int(texts.size()), [&texts](int row) { return texts[row]; });
    for (int a = 0; a < texts.size(); ++a) {
        for (int b = 0; b < texts.size(); ++b) {
            SCOPED_TRACE(QStringLiteral("%1 | %2").arg(texts[a], texts[b]).toStdString());
            EXPECT_EQ(Sign(keys.Compare(a, b)), Sign(texts[a].compare(texts[b], Qt::CaseInsensitive)));
        }
    }
}
