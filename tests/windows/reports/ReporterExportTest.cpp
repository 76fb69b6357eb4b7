#include "ReporterWindowFixture.h"

#include "actions/FileDialogAnswers.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"
#include "ui/chrome/FXToolbarButton.h"

#include "support/FileFaults.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The subjects in the lines of an exported report below its heading line, as one line.
std::string ExportedSubjects(const QString& path) {
    QStringList subjects;
    const QList<QByteArray> lines = Content(path).split('\n');
    for (qsizetype line = 1; line < lines.size(); ++line)
        for (const QByteArray& cell : lines[line].split('\t'))
            if (cell.startsWith("fax "))
                subjects << QString::fromUtf8(cell);
    return subjects.join(QLatin1Char(' ')).toStdString();
}

class ReporterExportTest : public ReporterTest {
protected:
    ReporterExportTest() {
        for (const char* key : {"ExportExport", "CancelButton"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        QDir().mkpath(folder);
        AddIncoming(QStringLiteral("fax a"), QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
        AddIncoming(QStringLiteral("fax b"), QDateTime(QDate(2024, 3, 2), QTime(9, 0)));
    }

    const QString folder = QDir(TemporaryHome::Path()).filePath(QStringLiteral("Reports"));
    FileDialogAnswers dialogs;
};

} // namespace

// The export writes the report of the last rebuild: an option change still waiting is not in it.
TEST_F(ReporterExportTest, ExportsTheLastRebuildUnderTheTitle) {
    FXReporterWindow window(account->IncomingQueue(), session, PageSetup());
    Open(window);
    window.TitleField()->SetText(QStringLiteral("March"));
    Rebuilt(window, 1);
    const QString file = QDir(folder).filePath(QStringLiteral("March.txt"));
    dialogs.files.push_back(file);
    window.ReporterAscending()->click();
    ASSERT_TRUE(window.RefreshTimer()->isActive());
    emit window.ReporterExport()->Action();
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests[0].suggestedName, QStringLiteral("March.txt"));
    EXPECT_EQ(dialogs.requests[0].actionCaption, QStringLiteral("ExportExport"));
    EXPECT_TRUE(dialogs.requests[0].sheet);
    EXPECT_EQ(ExportedSubjects(file), "fax b fax a");

    // Through the menu, after the rebuild.
    Rebuilt(window, 2);
    dialogs.files.push_back(file);
    FXMenuBar* bar = FXMenuBar::Instance();
    bar->UpdateMenus(&window);
    ASSERT_TRUE(bar->Find(QStringLiteral("MenuExport"))->Enabled());
    EXPECT_TRUE(bar->Dispatch(bar->Find(QStringLiteral("MenuExport")), &window));
    EXPECT_EQ(ExportedSubjects(file), "fax a fax b");
}

// A file that cannot be written is reported, and the one there before stays as it was.
TEST_F(ReporterExportTest, AFailedExportLeavesTheOldFileWhole) {
    services.ExpectErrors();
    FXReporterWindow window(account->IncomingQueue(), session, PageSetup());
    Open(window);
    const QString file = QDir(folder).filePath(QStringLiteral("Report.txt"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old report\n");
    }
    dialogs.files.push_back(file);
    {
        // A disk that fills up a few bytes into the new report.
        const FileSizeLimit full(8);
        emit window.ReporterExport()->Action();
    }
    EXPECT_EQ(Content(file), QByteArray("the old report\n"));
    ASSERT_EQ(services.ReportedErrors().size(), 1);
    // The action is free again: the next export goes through.
    dialogs.files.push_back(file);
    emit window.ReporterExport()->Action();
    EXPECT_EQ(ExportedSubjects(file), "fax b fax a");
}
