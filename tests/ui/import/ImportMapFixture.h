#pragma once

#include "support/EventWait.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/import/FXImportMapWindow.h"
#include "ui/listkit/FXListBox.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>

#include <gtest/gtest.h>

#include <map>
#include <optional>

// The shipped texts, and mapping windows on files of the temporary HOME, application-modal as
// the client shows them. Each test ends the windows it opened.
class ImportMapTest : public ::testing::Test {
protected:
    ImportMapTest() { services.SetShippedTexts(); }

    // A file of the home with the bytes.
    static QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("Clients.csv")) {
        const QString path = QDir(TemporaryHome::Path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // The window on the file, shown; outcome takes its end.
    QPointer<FXImportMapWindow> OpenFile(const QString& file) {
        auto* window = new FXImportMapWindow(file);
        window->ShowModalWithin(nullptr, [this](FXSheet::Outcome given) { outcome = given; });
        return window;
    }
    QPointer<FXImportMapWindow> Open(const QByteArray& bytes) { return OpenFile(Write(bytes)); }

    // The source list: each row's text and column number, "text:column".
    static QStringList Sources(const FXImportMapWindow& window) {
        QStringList rows;
        const FXListBox* list = window.ImportFieldList();
        for (int row = 0; row < list->RowCount(); ++row)
            rows << list->Cell(row, 0) + QLatin1Char(':') + QString::number(list->CellTag(row, 0).toInt());
        return rows;
    }
    // The mapped fields: the field row, counted from 0, with "text:column".
    static std::map<int, QString> Mapped(const FXImportMapWindow& window) {
        std::map<int, QString> rows;
        const FXListBox* list = window.MappedFieldList();
        for (int row = 0; row < list->RowCount(); ++row)
            if (const int column = list->CellTag(row, 1).toInt())
                rows[row] = list->Cell(row, 1) + QLatin1Char(':') + QString::number(column);
            else
                EXPECT_TRUE(list->Cell(row, 1).isEmpty()) << row;
        return rows;
    }
    // The seven buttons that follow the selection: Map, Unmap, Up, Down, Guess, Clear, Import.
    static QString Enabled(const FXImportMapWindow& window) {
        QString states;
        for (const QPushButton* button :
             {window.ImportDelimitedMap(), window.ImportDelimitedUnmap(), window.ImportDelimitedUp(),
              window.ImportDelimitedDown(), window.ImportDelimitedGuess(), window.ImportDelimitedClear(),
              window.ImportDelimitedImport()})
            states += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }
    static void Select(FXImportMapWindow& window, int source, int target) {
        window.ImportFieldList()->SetListIndex(source);
        window.MappedFieldList()->SetListIndex(target);
    }

    // The caution shown over the window; none when none came within the deadline.
    static QMessageBox* CautionOver(QWidget* window) {
        QMessageBox* found = nullptr;
        WaitFor([&] {
            for (QMessageBox* box : window->findChildren<QMessageBox*>())
                if (box->isVisible())
                    found = box;
            return found != nullptr;
        });
        return found;
    }

    TestServices services;
    std::optional<FXSheet::Outcome> outcome;
};
