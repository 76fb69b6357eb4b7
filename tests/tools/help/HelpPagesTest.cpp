// The help pages and the manual as the build leaves them beside "bin", read as the client and
// the user read them.

#include "app/FXHelpPages.h"
#include "base/FXLocalization.h"
#include "notify/FXAgentTimer.h"
#include "support/TestServices.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include <poppler-link.h>
#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

const QString kBuild = QStringLiteral(NV_TEST_BINARY_DIR);
const QString kHelp = kBuild + QStringLiteral("/Help");

QString Read(const QString& file) {
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << qPrintable(file);
    return QString::fromUtf8(in.readAll());
}

// Every page of the help folder, with its links resolved.
QStringList Pages() {
    QStringList pages;
    QDirIterator pass(kHelp, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (pass.hasNext())
        pages << QFileInfo(pass.next()).canonicalFilePath();
    pages.sort();
    return pages;
}

QStringList Captures(const QString& text, const QString& pattern) {
    QStringList found;
    for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(text))
        found << match.captured(1);
    return found;
}

// The lines of a sheet as the reader copies them: ligatures are letters again.
QStringList Lines(const Poppler::Page& page) {
    QStringList lines;
    for (const QString& line : page.text(QRectF()).split(u'\n')) {
        if (const QString text = line.trimmed().normalized(QString::NormalizationForm_KC); !text.isEmpty())
            lines << text;
    }
    return lines;
}

QString Title(const QString& page) {
    const QStringList titles = Captures(Read(page), QStringLiteral("<title>([^<]*)</title>"));
    return titles.size() == 1 ? titles.first() : QString();
}

// A page's text as the reader sees it: no tags, its white space one space.
QString Text(const QString& page) {
    return Read(kHelp + u'/' + page).remove(QRegularExpression(QStringLiteral("<[^>]*>"))).simplified();
}

// The texts of a page's elements that the pattern's first group holds, as the reader reads them.
QStringList Texts(const QString& html, const QString& pattern) {
    QStringList texts;
    const QRegularExpression element(pattern, QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch& match : element.globalMatch(html)) {
        texts << match.captured(1)
                     .remove(QRegularExpression(QStringLiteral("<[^>]*>")))
                     .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                     .simplified()
                     .normalized(QString::NormalizationForm_KC);
    }
    return texts;
}

const QString kManual = kBuild + QStringLiteral("/User Manual.pdf");

struct Section {
    QString title;
    int first;                 // the number of its first sheet
    QList<QStringList> sheets; // the lines of each, without its foot
};

// Each sheet's foot names its section and its number; a section is the run of sheets that name
// it, and its first sheet begins with the page's title.
QList<Section> Sections(const Poppler::Document& manual) {
    QList<Section> sections;
    for (int sheet = 0; sheet < manual.numPages(); ++sheet) {
        const std::unique_ptr<Poppler::Page> page = manual.page(sheet);
        if (!page) {
            ADD_FAILURE() << "no sheet " << sheet + 1;
            break;
        }
        const QStringList lines = Lines(*page);
        if (lines.size() < 2) {
            ADD_FAILURE() << "sheet " << sheet + 1 << " is blank";
            continue;
        }
        const QString foot = lines.last();
        const qsizetype dot = foot.lastIndexOf(QStringLiteral(" · "));
        EXPECT_GT(dot, 0) << qPrintable(foot);
        EXPECT_EQ(foot.mid(dot + 3), QString::number(sheet + 1));
        const QString section = foot.left(dot);
        if (sections.isEmpty() || sections.last().title != section) {
            EXPECT_EQ(lines.first().toStdString(), section.toStdString()) << sheet + 1;
            sections.append({section, sheet + 1, {}});
        }
        sections.last().sheets << lines.mid(0, lines.size() - 1);
    }
    return sections;
}

std::unique_ptr<Poppler::Document> Manual() {
    std::unique_ptr<Poppler::Document> manual = Poppler::Document::load(kManual);
    EXPECT_TRUE(manual && !manual->isLocked()) << qPrintable(kManual);
    return manual && !manual->isLocked() ? std::move(manual) : nullptr;
}

} // namespace

