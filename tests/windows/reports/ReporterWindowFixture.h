#pragma once

#include "model/FXAccount.h"
#include "model/FXPreferences.h"
#include "model/fax/FXFaxID.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"
#include "platform/UiThread.h"
#include "windows/reports/FXReporterWindow.h"
#include "windows/viewer/FXViewerPrinter.h"

#include "support/EventWait.h"
#include "support/TemporaryHome.h"
#include "support/TestApplication.h"
#include "support/TestServices.h"
#include "support/TestSession.h"

#include <QCheckBox>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// The program around a report window: fresh preferences, the application's monitors, a
// session whose clock the test sets, a page setup of its own and texts that name their keys
// (the page counts and the footer with their numbers). The account's queues start empty.
class ReporterTest : public ::testing::Test {
protected:
    ReporterTest() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        for (const char* key : {"FXReporterWindow", "ReporterIncomingFaxesTitle",
                                "ReporterOutgoingFaxesTitle", "ReporterAllFaxes", "ReporterFaxesOfToday",
                                "ReporterFaxesOfThisWeek", "ReporterFaxesOfCustomDates", "BrowserDateColumn",
                                "BrowserSenderColumn", "BrowserRecipientColumn", "BrowserSubjectColumn",
                                "BrowserSizeColumn", "BrowserStatusColumn", "HelpReporterIncomingQueuePath",
                                "HelpReporterOutgoingQueuePath", "NoRecipient", "NoSubject", "Kilobytes"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        services.SetText(QStringLiteral("ReporterPageCountSingular"), QStringLiteral("~1 page"));
        services.SetText(QStringLiteral("ReporterPageCountPlural"), QStringLiteral("~1 pages"));
        services.SetText(QStringLiteral("ReporterPageNumber"), QStringLiteral("Page ~1 of ~2"));
        session.SetClock([this] { return now; });
    }

    // The page setup the report windows are opened with: the test's own.
    FXViewerPrinter::PageSetupSource PageSetup() {
        return [this] {
            return pageSetup;
        };
    }

    // Shows the window and waits for the first rebuild, which the opening asks for.
    static void Open(FXReporterWindow& window) {
        window.show();
        ASSERT_TRUE(WaitFor([&] { return window.Rebuilds() >= 1; }, 10000));
    }
    // Waits for a rebuild after the count before.
    static void Rebuilt(FXReporterWindow& window, int before) {
        ASSERT_TRUE(WaitFor([&] { return window.Rebuilds() > before; }, 10000));
    }

    std::shared_ptr<FXIncomingFax> AddIncoming(const QString& subject, const QDateTime& when) {
        auto fax = std::make_shared<FXIncomingFax>();
        fax->SetID(FXFaxID(++lastID));
        fax->SetSubject(subject);
        fax->SetDateTime(when);
        fax->SetStatus(QStringLiteral("Received"));
        account->IncomingQueue()->Append(fax);
        return fax;
    }
    std::shared_ptr<FXOutgoingFax> AddOutgoing(const QString& subject, const QString& status,
                                               const QDateTime& when, int state = 0) {
        auto fax = std::make_shared<FXOutgoingFax>();
        fax->SetID(FXFaxID(++lastID));
        fax->SetSubject(subject);
        fax->SetStatus(status);
        fax->SetDateTime(when);
        fax->SetState(state);
        account->OutgoingQueue()->Append(fax);
        return fax;
    }
    // The subjects of the window's report, in its order, as one line.
    static std::string Subjects(const FXReporterWindow& window) {
        QStringList subjects;
        for (const std::shared_ptr<FXObject>& item : window.Items())
            subjects << std::static_pointer_cast<FXFax>(item)->Subject();
        return subjects.join(QLatin1Char(' ')).toStdString();
    }

    TestServices services;
    FXPreferences preferences;
    TestApplication application;
    TestSession session;
    QDateTime now = QDateTime(QDate(2024, 3, 6), QTime(10, 30));
    QPageLayout pageSetup{QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                          QPageLayout::Point};
    std::shared_ptr<FXAccount> account = FXAccount::New();
    // A queue lists a fax ID once.
    int lastID = 0;
};
