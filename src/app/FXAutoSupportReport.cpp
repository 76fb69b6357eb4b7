/*
 * Runs one support report through three stages: Start collects the files on a worker, Ask puts the
 * question on the UI thread, and Send mails the report on a second worker. Failed collecting, a
 * refusal and a finished sending all lead to End, which logs the outcome, discards the files and
 * lets the next report start. The workers touch no members: they hold their own share of the
 * FXEmail and leave their result in a shared string that the closing callback reads.
 */
#include "FXAutoSupportReport.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXWorker.h"
#include "model/FXAccount.h"
#include "model/FXProtocolSettings.h"
#include "model/FXServer.h"
#include "model/FXUser.h"
#include "platform/BoundedFile.h"
#include "platform/PlatformExceptions.h"
#include "rpc/support/FXEmail.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {
// The largest profile the question shows: it is read on the UI thread.
constexpr qint64 kMostProfileBytes = 64 * 1024 * 1024;

// What went wrong in the report's own work, for the log only.
QString Failure(const std::exception_ptr& error) {
    return ExceptionExtensions::ForLog(error);
}
} // namespace

FXAutoSupportReport::FXAutoSupportReport(const QString& logFolder, const QString& version, QObject* parent)
    : QObject(parent), mLogFolder(logFolder), mVersion(version) {}

FXAutoSupportReport::~FXAutoSupportReport() {
    // The worker must have ended before the files go, as it works on the same FXEmail. The
    // question has no parent to delete it; if it is already gone, the QPointer is null and the
    // delete does nothing. After End there is no mEmail, so the files are not discarded twice.
    FXWorker::EndWork(this);
    delete mQuestion;
    if (mEmail)
        mEmail->TrashFiles();
}

