#include "FXSupportEmailWindow.h"

#include "FXSpellHighlighter.h"

#include "base/AppServices.h"
#include "model/FXProtocolSettings.h"
#include "rpc/support/FXEmail.h"
#include "ui/base/ProgressWheel.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QToolTip>
#include <QUrl>

#include <mutex>

namespace {

const QString kInitialDescription = QStringLiteral("Enter a description of the issue here.");
const QString kTooltip = QStringLiteral("Send Email\n to our support staff");
constexpr int kTooltipMs = 5000;
// The tip's frame and margins around its text, and where Qt puts a tip from the point it is given.
constexpr int kTooltipFrame = 10;
constexpr QPoint kTipOffset{2, 16};

QPointer<FXSupportEmailWindow>& OpenWindow() {
    static QPointer<FXSupportEmailWindow> window;
    return window;
}

// The notices' texts, each with its text of the code for a table that lacks it.
QString Text(const char* key, const QString& fallback, const QStringList& arguments = {}) {
    const QString text = AppServices::LocalizedString(QLatin1String(key), arguments);
    return text.isEmpty() ? fallback : text;
}

QString OkText() {
    return Text("OKButton", QStringLiteral("OK"));
}

QString Link(const QString& file) {
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded).toHtmlEscaped(),
             QFileInfo(file).fileName().toHtmlEscaped());
}

} // namespace

// Who trashes the support files when the window closes while a worker (collecting or sending)
// still reads them: that worker once it ends, else the window. The owner is decided under the
// lock and trashes outside it, since the Trash may be slow to take the files.
struct FXSupportEmailWindow::Collection {
    std::mutex mutex;
    bool closed = false;
    bool ended = false;

    // At a worker's end: the files go when the window closed meanwhile.
    void WorkerEnded(FXEmail& email) {
        if (Mark(ended, closed))
            email.TrashFiles();
    }
    // At the window's close: the files go when no worker reads them any more.
    void WindowClosed(FXEmail& email) {
        if (Mark(closed, ended))
            email.TrashFiles();
    }

private:
    // Sets the one side's flag; true when the other side's was set already.
    bool Mark(bool& mine, const bool& other) {
        std::lock_guard lock(mutex);
        mine = true;
        return other;
    }
};

FXSupportEmailWindow* FXSupportEmailWindow::Instance(const QString& logFolder, const QString& version,
                                                     std::shared_ptr<const platform::SpellChecker> spelling) {
    if (FXSupportEmailWindow* window = Existing())
        return window;
    OpenWindow() = new FXSupportEmailWindow(logFolder, version, std::move(spelling));
    return OpenWindow();
}

FXSupportEmailWindow* FXSupportEmailWindow::Existing() {
    FXSupportEmailWindow* window = OpenWindow();
    return window && !window->Closed() ? window : nullptr;
}

FXSupportEmailWindow::FXSupportEmailWindow(const QString& logFolder, const QString& version,
                                           std::shared_ptr<const platform::SpellChecker> spelling,
                                           QWidget* parent)
    : FXWindow(parent), mEmail(std::make_shared<FXEmail>(logFolder, version)),
      mCollection(std::make_shared<Collection>()) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    SetName(QStringLiteral("FXSupportEmailWindow"));
    setWindowTitle(QStringLiteral("Email Technical Support"));
    CreateControls();
    if (spelling)
        new FXSpellHighlighter(mComments, std::move(spelling));
    SetContentSize(467, 378);
    setMinimumSize(467, 378);
    setMaximumSize(1000, 1000);
}

FXSupportEmailWindow::~FXSupportEmailWindow() = default;

