#include "windows/viewer/FXViewerSaver.h"

#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "ui/base/FXWindow.h"

#include "support/EventWait.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString InHome(const QString& name) {
    return QDir(TemporaryHome::Path()).filePath(name);
}

QString Write(const QString& path, const QByteArray& content) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    return path;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

class ViewerSaving : public ::testing::Test {
protected:
    void SetUp() override {
        services.SetText(QStringLiteral("Untitled"), QStringLiteral("Untitled"));
        services.SetText(QStringLiteral("FileTypeFaxAttachment"), QStringLiteral("Fax attachment"));
        services.SetText(QStringLiteral("FilenameCoverPage"), QStringLiteral("Cover"));
        services.SetText(QStringLiteral("FilenameAttachment"), QStringLiteral("Part ~1"));
        QDir().mkpath(saved);
    }

    // A saver whose dialog answers from the event loop, as the user would; Wait waits for the
    // answers given so far to have run.
    FXViewerSaver Saver() {
        ++asked;
        return FXViewerSaver(nullptr, [this](QWidget*, const QString& filter, const QString& suggestedName,
                                             FXViewerSaver::Chosen answer) {
            shownFilter = filter;
            suggested = suggestedName;
            const QString place = chosen.isNull() ? QDir(saved).filePath(suggestedName) : chosen;
            QTimer::singleShot(0, [this, place, answer] {
                answer(place);
                ++answered;
            });
        });
    }
    void Wait() {
        ASSERT_TRUE(WaitFor([&] { return answered == asked; }, 20000));
    }

    std::shared_ptr<FXOutgoingFax> Fax(const QString& subject, bool cover, int attachments) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetSubject(subject);
        if (cover)
            fax->SetCoverPageFile(Write(InHome(QStringLiteral("cover.tif")), "cover page"));
        for (int i = 0; i < attachments; ++i)
            fax->AppendAttachment(Attachment(QStringLiteral("Scan"), "attachment"));
        return fax;
    }
    std::shared_ptr<FXAttachment> Attachment(const QString& name, const QByteArray& pages) {
        auto attachment = std::make_shared<FXAttachment>();
        attachment->SetName(name);
        attachment->SetRenderedFile(Write(InHome(QStringLiteral("rendered-%1.tif").arg(++rendered)), pages));
        return attachment;
    }

    TestServices services;
    const QString saved = InHome(QStringLiteral("Saved"));
    // The place the dialog answers: the suggested name in "Saved" unless set; empty cancels.
    QString chosen;
    QString shownFilter;
    QString suggested;
    int rendered = 0;
    int asked = 0;
    int answered = 0;
};

struct SaveCase {
    const char* name;
    QString subject;
    bool cover;
    int attachments;
    QString suggested;
    // The files written under "Saved" and what each holds.
    QList<std::pair<QString, QByteArray>> written;
};

void PrintTo(const SaveCase& saveCase, std::ostream* out) {
    *out << saveCase.name;
}

class SavedFax : public ViewerSaving, public ::testing::WithParamInterface<SaveCase> {};

} // namespace

// One page file is saved as a file named with ".nvx", several as a folder of files. The
// subject is server or sender data: it must not steer the dialog out of its folder.
TEST_P(SavedFax, SuggestsTheSubjectAndWritesThePageFiles) {
    const SaveCase& saveCase = GetParam();
    const auto fax = Fax(saveCase.subject, saveCase.cover, saveCase.attachments);
    Saver().Save(fax);
    Wait();

    EXPECT_EQ(shownFilter, QStringLiteral("Fax attachment (*.nvx)"));
    EXPECT_EQ(suggested, saveCase.suggested);
    EXPECT_EQ(QDir(saved).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{saveCase.suggested});
    for (const auto& [file, content] : saveCase.written)
        EXPECT_EQ(Read(QDir(saved).filePath(file)), content) << file.toStdString();
    EXPECT_EQ(services.Alerts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Faxes, SavedFax,
    ::testing::Values(
        SaveCase{"OneAttachment", "Invoice", false, 1, "Invoice.nvx", {{"Invoice.nvx", "attachment"}}},
        SaveCase{"CoverPageAndAttachment",
                 "Invoice",
                 true,
                 1,
                 "Invoice",
                 {{"Invoice/Cover.nvx", "cover page"}, {"Invoice/Part 1.nvx", "attachment"}}},
        SaveCase{"CoverPageOnly", "Invoice", true, 0, "Invoice.nvx", {{"Invoice.nvx", "cover page"}}},
        SaveCase{"EmptySubject", "", false, 1, "Untitled.nvx", {{"Untitled.nvx", "attachment"}}},
        SaveCase{"SubjectClimbsOut", "../x", false, 1, "x.nvx", {{"x.nvx", "attachment"}}},
        SaveCase{"SubjectOfDotsOnly", "...", true, 1, "Untitled", {{"Untitled/Cover.nvx", "cover page"}}},
        SaveCase{"ControlCharactersAndLeadingDots",
                 "\n..hidden\t/report\x7f",
                 false,
                 1,
                 "hiddenreport.nvx",
                 {{"hiddenreport.nvx", "attachment"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// In single-attachment mode the rendered file is copied unchanged, over a file the user chose
// to replace.
TEST_F(ViewerSaving, SavesTheOneAttachmentUnderItsName) {
    const QString target = Write(QDir(saved).filePath(QStringLiteral("Scan.nvx")), "earlier");
    Saver().Save(Attachment(QStringLiteral("Scan"), "scanned pages"));
    Wait();

    EXPECT_EQ(suggested, QStringLiteral("Scan.nvx"));
    EXPECT_EQ(Read(target), QByteArray("scanned pages"));
    EXPECT_EQ(QDir(saved).entryList(QDir::Files), QStringList{QStringLiteral("Scan.nvx")});
}

TEST_F(ViewerSaving, ACancelledDialogWritesAndShowsNothing) {
    chosen = QString(QLatin1String(""));
    Saver().Save(Fax(QStringLiteral("Invoice"), true, 2));
    Saver().Save(Attachment(QStringLiteral("Scan"), "scanned pages"));
    Wait();

    EXPECT_EQ(QDir(saved).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(services.Alerts(), QStringList());
    EXPECT_TRUE(services.ReportedErrors().isEmpty());
}

// A save that wrote nothing where the user asked must not pass for a success: each mode's
// failure reaches the window's error boundary, which shows it.
TEST_F(ViewerSaving, AFolderThatCannotBeWrittenIsShownAsAFailure) {
    services.ExpectErrors();
    // A file where the folder should be stops every copy into it, whoever runs the test.
    const QString blocked = Write(InHome(QStringLiteral("blocked")), "a file");
    chosen = QDir(blocked).filePath(QStringLiteral("Invoice.nvx"));
    FXWindow::Guard([&] { Saver().Save(Fax(QStringLiteral("Invoice"), false, 1)); });
    FXWindow::Guard([&] { Saver().Save(Fax(QStringLiteral("Invoice"), true, 1)); });
    FXWindow::Guard([&] { Saver().Save(Attachment(QStringLiteral("Scan"), "scanned pages")); });
    Wait();

    const QList<TestServices::ReportedError> errors = services.ReportedErrors();
    ASSERT_EQ(errors.size(), 3);
    for (const TestServices::ReportedError& error : errors)
        EXPECT_TRUE(error.message.contains(blocked)) << error.message.toStdString();
    EXPECT_EQ(Read(blocked), QByteArray("a file"));
}
