// Makes the user manual from the help pages, so that the two never disagree: the contents page
// first, then every page that its list of contents (from the anchor "contents" on) links to, in
// the order of the list, each page a section that starts on a new sheet under its title. Each entry
// of the list ends in the number of the sheet where its section starts, and the foot of every sheet
// names its section and its number. Links between pages stay as coloured text: the PDF writer links
// only to addresses outside the document.
//
//   norvane-manual <help folder> <contents page> <manual>

#include "SheetBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kMarginMm = 18;
constexpr int kFooterPoints = 9;

int Fail(const QString& text) {
    std::fprintf(stderr, "norvane-manual: %s\n", qPrintable(text));
    return 1;
}

template <typename Visit> void EachFragment(const QTextDocument& document, Visit visit) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            visit(fragment.fragment());
    }
}

bool IsLink(const QTextFragment& fragment) {
    return fragment.charFormat().isAnchor() && !fragment.charFormat().anchorHref().isEmpty();
}

bool LeadsOutside(const QString& href) {
    return QUrl(href).scheme().startsWith(u"http");
}

struct Link {
    int position;
    int length;
    QString href;
};

// The document's links, in order; a link whose text changes its format midway is still one.
QList<Link> Links(const QTextDocument& document) {
    QList<Link> links;
    EachFragment(document, [&](const QTextFragment& part) {
        if (!IsLink(part))
            return;
        const QString href = part.charFormat().anchorHref();
        if (!links.isEmpty() && links.last().href == href &&
            links.last().position + links.last().length == part.position())
            links.last().length += part.length();
        else
            links.append({part.position(), part.length(), href});
    });
    return links;
}

// Where the text of the anchor lies; -1 when the document has none.
int AnchorPosition(const QTextDocument& document, const QString& name) {
    int position = -1;
    EachFragment(document, [&](const QTextFragment& part) {
        if (position < 0 && part.charFormat().anchorNames().contains(name))
            position = part.position();
    });
    return position;
}