TEST(HelpPages, EveryPageKeyOfTheTextTableNamesAPageOfTheBuild) {
    TestServices services;
    services.SetShippedTexts();
    QStringList keys;
    for (const QString& line :
         Read(QStringLiteral(NV_TEST_SOURCE_DIR "/resources/DefaultStrings.txt")).split(u'\n')) {
        const QStringList entry = FXLocalization::ParseLocalizedLine(line);
        if (entry.size() == 2 && entry[0].startsWith(u"Help") && entry[0].endsWith(u"Path") &&
            entry[0] != QLatin1String("HelpFolderPath"))
            keys << entry[0];
    }
    ASSERT_FALSE(keys.isEmpty());

    const FXHelpPages pages(kBuild);
    ASSERT_EQ(pages.HelpFolder(), QFileInfo(kHelp).canonicalFilePath());
    for (const QString& key : keys)
        EXPECT_FALSE(pages.Document(AppServices::LocalizedString(key)).isEmpty()) << qPrintable(key);
}

TEST(HelpPages, EveryLinkBetweenPagesLeadsToAPageOrAnAnchorThatExists) {
    const QString folder = QFileInfo(kHelp).canonicalFilePath();
    const QStringList pages = Pages();
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& page : pages) {
        const QString text = Read(page);
        const QUrl base = QUrl::fromLocalFile(page);
        const QStringList references = Captures(text, QStringLiteral("(?:href|src)=\"([^\"]*)\""));
        for (const QString& reference : references) {
            const QUrl url = base.resolved(QUrl(reference));
            if (!url.isLocalFile())
                continue;
            const QString target = QFileInfo(url.toLocalFile()).canonicalFilePath();
            const QString where = page.mid(folder.size() + 1) + QStringLiteral(": ") + reference;
            EXPECT_TRUE(target.startsWith(folder + u'/')) << qPrintable(where);
            if (target.isEmpty() || !url.hasFragment())
                continue;
            const QStringList anchors = Captures(Read(target), QStringLiteral("id=\"([^\"]*)\""));
            EXPECT_TRUE(anchors.contains(url.fragment())) << qPrintable(where);
        }
    }
}

TEST(HelpPages, TheManualHoldsOneSectionPerPage) {
    QStringList titles;
    for (const QString& page : Pages()) {
        const QString title = Title(page);
        EXPECT_FALSE(title.isEmpty()) << qPrintable(page);
        EXPECT_FALSE(titles.contains(title)) << qPrintable(title);
        titles << title;
    }
    titles.sort();

    const std::unique_ptr<Poppler::Document> manual = Manual();
    ASSERT_TRUE(manual);
    QStringList sections;
    for (const Section& section : Sections(*manual))
        sections << section.title;
    // The sections follow the list of contents, after the contents page itself; a title twice
    // among them is a page whose section broke in two.
    const QString index = kHelp + QStringLiteral("/index.html");
    const QString text = Read(index);
    QStringList order{Title(index)};
    for (const QString& link : Captures(text.mid(text.indexOf(QStringLiteral("id=\"contents\""))),
                                        QStringLiteral("href=\"([^\"#]*)"))) {
        const QString title = Title(QFileInfo(index).dir().filePath(link));
        if (!order.contains(title))
            order << title;
    }
    EXPECT_EQ(sections.join(u'\n').toStdString(), order.join(u'\n').toStdString());
    // And the list holds every page.
    order.sort();
    EXPECT_EQ(order.join(u'\n').toStdString(), titles.join(u'\n').toStdString());
}

// The contents page's entry of a section is its title, then the sheet where it starts.
TEST(HelpPages, TheContentsOfTheManualGiveTheSheetWhereEachSectionStarts) {
    const std::unique_ptr<Poppler::Document> manual = Manual();
    ASSERT_TRUE(manual);
    const QList<Section> sections = Sections(*manual);
    ASSERT_GT(sections.size(), 1);
    QStringList entries;
    for (const QStringList& sheet : sections.first().sheets) {
        for (const QString& line : sheet)
            entries << line.simplified();
    }
    for (const Section& section : sections.mid(1)) {
        const QString entry = section.title + u' ' + QString::number(section.first);
        EXPECT_TRUE(entries.contains(entry)) << qPrintable(entry);
    }
}

