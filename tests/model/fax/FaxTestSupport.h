#pragma once

#include "model/FXMonitor.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// What the fax tests share: a monitor that records hints, a fresh folder per test and small
// rendered files.
class HintRecorder : public FXMonitor {
public:
    bool ModelChanged(FXObject* source, const QString& hint) override;

    QStringList hints;
    QList<FXObject*> sources;
};

// A new empty folder under the test's temporary home.
QString FreshFolder(const QString& name);
QString WriteText(const QString& path, const QByteArray& content);
QByteArray ReadBytes(const QString& path);
// A file of tests/fixtures/fuzz-cases: an input that once broke a reader.
QByteArray Reproducer(const char* name);
// A bilevel page of the size of a small fax page, with the fax's fine resolution.
QImage FaxPage(int mark);
// A rendered file of pages 1-bit pages at path.
QString WriteRendered(const QString& path, int pages);
