#pragma once

#include "support/TestDocuments.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

#include <sys/types.h>
#include <unistd.h>

// The documents whose pages cost the renderer's drawing processes, and how the tests see those
// processes.

// Pages an inch long across a letter page's width, that take next to no time to draw; the
// first, when firstFills is given, a letter page that fills itself with black that many times,
// a few hundredths of a second each.
inline QString MakeStripsPdf(int pages, int firstFills = 0) {
    const auto contents = [](const QByteArray& drawing) {
        return "<< /Length " + QByteArray::number(drawing.size()) + " >>\nstream\n" + drawing + "\nendstream";
    };
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                 {},
                                 contents("0 0 m 612 72 l 10 w S"),
                                 contents(QByteArray("0 0 612 792 re f\n").repeated(firstFills))};
    QByteArray kids;
    for (int page = 0; page < pages; ++page) {
        objects.append(page == 0 && firstFills > 0
                           ? "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>"
                           : "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 72] /Contents 3 0 R >>");
        kids += QByteArray::number(objects.size()) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    return WriteBytes(QStringLiteral("strips.pdf"), PdfOf(objects));
}

// Letter pages that each fill themselves with black that many times: a few kilobytes of
// compressed drawing that take minutes to draw a million times, a third of a second 25 times.
inline QString MakeCostlyPdf(int fills, int pages = 1) {
    const QByteArray drawing = qCompress(QByteArray("0 0 612 792 re f\n").repeated(fills)).mid(4);
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        {},
        "<< /Length " + QByteArray::number(drawing.size()) + " /Filter /FlateDecode >>\nstream\n" + drawing +
            "\nendstream",
    };
    QByteArray kids;
    for (int page = 0; page < pages; ++page) {
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 3 0 R >>");
        kids += QByteArray::number(objects.size()) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    return WriteBytes(QStringLiteral("costly.pdf"), PdfOf(objects));
}

inline const QString kNestedForms =
    QStringLiteral(NV_TEST_SOURCE_DIR "/tests/fixtures/fuzz-cases/pdf-nested-forms-five-levels.pdf");

// The processes that parent, this one unless told, started and has not yet reaped, whether
// they run or have ended: the start of each one's /proc stat line (number, name, state).
inline QStringList ChildProcessList(pid_t parent = ::getpid()) {
    QStringList children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (entry.toInt() <= 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        // The parent is the second field after the name, which ends at the last parenthesis.
        const QByteArray line = stat.readAll();
        const qsizetype nameEnd = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == parent)
            children.append(QString::fromLocal8Bit(line.left(nameEnd + 3)));
    }
    return children;
}

inline int ChildProcesses() {
    return int(ChildProcessList().size());
}

// The processes that run with document on their command line, wherever they come from (an
// ended one has none), each with its parent.
inline QList<std::pair<pid_t, pid_t>> DrawingProcesses(const QString& document) {
    QList<std::pair<pid_t, pid_t>> drawing;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (entry.toInt() <= 0 || !commandLine.open(QIODevice::ReadOnly) ||
            !commandLine.readAll().split('\0').contains(QFile::encodeName(document)) ||
            !stat.open(QIODevice::ReadOnly))
            continue;
        // The parent is the second field after the name, which ends at the last parenthesis.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            drawing.append({entry.toInt(), pid_t(fields[1].toInt())});
    }
    return drawing;
}

inline int ProcessesDrawing(const QString& document) {
    return int(DrawingProcesses(document).size());
}

// A blank first page, then pages of small forms that draw each other 10^6 times, which no time
// budget lets end: the processes forked for the later pages are the ones that run out of theirs.
inline QString NestedFormsAfterABlankPage() {
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const auto object = [&](const QByteArray& body) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    const auto stream = [](const QByteArray& dictionary, const QByteArray& content) {
        return "<< /Length " + QByteArray::number(content.size()) + " " + dictionary + " >>\nstream\n" +
               content + "\nendstream";
    };
    const QByteArray page = "/Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>");
    object("<< " + page + "6 0 R >>");
    for (int i = 0; i < 2; ++i)
        object("<< " + page + "7 0 R /Resources << /XObject << /F 8 0 R >> >> >>");
    object(stream("", ""));
    object(stream("", "/F Do"));
    const QByteArray form = "/Type /XObject /Subtype /Form /BBox [0 0 612 792]";
    const QByteArray tenTimes = QByteArray("/F Do ").repeated(10).trimmed();
    for (int level = 0; level < 6; ++level)
        object(stream(form + " /Resources << /XObject << /F " + QByteArray::number(offsets.size() + 2) +
                          " 0 R >> >>",
                      tenTimes));
    object(stream(form, "0 0 m 612 792 l 1 w S 10 10 500 700 re f"));
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return WriteBytes(QStringLiteral("nested.pdf"), pdf);
}

// The processes drawing the documents: those with one on their command line and an input of
// their own. The process that forks for a program reads /dev/null, also in the moment between
// its program's end and its own, when it has another parent; a task that shares its parent's
// descriptors (the parent's fork in its first moment, a sanitizer's tracer at the end) draws
// nothing either.
inline int DrawersAtOnce(const QStringList& documents) {
    QList<std::pair<pid_t, pid_t>> drawing;
    for (const QString& document : documents)
        drawing += DrawingProcesses(document);
    QHash<pid_t, QString> inputs;
    for (const auto& process : std::as_const(drawing)) {
        char target[256] = {};
        const QByteArray link = "/proc/" + QByteArray::number(process.first) + "/fd/0";
        if (::readlink(link.constData(), target, sizeof target - 1) > 0)
            inputs.insert(process.first, QString::fromLocal8Bit(target));
    }
    return int(std::count_if(drawing.begin(), drawing.end(), [&](const auto& process) {
        const QString input = inputs.value(process.first);
        return !input.isEmpty() && input != QLatin1String("/dev/null") &&
               input != inputs.value(process.second);
    }));
}