// A reader can follow every link of the manual: a link leads to a sheet of it or to an address.
TEST(HelpPages, NoLinkOfTheManualLeadsNowhere) {
    const std::unique_ptr<Poppler::Document> manual = Manual();
    ASSERT_TRUE(manual);
    for (int sheet = 0; sheet < manual->numPages(); ++sheet) {
        const std::unique_ptr<Poppler::Page> page = manual->page(sheet);
        ASSERT_TRUE(page);
        for (const std::unique_ptr<Poppler::Link>& link : page->links()) {
            if (link->linkType() == Poppler::Link::Goto) {
                const int target = static_cast<const Poppler::LinkGoto&>(*link).destination().pageNumber();
                EXPECT_TRUE(target >= 1 && target <= manual->numPages()) << "sheet " << sheet + 1;
            } else if (link->linkType() == Poppler::Link::Browse) {
                EXPECT_FALSE(static_cast<const Poppler::LinkBrowse&>(*link).url().isEmpty())
                    << "sheet " << sheet + 1;
            } else {
                ADD_FAILURE() << "sheet " << sheet + 1 << " has a link of kind " << link->linkType();
            }
        }
    }
}

// A line is on one sheet only: no text lies outside a sheet's printed area, where the sheet
// before it ended (hidden there, but a search and a copy still find it); and no sheet holds a
// lone line, as a section's last line or its link back to the contents.
TEST(HelpPages, EachLineOfTheManualIsOnOneSheetAmongOthers) {
    const std::unique_ptr<Poppler::Document> manual = Manual();
    ASSERT_TRUE(manual);
    // The manual's margins, 18 mm, in points.
    const double margin = 18 / 25.4 * 72;
    for (int sheet = 0; sheet < manual->numPages(); ++sheet) {
        const std::unique_ptr<Poppler::Page> page = manual->page(sheet);
        ASSERT_TRUE(page);
        const QSizeF size = page->pageSizeF();
        QStringList outside;
        for (const std::unique_ptr<Poppler::TextBox>& word : page->textList()) {
            const QRectF box = word->boundingBox();
            if (box.top() < margin - 1 || box.bottom() > size.height() - margin + 1)
                outside << word->text();
        }
        EXPECT_TRUE(outside.isEmpty()) << "sheet " << sheet + 1 << ": " << qPrintable(outside.join(u' '));
        // Besides its foot.
        EXPECT_GE(Lines(*page).size(), 3)
            << "sheet " << sheet + 1 << ": " << qPrintable(Lines(*page).join(u'|'));
    }
}

// What the windows say and do, as the help pages tell it: each message in the window's words
// ("..." for what it names) on the page of its window, the windows without a help button in the
// list of them, and the notifier's patience.
TEST(HelpPages, ThePagesTellWhatTheirWindowsSayAndDo) {
    TestServices services;
    services.SetShippedTexts();
    const struct {
        const char* page;
        const char* key;
    } messages[] = {
        {"browser/account.html", "BrowserAccountLost"},
        {"browser/incoming.html", "ViewerSelectionLimitReached"},
        {"index.html", "SupportEmailSettingsUnavailable"},
    };
    for (const auto& message : messages) {
        const QString text =
            AppServices::LocalizedString(QLatin1String(message.key))
                .replace(QRegularExpression(QStringLiteral("~[0-9]")), QStringLiteral("..."));
        EXPECT_TRUE(Text(QLatin1String(message.page)).contains(text)) << message.page << ": " << message.key;
    }

    const QString index = Text(QStringLiteral("index.html"));
    const qsizetype unhelped = index.indexOf(QStringLiteral("Some small windows have no help button"));
    ASSERT_GE(unhelped, 0);
    EXPECT_TRUE(index.mid(unhelped, index.indexOf(QStringLiteral("find their subject")) - unhelped)
                    .contains(QStringLiteral("Country List")));

    // The picture view shows the faxes side by side, the list alone does not.
    EXPECT_TRUE(
        Text(QStringLiteral("browser/incoming.html"))
            .contains(QStringLiteral("nine faxes side by side, switch the list to its picture view")));

    // The viewer has no annotation command: the pages send the user to Forward for it.
    EXPECT_TRUE(
        Text(QStringLiteral("browser/incoming.html"))
            .contains(QStringLiteral("viewer, where you can zoom, turn, print and save it. To write or "
                                     "draw on it, Forward it: the composer that opens can annotate")));

    const char* const counts[] = {"once", "twice", "three times", "four times", "five times"};
    EXPECT_TRUE(Text(QStringLiteral("inspector/account-notification.html"))
                    .contains(QLatin1String(counts[FXAgentTimer::kAttemptsBeforeError]) +
                              QStringLiteral(" in a row")));
}