// The PDF writer makes a link of any text that has a link address, even an empty one, so the
// address goes. Collected first: a change of format may split or join the fragments being walked.
void UnlinkPages(QTextDocument& document) {
    QList<QTextFragment> parts;
    EachFragment(document, [&](const QTextFragment& part) {
        if (IsLink(part) && !LeadsOutside(part.charFormat().anchorHref()))
            parts.append(part);
    });
    for (const QTextFragment& part : parts) {
        QTextCharFormat plain = part.charFormat();
        plain.clearProperty(QTextFormat::AnchorHref);
        plain.setAnchor(false);
        plain.setFontUnderline(false);
        QTextCursor cursor(&document);
        cursor.setPosition(part.position());
        cursor.setPosition(part.position() + part.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(plain);
    }
}

// A page as the browser would lay it out: its own folder for pictures, the shared style sheet.
bool Load(QTextDocument& document, const QString& page, const QString& styleSheet) {
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    document.setDefaultStyleSheet(styleSheet);
    document.setBaseUrl(QUrl::fromLocalFile(page));
    document.setHtml(QString::fromUtf8(file.readAll()));
    return !document.isEmpty();
}

// The page a link of the contents page leads to, in the form the list of pages holds; empty for a
// link to no page.
QString LinkedPage(const QString& contents, const QString& href) {
    const QUrl url = QUrl::fromLocalFile(contents).resolved(QUrl(href));
    if (!url.isLocalFile() || !url.path().endsWith(QLatin1String(".html")))
        return QString();
    return QDir::cleanPath(url.toLocalFile());
}

// Each entry of the laid out list (the links from the position on) ends, at the right margin, in
// the number of the sheet where its section starts; sheetOf gives 0 for a link to no section.
void Number(QTextDocument& contents, int list, const std::function<int(const QString&)>& sheetOf) {
    const QList<Link> links = Links(contents);
    for (auto link = links.crbegin(); link != links.crend() && link->position >= list; ++link) {
        const int sheet = sheetOf(link->href);
        if (sheet == 0)
            continue;
        QTextCursor cursor(&contents);
        cursor.setPosition(link->position + link->length);
        QTextBlockFormat format = cursor.blockFormat();
        // Tab stops are measured in pixels of the screen, whatever the device laid out on.
        const QRectF text = contents.documentLayout()->blockBoundingRect(cursor.block());
        const qreal devicePerScreen = contents.documentLayout()->paintDevice()->logicalDpiX() /
                                      QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        format.setTabPositions({QTextOption::Tab(text.width() / devicePerScreen, QTextOption::RightTab)});
        cursor.setBlockFormat(format);
        cursor.insertText(u'\t' + QString::number(sheet), cursor.block().charFormat());
    }
}

class Manual {
public:
    explicit Manual(const QString& file) : mWriter(file) {
        mWriter.setTitle(QStringLiteral("Norvane Client User Manual"));
        mWriter.setCreator(QStringLiteral("Norvane"));
        mWriter.setPageSize(QPageSize(QPageSize::A4));
        mWriter.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                               QPageLayout::Millimeter);
        mWriter.setResolution(300);
    }

    bool Begin() { return mPainter.begin(&mWriter); }
    bool End() { return mPainter.end(); }

    // The sheets the section takes, laid out and broken into sheets as it is printed.
    int Sheets(QTextDocument& section) {
        section.documentLayout()->setPaintDevice(&mWriter);
        section.setPageSize(Sheet());
        manual::BreakSheets(section);
        return section.pageCount();
    }

    // The section starts on a sheet of its own. Each sheet draws its own lines alone: the layout
    // takes a line that does not fit to the next sheet, and a sheet's whole height would draw
    // the line before it too, outside the sheet, where a search still finds it.
    void Add(QTextDocument& section) {
        const QString title = section.metaInformation(QTextDocument::DocumentTitle);
        const QSizeF sheet = Sheet();
        const int sheets = Sheets(section);
        QList<qreal> tops(sheets + 1, -1);
        for (const manual::LaidLine& line : manual::LaidLines(section)) {
            if (line.sheet < sheets && tops[line.sheet] < 0)
                tops[line.sheet] = line.top;
        }
        // A line ends where the next begins: what is drawn starts within the sheet's first line
        // and ends short of the next sheet's.
        constexpr qreal kInside = 0.5;
        for (int page = 0; page < sheets; ++page) {
            if (mSheets++ > 0)
                mWriter.newPage();
            const qreal top = page * sheet.height();
            const qreal from = page == 0 ? top : std::max(top, tops[page]) + kInside;
            const qreal next = tops[page + 1] < 0 ? top + sheet.height() : tops[page + 1] - kInside;
            mPainter.save();
            mPainter.translate(0, -top);
            section.drawContents(&mPainter,
                                 QRectF(0, from, sheet.width(), std::min(next, top + sheet.height()) - from));
            mPainter.restore();
            DrawFooter(title);
        }
    }

private:
    double FooterHeight() const { return kFooterPoints * 3 * mWriter.resolution() / 72.0; }
    QSizeF Sheet() const { return QSizeF(mWriter.width(), mWriter.height() - FooterHeight()); }

    void DrawFooter(const QString& section) {
        QFont font = mPainter.font();
        font.setPointSize(kFooterPoints);
        mPainter.setFont(font);
        mPainter.setPen(Qt::darkGray);
        const QRectF foot(0, mWriter.height() - FooterHeight(), mWriter.width(), FooterHeight());
        mPainter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom,
                          section + QStringLiteral(" · ") + QString::number(mSheets));
    }

    QPdfWriter mWriter;
    QPainter mPainter;
    int mSheets = 0;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 4)
        return Fail(QStringLiteral("usage: norvane-manual <help folder> <contents page> <manual>"));
    const QDir help(QString::fromLocal8Bit(argv[1]));
    const QString contents = help.filePath(QString::fromLocal8Bit(argv[2]));
    const QString output = QString::fromLocal8Bit(argv[3]);

    QFile style(help.filePath(QStringLiteral("help.css")));
    if (!style.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read ") + style.fileName());
    const QString styleSheet = QString::fromUtf8(style.readAll());

    QTextDocument first;
    if (!Load(first, contents, styleSheet))
        return Fail(QStringLiteral("cannot read ") + contents);
    const int list = AnchorPosition(first, QStringLiteral("contents"));
    if (list < 0)
        return Fail(contents + QStringLiteral(" has no anchor \"contents\""));
    QStringList pages{QDir::cleanPath(QFileInfo(contents).absoluteFilePath())};
    for (const Link& link : Links(first)) {
        const QString page = LinkedPage(contents, link.href);
        if (link.position < list || page.isEmpty())
            continue;
        if (!QFileInfo::exists(page))
            return Fail(QStringLiteral("the contents link to a missing page: ") + link.href);
        if (!pages.contains(page))
            pages.append(page);
    }

    // Written beside the manual and moved over it at the end, so that a failed run leaves no
    // half manual that a later build would take as made.
    const QString partial = output + QStringLiteral(".part");
    {
        Manual manual(partial);
        std::vector<std::unique_ptr<QTextDocument>> sections;
        for (const QString& page : pages) {
            sections.push_back(std::make_unique<QTextDocument>());
            if (!Load(*sections.back(), page, styleSheet))
                return Fail(QStringLiteral("cannot read ") + page);
        }
        QList<int> sheets;
        for (const auto& section : sections)
            sheets.append(manual.Sheets(*section));
        // The numbers may lengthen the contents page and so move every section after it: they are
        // set again until the page keeps its length.
        for (int assumed = 0; assumed != sheets.front();) {
            assumed = sheets.front();
            if (!Load(*sections.front(), pages.front(), styleSheet))
                return Fail(QStringLiteral("cannot read ") + contents);
            manual.Sheets(*sections.front());
            QList<int> starts{1};
            for (const int length : sheets)
                starts.append(starts.last() + length);
            Number(*sections.front(), list, [&](const QString& href) {
                const qsizetype section = pages.indexOf(LinkedPage(contents, href));
                return section > 0 ? starts[section] : 0;
            });
            sheets.front() = manual.Sheets(*sections.front());
        }
        if (!manual.Begin())
            return Fail(QStringLiteral("cannot write ") + partial);
        for (const auto& section : sections) {
            UnlinkPages(*section);
            manual.Add(*section);
        }
        if (!manual.End())
            return Fail(QStringLiteral("cannot finish ") + partial);
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output))
        return Fail(QStringLiteral("cannot write ") + output);
    return 0;
}
