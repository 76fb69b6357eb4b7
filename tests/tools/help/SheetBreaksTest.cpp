// Where the manual's sheets break, on sections small enough to show each rule: each section is
// laid out on sheets that the layout alone would end after a given line.

#include "SheetBreaks.h"

#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <optional>

namespace {

QString Text(const manual::LaidLine& line) {
    const QTextLine laid = line.block.layout()->lineAt(line.index);
    return line.block.text().mid(laid.textStart(), laid.textLength()).trimmed();
}

// The sheets as text: each sheet's lines joined by "|", the sheets by " / ".
std::string Sheets(const QTextDocument& section) {
    QString sheets;
    int sheet = 0;
    for (const manual::LaidLine& line : manual::LaidLines(section)) {
        if (!sheets.isEmpty())
            sheets += line.sheet == sheet ? QStringLiteral("|") : QStringLiteral(" / ");
        sheet = line.sheet;
        sheets += Text(line);
    }
    return sheets.toStdString();
}

// Sheets just high enough for the lines up to the one that reads `last`; none when the section
// has no such line.
std::optional<qreal> HeightEndingAfter(QTextDocument& section, const QString& last) {
    section.setPageSize(QSizeF(600, 1e6));
    for (const manual::LaidLine& line : manual::LaidLines(section)) {
        if (Text(line) == last)
            return line.top + line.block.layout()->lineAt(line.index).height() + section.documentMargin() + 1;
    }
    return std::nullopt;
}

} // namespace

TEST(SheetBreaks, SheetsBreakWhereAReaderExpects) {
    const QString filler = QStringLiteral("<p>one</p><p>two</p><p>three</p><p>four</p>");
    const struct {
        const char* rule;
        const char* html;
        const char* last; // the line that ends the first sheet as the layout alone breaks it
        const char* sheets;
    } cases[] = {
        {"a heading keeps two lines of what follows it",
         "<h2>Heading</h2><p>first</p><p>second</p><p>third</p>", "first",
         "one|two|three|four / Heading|first|second|third"},
        {"a heading keeps a term and its text",
         "<h2>Messages</h2><dl><dt>No Preview Available</dt><dd>No picture.</dd>"
         "<dt>Too many</dt><dd>Select fewer.</dd></dl>",
         "No Preview Available",
         "one|two|three|four / Messages|No Preview Available|No picture.|Too many|Select fewer."},
        {"a term keeps the first line of its text",
         "<dl><dt>New Fax</dt><dd>Opens a composer.</dd><dt>Edit</dt><dd>Opens the inspector.</dd>"
         "<dt>Delete</dt><dd>Deletes it.</dd></dl>",
         "Edit",
         "one|two|three|four|New Fax|Opens a composer. / Edit|Opens the inspector.|Delete|Deletes it."},
        {"a lead-in keeps the first item of its list",
         "<p>Do this:</p><ul><li>first</li><li>second</li><li>third</li></ul>",
         "Do this:", "one|two|three|four / Do this:|first|second|third"},
        {"a heading keeps a lead-in and its list",
         "<h2>Commands</h2><p>The toolbar offers:</p><dl><dt>Save</dt><dd>Saves it.</dd>"
         "<dt>Print</dt><dd>Prints it.</dd></dl>",
         "The toolbar offers:",
         "one|two|three|four / Commands|The toolbar offers:|Save|Saves it.|Print|Prints it."},
        {"the last item of a list does not stand alone with the link back",
         "<ul><li>first</li><li>second</li><li>third</li></ul><p>Contents</p>", "second",
         "one|two|three|four|first / second|third|Contents"},
        {"a list that fits on its sheet goes over whole with the link back, not split",
         "<h2>See also</h2><ul><li>first</li><li>second</li>"
         "<li>third</li><li>fourth</li></ul><p>Contents</p>",
         "fourth", "one|two|three|four / See also|first|second|third|fourth|Contents"},
        {"a sheet that ends well stays", "<h2>Heading</h2><p>first</p><p>second</p><p>third</p><p>fourth</p>",
         "second", "one|two|three|four|Heading|first|second / third|fourth"},
    };
    for (const auto& row : cases) {
        QTextDocument section;
        section.setHtml(filler + QString::fromUtf8(row.html));
        const std::optional<qreal> height = HeightEndingAfter(section, QString::fromUtf8(row.last));
        ASSERT_TRUE(height) << row.rule;
        section.setPageSize(QSizeF(600, *height));
        // The layout alone ends the first sheet there.
        ASSERT_NE(Sheets(section).find(row.last + std::string(" / ")), std::string::npos)
            << row.rule << ": " << Sheets(section);
        manual::BreakSheets(section);
        EXPECT_EQ(Sheets(section), row.sheets) << row.rule;
    }
}
