// Makes the user manual from the help pages, so that the two never disagree: the contents page
// first, then every page that its list of contents (from the anchor "contents" on) links to, in
// the order of the list, each page a section that starts on a new sheet under its title. The foot of every
// sheet names its section and its number. Links between pages lead nowhere in print: they stay as coloured
// text.
//
//   norvane-manual <help folder> <contents page> <manual>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace {

constexpr double kMarginMm = 18;
constexpr int kFooterPoints = 9;

int Fail(const QString& text) {
    std::fprintf(stderr, "norvane-manual: %s\n", qPrintable(text));
    return 1;
}

struct Link {
    int position;
    int length;
    QString href;
};

// The document's links, in order.
QList<Link> Links(const QTextDocument& document) {
    QList<Link> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            if (part.charFormat().isAnchor() && !part.charFormat().anchorHref().isEmpty())
                links.append({part.position(), part.length(), part.charFormat().anchorHref()});
        }
    }
    return links;
}

// Where the text of the anchor lies; -1 when the document has none.
int AnchorPosition(const QTextDocument& document, const QString& name) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorNames().contains(name))
                return fragment.fragment().position();
        }
    }
    return -1;
}

// Collected first: a change of format may split or join the fragments being walked.
void UnlinkPages(QTextDocument& document) {
    QTextCharFormat plain;
    plain.setAnchor(false);
    plain.setAnchorHref(QString());
    plain.setFontUnderline(false);
    for (const Link& link : Links(document)) {
        if (QUrl(link.href).scheme().startsWith(u"http"))
            continue;
        QTextCursor cursor(&document);
        cursor.setPosition(link.position);
        cursor.setPosition(link.position + link.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(plain);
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

    // The section starts on a sheet of its own.
    void Add(QTextDocument& section) {
        const QString title = section.metaInformation(QTextDocument::DocumentTitle);
        section.documentLayout()->setPaintDevice(&mWriter);
        const QSizeF sheet(mWriter.width(), mWriter.height() - FooterHeight());
        section.setPageSize(sheet);
        for (int page = 0; page < section.pageCount(); ++page) {
            if (mSheets++ > 0)
                mWriter.newPage();
            mPainter.save();
            mPainter.translate(0, -page * sheet.height());
            section.drawContents(&mPainter, QRectF(QPointF(0, page * sheet.height()), sheet));
            mPainter.restore();
            DrawFooter(title);
        }
    }

private:
    double FooterHeight() const { return kFooterPoints * 3 * mWriter.resolution() / 72.0; }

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
    QStringList pages{QFileInfo(contents).canonicalFilePath()};
    for (const Link& link : Links(first)) {
        if (link.position < list)
            continue;
        const QUrl url = QUrl::fromLocalFile(contents).resolved(QUrl(link.href));
        if (!url.isLocalFile() || !url.path().endsWith(QLatin1String(".html")))
            continue;
        const QString page = QFileInfo(url.toLocalFile()).canonicalFilePath();
        if (page.isEmpty())
            return Fail(QStringLiteral("the contents link to a missing page: ") + link.href);
        if (!pages.contains(page))
            pages.append(page);
    }

    // Written beside the manual and moved over it at the end, so that a failed run leaves no
    // half manual that a later build would take as made.
    const QString partial = output + QStringLiteral(".part");
    {
        Manual manual(partial);
        if (!manual.Begin())
            return Fail(QStringLiteral("cannot write ") + partial);
        for (const QString& page : pages) {
            QTextDocument section;
            if (!Load(section, page, styleSheet))
                return Fail(QStringLiteral("cannot read ") + page);
            UnlinkPages(section);
            manual.Add(section);
        }
        if (!manual.End())
            return Fail(QStringLiteral("cannot finish ") + partial);
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output))
        return Fail(QStringLiteral("cannot write ") + output);
    return 0;
}
