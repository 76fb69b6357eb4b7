#include "AppFixture.h"

#include "app/FXDocumentRouter.h"
#include "support/EventWait.h"
#include "support/TemporaryHome.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXMenuBar.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <gtest/gtest.h>

namespace {

QString Home(const QString& name) {
    return QDir(TemporaryHome::Path()).filePath(name);
}

void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

struct KindCase {
    const char* name;
    bool folder;
    FXDocumentKind kind;
    // The line the router logs for the kind; empty for none.
    const char* logged;
};

const KindCase kKindCases[] = {
    {"Clients.NVB", false, FXDocumentKind::AddressBook, "OpenDocument, file is AddressBook"},
    {"book.nvb", false, FXDocumentKind::AddressBook, "OpenDocument, file is AddressBook"},
    {"Page1.NVT", false, FXDocumentKind::PrintJob, ""},
    {"Page1.nvx", false, FXDocumentKind::FaxImage, "OpenDocument, file is NVX"},
    {"Monday.nvc", false, FXDocumentKind::Stationery, "OpenDocument, file is NVC"},
    {"Monday.txt", false, FXDocumentKind::Other, "OpenDocument, file is Other"},
    {"Monday", false, FXDocumentKind::Other, "OpenDocument, file is Other"},
    {"Page1.nvx.pdf", false, FXDocumentKind::Other, "OpenDocument, file is Other"},
    {"Faxes.nvx", true, FXDocumentKind::Other, "OpenDocument, file is Other"},
    {"Books.nvb", true, FXDocumentKind::Other, "OpenDocument, file is Other"},
};

using Documents = AppFixture;

} // namespace

TEST_F(Documents, EachFileIsOpenedByItsKindAndLogged) {
    FXDocumentRouter router;
    QList<std::pair<FXDocumentKind, QString>> opened;
    router.Register(FXDocumentKind::FaxImage,
                    [&](const QString& file) { opened << std::pair(FXDocumentKind::FaxImage, file); });
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.name);
        const QString path = Home(QLatin1String(c.name));
        if (c.folder)
            ASSERT_TRUE(QDir().mkpath(path));
        else
            Touch(path);
        EXPECT_EQ(FXDocumentRouter::KindOf(path), c.kind);

        opened.clear();
        // Each case reads the log from its start.
        QFile::remove(QDir(mApp->ClientSession().UserDataFolder()).filePath(QStringLiteral("Log.txt")));
        router.Open(path);
        QStringList expected{QStringLiteral("OpenDocument, filepath=") + path};
        if (*c.logged)
            expected << QLatin1String(c.logged);
        // Only the fax image has a receiver here.
        if (c.kind != FXDocumentKind::FaxImage)
            expected << QStringLiteral("OpenDocument, nothing opens this kind of file");
        EXPECT_EQ(LogMessages(mApp->ClientSession().UserDataFolder()), expected);
        EXPECT_EQ(opened.size(), c.kind == FXDocumentKind::FaxImage ? 1 : 0);
    }
}

TEST_F(Documents, AMissingFileIsLoggedAndNothingAtAllHappensWhileTheClientQuits) {
    FXDocumentRouter router;
    int opened = 0;
    router.Register(FXDocumentKind::Other, [&](const QString&) { ++opened; });
    router.Open(Home(QStringLiteral("missing.pdf")));
    EXPECT_EQ(LogMessages(mApp->ClientSession().UserDataFolder()),
              (QStringList{QStringLiteral("OpenDocument, filepath=") + Home(QStringLiteral("missing.pdf")),
                           QStringLiteral("**OpenDocument, file does not exist")}));

    Touch(Home(QStringLiteral("Notes.txt")));
    mApp->SetQuitting(true);
    router.Open(Home(QStringLiteral("Notes.txt")));
    mApp->SetQuitting(false);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(LogMessages(mApp->ClientSession().UserDataFolder()).size(), 2);
}

TEST_F(Documents, TheOpenCommandOffersTheFileTypesAndOpensTheChosenFile) {
    Open();
    QStringList opened;
    mApp->Requests().Documents().Register(FXDocumentKind::FaxImage,
                                          [&](const QString& file) { opened << file; });
    Touch(Home(QStringLiteral("Page1.nvx")));
    FXMenuBar* menus = FXMenuBar::Instance();
    ASSERT_TRUE(menus->Dispatch(menus->Find(QStringLiteral("MenuOpen")), nullptr));
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* shown = qobject_cast<QFileDialog*>(widget); shown && shown->isVisible())
                    dialog = shown;
            }
            return dialog != nullptr;
        },
        20000));
    const QStringList filters = dialog->nameFilters();
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_EQ(filters.first(), QStringLiteral("All files (*)"));
    EXPECT_EQ(dialog->selectedNameFilter(), filters.first());
    for (const char* filter :
         {"Fax attachment (*.nvt *.nvx)", "Address book (*.nvb)", "Address book v4 (*)",
          "Tab-delimited file (*.txt)", "CSV file (*.csv)", "Outgoing fax stationery (*.nvc)"})
        EXPECT_TRUE(filters.contains(QLatin1String(filter))) << filter;

    dialog->setDirectory(TemporaryHome::Path());
    dialog->selectFile(QStringLiteral("Page1.nvx"));
    static_cast<QDialog*>(dialog)->accept();
    EXPECT_EQ(opened, QStringList{Home(QStringLiteral("Page1.nvx"))});
    mApp->Event_Close();
}