// What a reader reads together is on one sheet: a heading with what follows it, a term with its
// text, a lead-in with its list, the last item of a list with another and the link back, a short
// list whole.
TEST(HelpPages, TheManualHoldsOnOneSheetWhatReadsTogether) {
    const struct {
        const char* section;
        QStringList lines;
    } cases[] = {
        {"Accounts",
         {"Edit", "Opens the account in the inspector, where its server, user and options are set."}},
        {"Incoming Faxes",
         {"Messages", "No Preview Available", "The server has no picture of the fax's pages."}},
        {"The Fax Viewer", {"Commands", "The toolbar offers what the fax allows:", "Save"}},
        {"Inspector: Account", {"Inspector: Account Notification", "Accounts", "Contents"}},
        {"Inspector: Account",
         {"See also", "Inspector: Account Options", "Inspector: Account Email",
          "Inspector: Account Notification", "Accounts"}},
    };
    const std::unique_ptr<Poppler::Document> manual = Manual();
    ASSERT_TRUE(manual);
    const QList<Section> sections = Sections(*manual);
    for (const auto& row : cases) {
        const auto section = std::find_if(sections.cbegin(), sections.cend(), [&](const Section& section) {
            return section.title == QLatin1String(row.section);
        });
        ASSERT_NE(section, sections.cend()) << row.section;
        const bool together =
            std::any_of(section->sheets.cbegin(), section->sheets.cend(), [&](const QStringList& sheet) {
                for (qsizetype at = 0; at + row.lines.size() <= sheet.size(); ++at) {
                    if (sheet.mid(at, row.lines.size()) == row.lines)
                        return true;
                }
                return false;
            });
        EXPECT_TRUE(together) << row.section << ": " << qPrintable(row.lines.join(QStringLiteral(" | ")));
    }
}

// No sheet ends with a heading, or a heading and one line, nor with a term or a lead-in whose
// text or list begins on the next sheet; no section's last sheet holds only the last item of a list
// and the link back. The page of each section tells which of its lines are which.
TEST(HelpPages, NoSheetOfTheManualBreaksWhereAReaderDoesNotExpect) {
    QHash<QString, QString> pages;
    for (const QString& page : Pages())
        pages.insert(Title(page), Read(page));
    const std::unique_ptr<Poppler::Document> manual = Manual();
    ASSERT_TRUE(manual);
    for (const Section& section : Sections(*manual)) {
        const QString html = pages.value(section.title);
        ASSERT_FALSE(html.isEmpty()) << qPrintable(section.title);
        const QStringList headings = Texts(html, QStringLiteral("<h[2-6][^>]*>(.*?)</h[2-6]>"));
        const QStringList terms = Texts(html, QStringLiteral("<dt(?:\\s[^>]*)?>(.*?)</dt>"));
        const QStringList leadIns =
            Texts(html, QStringLiteral("<p(?:\\s[^>]*)?>((?:(?!</p>).)*)</p>\\s*<(?:ul|ol|dl)\\b"));
        const QStringList lastItems = Texts(
            html,
            QStringLiteral("<li(?:\\s[^>]*)?>((?:(?!</li>).)*)</li>\\s*</(?:ul|ol)>\\s*<p class=\"back\">"));
        for (qsizetype at = 0; at + 1 < section.sheets.size(); ++at) {
            const QStringList& sheet = section.sheets[at];
            // Whether the sheet's line, counted from its end, is the end of one of the texts.
            const auto ends = [&](const QStringList& texts, qsizetype fromEnd) {
                const QString line = sheet.value(sheet.size() - fromEnd);
                return std::any_of(texts.cbegin(), texts.cend(), [&](const QString& text) {
                    return !line.isEmpty() && (text == line || text.endsWith(u' ' + line));
                });
            };
            const std::string where = "sheet " + std::to_string(section.first + at) + " ends: " +
                                      sheet.mid(sheet.size() - 2).join(QStringLiteral(" | ")).toStdString();
            EXPECT_FALSE(ends(headings, 1) || ends(headings, 2)) << "a heading; " << where;
            EXPECT_FALSE(ends(terms, 1)) << "a term; " << where;
            EXPECT_FALSE(ends(leadIns, 1)) << "a lead-in; " << where;
        }
        const QStringList& last = section.sheets.last();
        EXPECT_FALSE(lastItems.contains(last.mid(0, last.size() - 1).join(u' ')))
            << "sheet " << section.first + section.sheets.size() - 1 << ": " << qPrintable(last.join(u'|'));
    }
}