void FXSupportEmailWindow::CreateControls() {
    const FXLocks leftTop = FXLock::Left | FXLock::Top;
    const FXLocks acrossTop = FXLock::Left | FXLock::Top | FXLock::Right;
    mSubject = AddNew<QLineEdit>(QStringLiteral("SupportEmailSubject"), QRect(132, 92, 315, 22), acrossTop);
    mSubject->setPlaceholderText(QStringLiteral("Subject"));
    mComments = AddNew<QPlainTextEdit>(QStringLiteral("SupportEmailComments"), QRect(132, 122, 315, 160),
                                       FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom,
                                       kInitialDescription);
    mComments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mComments->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mComments->setTabChangesFocus(true);
    AddNew<QLabel>(QStringLiteral("SupportEmailDescriptionLabel"), QRect(20, 122, 100, 20), leftTop,
                   QStringLiteral("Description:"));
    // Neither button answers Return or Escape.
    mSend = AddButton(QStringLiteral("SupportEmailSend"), QRect(367, 338, 80, 20), QStringLiteral("Send"),
                      FXLock::Right | FXLock::Bottom);
    mSend->setEnabled(false);
    mCancel = AddButton(QStringLiteral("CancelButton"), QRect(269, 338, 80, 20), QStringLiteral("Cancel"),
                        FXLock::Right | FXLock::Bottom);
    // Two lines high beside the buttons, so that a longer message shows whole; a short one stands
    // on the buttons' line.
    mStatus = AddNew<QLabel>(QStringLiteral("SupportEmailStatus"), QRect(20, 317, 227, 41),
                             FXLock::Left | FXLock::Right | FXLock::Bottom);
    mStatus->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    mStatus->setWordWrap(true);
    mWheel = AddNew<ProgressWheel>(QStringLiteral("SupportEmailWheel"), QRect(20, 340, 16, 16),
                                   FXLock::Left | FXLock::Bottom);
    mWheel->hide();
    mFromAddress =
        AddNew<QLineEdit>(QStringLiteral("SupportEmailFromAddress"), QRect(132, 59, 315, 22), acrossTop);
    mFromAddress->setPlaceholderText(QStringLiteral("jane.doe@example.com"));
    mName = AddNew<QLineEdit>(QStringLiteral("SupportEmailName"), QRect(132, 25, 315, 22), acrossTop);
    mName->setPlaceholderText(QStringLiteral("Jane Doe"));
    AddNew<QLabel>(QStringLiteral("SupportEmailAttachmentsLabel"), QRect(20, 291, 100, 20),
                   FXLock::Left | FXLock::Bottom, QStringLiteral("Attachments:"));
    mAttachmentsNames =
        AddNew<QLabel>(QStringLiteral("SupportEmailAttachmentsNames"), QRect(132, 291, 315, 20),
                       FXLock::Left | FXLock::Right | FXLock::Bottom);
    mAttachmentsNames->setTextFormat(Qt::RichText);
    mAttachmentsNames->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    AddNew<QLabel>(QStringLiteral("SupportEmailNameLabel"), QRect(20, 25, 100, 20), leftTop,
                   QStringLiteral("Name:"));
    AddNew<QLabel>(QStringLiteral("SupportEmailEmailLaibel"), QRect(20, 59, 100, 20), leftTop,
                   QStringLiteral("Email Address:"));
    AddNew<QLabel>(QStringLiteral("SupportEmailSubjectLabel"), QRect(20, 93, 100, 20), leftTop,
                   QStringLiteral("Subject:"));

    SetTabChain({mName, mFromAddress, mSubject, mComments, mSend, mCancel});

    ConnectEntry(mSend, &QPushButton::clicked, &FXSupportEmailWindow::SupportEmailSend_Action);
    ConnectEntry(mCancel, &QPushButton::clicked, &FXSupportEmailWindow::CancelButton_Action);
    ConnectEntry(mFromAddress, &QLineEdit::textChanged,
                 &FXSupportEmailWindow::SupportEmailFromAddress_TextChange);
    ConnectEntry(mName, &QLineEdit::textChanged, &FXSupportEmailWindow::SupportEmailName_TextChange);
    connect(mAttachmentsNames, &QLabel::linkActivated, this,
            [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    mSend->installEventFilter(this);
}

void FXSupportEmailWindow::Open() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    mSubject->setText(kSubject);
    mWheel->show();
    auto settingsFetched = std::make_shared<bool>(false);
    auto names = std::make_shared<QString>();
    StartWorker(
        [email = mEmail, collection = mCollection, settingsFetched, names] {
            try {
                *settingsFetched = email->RetrieveSMTPInfo();
                *names = email->LocateFiles();
            } catch (...) {
                email->TrashFiles();
                throw;
            }
            collection->WorkerEnded(*email);
        },
        [this, settingsFetched, names](const std::exception_ptr& failure) {
            mWheel->hide();
            FXWorker::Raise(failure);
            Collected(*settingsFetched, *names);
        });
}

void FXSupportEmailWindow::Collected(bool settingsFetched, const QString& names) {
    mAttachmentNames = names;
    QStringList links;
    for (const QString& file : mEmail->filSupportFiles())
        links << Link(file);
    mAttachmentsNames->setText(links.join(QLatin1Char(' ')));
    if (!settingsFetched)
        mStatus->setText(AppServices::LocalizedString(QStringLiteral("SupportEmailSettingsUnavailable")));
    mReady = true;
    EnableSend();
}

void FXSupportEmailWindow::EnableSend() {
    mSend->setEnabled(mReady && !mSending && mEmail->HasSettings() && !mName->text().isEmpty() &&
                      FXEmail::IsMailAddress(mFromAddress->text()) && mStatus->text().isEmpty());
}

void FXSupportEmailWindow::SupportEmailFromAddress_TextChange() {
    EnableSend();
}

void FXSupportEmailWindow::SupportEmailName_TextChange() {
    EnableSend();
}

void FXSupportEmailWindow::SetSending(bool sending) {
    mSending = sending;
    for (QWidget* field : {static_cast<QWidget*>(mName), static_cast<QWidget*>(mFromAddress),
                           static_cast<QWidget*>(mSubject), static_cast<QWidget*>(mComments)})
        field->setEnabled(!sending);
    mStatus->setText(sending ? AppServices::LocalizedString(QStringLiteral("SupportEmailSending"))
                             : QString());
    mWheel->setVisible(sending);
    EnableSend();
}

void FXSupportEmailWindow::SupportEmailSend_Action() {
    const QString name = mName->text();
    const QString subject = mSubject->text();
    const QString address = mFromAddress->text();
    const QString description = mComments->toPlainText();
    SetSending(true);
    auto result = std::make_shared<platform::SmtpMessage::Result>();
    {
        // The message reads the files: a close meanwhile leaves them to the worker.
        std::lock_guard lock(mCollection->mutex);
        mCollection->ended = false;
    }
    StartWorker(
        [email = mEmail, collection = mCollection, result, name, subject, address, description] {
            const auto ended = qScopeGuard([&] { collection->WorkerEnded(*email); });
            *result = email->SendSupportEmail(name, subject, address, description);
        },
        [this, result](const std::exception_ptr& failure) {
            SetSending(false);
            FXWorker::Raise(failure);
            if (result->Ok())
                Delivered();
            else
                DeliveryFailed(result->code);
        });
}

void FXSupportEmailWindow::Delivered() {
    mSent = true;
    mEmail->TrashFiles();
    for (QWidget* control :
         {static_cast<QWidget*>(mSend), static_cast<QWidget*>(mName), static_cast<QWidget*>(mFromAddress),
          static_cast<QWidget*>(mSubject), static_cast<QWidget*>(mComments)})
        control->setEnabled(false);
    auto* notice = new QMessageBox(
        QMessageBox::Information, Text("SupportMailSentTitle", QStringLiteral("Support Email Sent")),
        Text("SupportMailSentMessage", QStringLiteral("Email to Technical Support sent.")),
        QMessageBox::NoButton, this);
    notice->setInformativeText(
        Text("SupportMailSentExplanation",
             QStringLiteral("Your email to Technical Support has been sent.  Any support files "
                            "needed were included in the message.")));
    ShowNotice(notice, [this] { Close(); });
}

void FXSupportEmailWindow::DeliveryFailed(int code) {
    const QString mailbox = FXProtocolSettings::SupportMailboxAddress();
    const QString path = mEmail->filZippedFile().isEmpty() ? QDir::toNativeSeparators(mEmail->SupportFolder())
                                                           : mEmail->filZippedFile();
    const QString explanation =
        Text("ErrorSendingSupportMailExplanation",
             QStringLiteral(
                 "An error occurred, and your email to Technical Support was not sent.  Please send the "
                 "support files (shown below) to %1, and include the following error code:")
                 .arg(mailbox),
             {mailbox}) +
        QLatin1Char('\n') + path + QLatin1Char('\n') + QStringLiteral("Error Code: ") + QString::number(code);
    auto* notice = new QMessageBox(
        QMessageBox::Warning,
        Text("ErrorSendingSupportMailTitle", QStringLiteral("Error Sending Support Email")),
        Text("ErrorSendingSupportMailMessage",
             QStringLiteral("An error occurred while sending the email to Technical Support.")),
        QMessageBox::NoButton, this);
    notice->setInformativeText(explanation);
    ShowNotice(notice);
}

void FXSupportEmailWindow::ShowNotice(QMessageBox* notice, std::function<void()> closed) {
    notice->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* ok = notice->addButton(OkText(), QMessageBox::AcceptRole);
    notice->setDefaultButton(ok);
    if (closed)
        connect(notice, &QMessageBox::finished, this, [closed = std::move(closed)] { Guard(closed); });
    notice->open();
}

void FXSupportEmailWindow::CancelButton_Action() {
    Close();
}

void FXSupportEmailWindow::Closing() {
    // However the window closes, the support files do not stay behind: the worker still
    // collecting trashes them itself once it ends.
    mCollection->WindowClosed(*mEmail);
    QToolTip::hideText();
}

void FXSupportEmailWindow::SupportEmailSend_MouseEnter() {
    // Entering again while the tip still shows takes it away.
    if (QToolTip::isVisible()) {
        QToolTip::hideText();
        return;
    }
    // Qt shows a tip below and right of the point it is given, as under a pointer: the point
    // moves so that the tip stands above the button's top centre.
    const QSize tip = QFontMetrics(QToolTip::font()).size(0, kTooltip) + QSize(kTooltipFrame, kTooltipFrame);
    const QPoint anchor = mSend->mapToGlobal(QPoint(mSend->width() / 2, 2));
    QToolTip::showText(anchor - QPoint(tip.width() / 2 + kTipOffset.x(), tip.height() + kTipOffset.y() + 2),
                       kTooltip, mSend, QRect(), kTooltipMs);
}

void FXSupportEmailWindow::SupportEmailSend_MouseExit() {
    if (QToolTip::isVisible())
        QToolTip::hideText();
}

bool FXSupportEmailWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mSend && event->type() == QEvent::Enter)
        Guard([this] { SupportEmailSend_MouseEnter(); });
    else if (watched == mSend && event->type() == QEvent::Leave)
        Guard([this] { SupportEmailSend_MouseExit(); });
    // Qt's own tip of the button would show over ours.
    else if (watched == mSend && event->type() == QEvent::ToolTip)
        return true;
    return FXWindow::eventFilter(watched, event);
}