void FXAutoSupportReport::StartFor(const QList<std::shared_ptr<FXAccount>>& accounts,
                                   const std::shared_ptr<FXAccount>& selected, const QString& message,
                                   const QString& details, const QString& trace) {
    const auto online =
        std::find_if(accounts.begin(), accounts.end(),
                     [](const std::shared_ptr<FXAccount>& account) { return account->Online(); });
    // With A offline, B and C online and A selected, the report comes from B, the first online one
    // in list order. With none online it comes from A, and with no selection from the first in the
    // list. Without any account it stays null, which the texts below allow for.
    std::shared_ptr<FXAccount> account = online != accounts.end() ? *online : selected;
    if (!account && !accounts.isEmpty())
        account = accounts.first();
    const QString name = account ? account->User()->DisplayName() : QString();
    const QStringList lines{
        QStringLiteral("An unhandled error occurred."),
        message,
        details,
        QString(),
        QStringLiteral("Stack Trace: ") + trace,
        QString(),
        QStringLiteral("More details should be available in the attached logs."),
        QString(),
        QStringLiteral("User's email address: ") +
            (account ? account->User()->EmailAddress() : QStringLiteral("No Account Email Assress")),
        QStringLiteral("Server Name: ") + (account ? account->Server()->Name() : QString()),
        QStringLiteral("Server Version: ") + (account ? account->Server()->Version().Str() : QString()),
    };
    // An account with an empty display name gets the same substitute as no account. The address
    // passed as the sender's is the support mailbox; the user's own address stands only in the
    // text.
    Start(name.isEmpty() ? QStringLiteral("No Account DisplayName set") : name,
          FXProtocolSettings::SupportMailboxAddress(), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void FXAutoSupportReport::Start(const QString& senderName, const QString& senderAddress,
                                const QString& text) {
    // The refusal comes before any member changes, so the report under way keeps its sender, files
    // and text.
    if (mRunning) {
        AppServices::Log(QStringLiteral("An automatic support report is already under way"));
        return;
    }
    mRunning = true;
    mSenderName = senderName;
    mSenderAddress = senderAddress;
    mEmail = std::make_shared<FXEmail>(mLogFolder, mVersion);
    // Empty means that the files were located. The string is shared because the worker's function
    // and the closing callback both need it after Start has returned.
    auto failure = std::make_shared<QString>();
    FXWorker::Start(
        this,
        [email = mEmail, failure] {
            // Everything is caught here because the closing callback ignores the exception it is
            // handed: an error that got past this point would be lost and the question asked as if
            // the files were there.
            try {
                email->LocateFiles();
            } catch (...) {
                *failure = Failure(std::current_exception());
            }
        },
        [this, failure, text](const std::exception_ptr&) {
            if (!failure->isEmpty())
                End(QStringLiteral("Automatic support report not made: ") + *failure);
            else
                Ask(text);
        });
}

void FXAutoSupportReport::Ask(const QString& text) {
    QString profile;
    if (const QString file = mEmail->ProfileFile(); !file.isEmpty()) {
        // A profile that cannot be shown does not stop the report. One that is too large is
        // replaced by a sentence that says so; after another read error the question shows the
        // report's text alone.
        try {
            profile = QString::fromUtf8(platform::BoundedFile::ReadAll(file, kMostProfileBytes));
        } catch (const FileTooLargeException&) {
            // The shift turns bytes into mebibytes for the reader: 67108864 >> 20 is 64.
            profile = AppServices::LocalizedString(
                QStringLiteral("AutoReportProfileTooLarge"),
                {QFileInfo(file).fileName(), QString::number(kMostProfileBytes >> 20)});
        } catch (const IOException&) {
            AppServices::Log(QStringLiteral("The profile of the automatic support report is not shown"),
                             Failure(std::current_exception()));
        }
    }
    auto* question = new QMessageBox(QMessageBox::Question,
                                     AppServices::LocalizedString(QStringLiteral("AutoReportTitle")),
                                     AppServices::LocalizedString(QStringLiteral("AutoReportQuestion")));
    // The box deletes itself once closed, and show() below returns at once, so the answer arrives
    // only through the finished signal.
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->setWindowModality(Qt::ApplicationModal);
    question->setInformativeText(AppServices::LocalizedString(QStringLiteral("AutoReportQuestionMessage")));
    // The user sees the same text that Send later mails, followed by the profile.
    question->setDetailedText(text + QStringLiteral("\n\n") + profile);
    QPushButton* send = question->addButton(AppServices::LocalizedString(QStringLiteral("AutoReportSend")),
                                            QMessageBox::AcceptRole);
    QPushButton* dontSend = question->addButton(
        AppServices::LocalizedString(QStringLiteral("AutoReportDontSend")), QMessageBox::RejectRole);
    // Both the Return key and Escape choose not to send, so a key pressed by habit gives no
    // consent.
    question->setDefaultButton(dontSend);
    question->setEscapeButton(dontSend);
    // However the question goes without Send, nothing is sent.
    connect(question, &QMessageBox::finished, this, [this, question, send, text] {
        // The box still exists while it reports that it has finished, so its clicked button can be
        // read; clearing the pointer first makes Question() answer none from here on.
        mQuestion = nullptr;
        if (question->clickedButton() == send)
            Send(text);
        else
            End(QStringLiteral("The user chose not to send the automatic support report"));
    });
    mQuestion = question;
    question->show();
}

void FXAutoSupportReport::Send(const QString& text) {
    auto outcome = std::make_shared<QString>();
    // The sender and the text are copied into the work, so it reads nothing from this object while
    // it runs on the other thread.
    FXWorker::Start(
        this,
        [email = mEmail, outcome, name = mSenderName, address = mSenderAddress, text] {
            try {
                // Without mail settings the outcome is already decided, and the work ends before
                // any mail is tried.
                if (!email->RetrieveSMTPInfo()) {
                    *outcome = QStringLiteral("Automatic support report not sent: no mail settings");
                    return;
                }
                // A result with code 550 and error "refused" is logged as "not sent: error 550:
                // refused". The error text is filled in last, so a percent sign in it is not taken
                // for a placeholder.
                const auto result = email->SendSupportEmail(name, kSubject, address, text);
                *outcome = result.Ok() ? QStringLiteral("Automatic support report sent")
                                       : QStringLiteral("Automatic support report not sent: error %1: %2")
                                             .arg(result.code)
                                             .arg(result.error);
            } catch (...) {
                *outcome =
                    QStringLiteral("Automatic support report not sent: ") + Failure(std::current_exception());
            }
        },
        [this, outcome](const std::exception_ptr&) { End(*outcome); });
}

void FXAutoSupportReport::End(const QString& outcome) {
    AppServices::Log(outcome);
    // The files are discarded while mEmail still knows them. Clearing mRunning comes last: until
    // then Start turns a new report away.
    if (mEmail)
        mEmail->TrashFiles();
    mEmail.reset();
    mRunning = false;
}
