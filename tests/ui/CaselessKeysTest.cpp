#include "ui/listkit/FXCaselessKeys.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {
int Sign(int value) {
    return (value > 0) - (value < 0);
}
} // namespace

// Sorting by keys must order rows exactly as the user's comparison of their texts: every pair
// of these texts compares the same both ways.
TEST(CaselessKeys, CompareEveryPairAsTheUsersComparisonOfTheirTexts) {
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
    const QCollator collator = FXCaselessKeys::UserCollator();
    FXCaselessKeys keys(int(texts.size()), [&texts](int row) { return texts[row]; });
    for (int a = 0; a < texts.size(); ++a) {
        for (int b = 0; b < texts.size(); ++b) {
            SCOPED_TRACE(QStringLiteral("%1 | %2").arg(texts[a], texts[b]).toStdString());
            EXPECT_EQ(Sign(keys.Compare(a, b)), Sign(collator.compare(texts[a], texts[b])));
        }
    }
}

// Numbers within texts count by their value and letter case not at all, also where the system
// runs in the C locale, whose own order is that of the code points.
TEST(CaselessKeys, NumbersCompareByValueAndLettersInAnyCase) {
    const struct Case {
        const char* first;
        const char* second;
        int order;
    } cases[] = {
        {"3", "29", -1},
        {"9", "31", -1},
        {"invoice 9", "Invoice 10", -1},
        {"Page 2 of 10", "page 2 of 9", 1},
        {"007", "7", 0},
        {"a", "B", -1},
        {"Zeta", "alpha", 1},
        {"MÜLLER", "müller", 0},
        {"Müller", "Mz", -1},
    };
    for (const char* name : {"C", "en_US", "de_DE"}) {
        SCOPED_TRACE(name);
        const QLocale system = QLocale::system();
        QLocale::setDefault(QLocale(QLatin1String(name)));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.first) + " | " + c.second);
            const QStringList texts{QString::fromUtf8(c.first), QString::fromUtf8(c.second)};
            FXCaselessKeys keys(2, [&texts](int row) { return texts[row]; });
            EXPECT_EQ(Sign(keys.Compare(0, 1)), c.order);
            EXPECT_EQ(Sign(keys.Compare(1, 0)), -c.order);
        }
        QLocale::setDefault(system);
    }
}

// Keys made for a whole sort, at once or a batch at a time, order every pair as the user's
// comparison does, whether the texts are plain ASCII (digits, punctuation and both cases mixed,
// numbers with leading zeros) or not, also where a number is longer than plain keys follow and
// where the first text that is not plain comes batches after the start.
TEST(CaselessKeys, KeysMadeForASortCompareEveryPairAsTheUsersComparison) {
    std::mt19937 random(41);
    const QString alphabet = QStringLiteral(" 0123456789 0001aAbByYzZ-_.,:;/#()[]{}'\"!?~@`^|\\$%&*+<=>");
    const auto word = [&](int longest) {
        QString text;
        for (int length = int(random() % (longest + 1)); length > 0; --length)
            text += alphabet.at(qsizetype(random() % alphabet.size()));
        return text;
    };
    QStringList plain;
    for (int i = 0; i < 300; ++i)
        plain << word(i % 3 ? 8 : 3);
    QStringList longNumbers = plain.mid(0, 40);
    longNumbers << QStringLiteral("1") + QString(220, QLatin1Char('0')) << QString(219, QLatin1Char('9'))
                << QStringLiteral("00") + QString(205, QLatin1Char('7')) + QStringLiteral("a");
    QStringList mixed = plain.mid(0, 40);
    mixed << QStringLiteral("Straße") << QStringLiteral("STRASSE") << QStringLiteral("Müller")
          << QStringLiteral("Mz") << QStringLiteral("\t1") << QStringLiteral("ΣΊΣΥΦΟΣ");
    QStringList lateMixed;
    for (int i = 0; i < 4; ++i)
        lateMixed << plain;
    lateMixed << QStringLiteral("Straße") << QStringLiteral("STRASSE");
    const struct Case {
        const char* name;
        const QStringList& texts;
        // Late texts that are not plain change how keys are made only where plain keys are made,
        // and the C locale sorts as English: the largest table by far goes that way once, in
        // English.
        bool inEveryLocale = true;
    } cases[] = {
        {"plain", plain}, {"long numbers", longNumbers}, {"mixed", mixed}, {"late mixed", lateMixed, false}};
    for (const char* locale : {"C", "en_US", "de_DE"}) {
        const QLocale system = QLocale::system();
        QLocale::setDefault(QLocale(QLatin1String(locale)));
        const QCollator collator = FXCaselessKeys::UserCollator();
        for (const Case& c : cases) {
            if (!c.inEveryLocale && qstrcmp(locale, "en_US") != 0)
                continue;
            // The user's comparison of every two distinct texts, made once: the rows repeat texts,
            // and the collator answers a pair of texts the same each time.
            QStringList distinct = c.texts;
            distinct.removeDuplicates();
            const auto size = size_t(distinct.size());
            std::vector<int> expected(size * size);
            for (size_t a = 0; a < size; ++a)
                for (size_t b = 0; b < size; ++b)
                    expected[a * size + b] =
                        Sign(collator.compare(distinct[qsizetype(a)], distinct[qsizetype(b)]));
            std::vector<size_t> textOf;
            for (const QString& text : c.texts)
                textOf.push_back(size_t(distinct.indexOf(text)));
            for (const bool inSteps : {false, true}) {
                SCOPED_TRACE(std::string(locale) + ", " + c.name + (inSteps ? ", in steps" : ""));
                FXCaselessKeys keys(int(c.texts.size()), [&c](int row) { return c.texts[row]; });
                if (inSteps) {
                    // One batch per call: more() answers true once each time.
                    int steps = 0;
                    bool again = true;
                    while (!keys.MakeMore([&again] { return std::exchange(again, false); })) {
                        again = true;
                        ASSERT_LT(++steps, 100);
                    }
                } else {
                    keys.MakeAll();
                }
                int wrong = 0;
                for (int a = 0; a < c.texts.size(); ++a) {
                    const int* order = expected.data() + textOf[size_t(a)] * size;
                    for (int b = 0; b < c.texts.size(); ++b) {
                        if (Sign(keys.Compare(a, b)) != order[textOf[size_t(b)]] && ++wrong <= 5)
                            ADD_FAILURE() << '"' << c.texts[a].toStdString() << "\" | \""
                                          << c.texts[b].toStdString() << '"';
                    }
                }
                EXPECT_EQ(wrong, 0);
            }
        }
        QLocale::setDefault(system);
    }
}
