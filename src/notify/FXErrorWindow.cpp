#include "FXErrorWindow.h"

#include "FXCautionAlert.h"
#include "FXClientHandOver.h"
#include "base/AppServices.h"
#include "base/FXWorker.h"
#include "model/FXAccount.h"
#include "model/resources/FXPictures.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

QPointer<FXErrorWindow> FXErrorWindow::sInstance;

FXErrorWindow* FXErrorWindow::Instance() {
    if (!sInstance)
        sInstance = new FXErrorWindow;
    return sInstance;
}

bool FXErrorWindow::Exists() {
    return !sInstance.isNull();
}

FXErrorWindow::FXErrorWindow() : FXFloatingWindow(364, 250) {
    SetName(QStringLiteral("FXErrorWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
}

void FXErrorWindow::CreateControls() {
    const auto label = [this](const char* name, const QRect& designed) {
        auto* control = Place(new QLabel(this), name, designed);
        control->setTextFormat(Qt::PlainText);
        return control;
    };
    const auto button = [this](const char* name, const QRect& designed, const char* helpTag) {
        auto* control = Place(new QPushButton(this), name, designed);
        control->setAutoDefault(false);
        FXWindowBasics::SetHelpTag(control, QLatin1String(helpTag));
        return control;
    };
    mCanvas1 = Place(new QLabel(this), "Canvas1", {20, 17, 16, 16});
    if (const QImage icon = NotificationIcon(); !icon.isNull())
        mCanvas1->setPixmap(QPixmap::fromImage(icon));
    mNotifierServerLabel = label("NotifierServerLabel", {48, 14, 60, 18});
    mNotifierAccountLabel = label("NotifierAccountLabel", {48, 32, 60, 18});
    mServerField = label("ServerField", {120, 14, 224, 18});
    mUserField = label("UserField", {120, 32, 224, 18});
    mNotifierCancel = button("NotifierCancel", {132, 210, 100, 20}, "NotifierCancelHelp");
    mNotifierOpenClient = button("NotifierOpenClient", {244, 210, 100, 20}, "NotifierOpenClientHelp");
    mNotifierTryAgain = button("NotifierTryAgain", {20, 210, 100, 20}, "NotifierTryAgainHelp");
    mNotifierErrorText = label("NotifierErrorText", {32, 62, 300, 126});
    mNotifierErrorText->setWordWrap(true);
    mNotifierErrorText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    connect(mNotifierCancel, &QPushButton::clicked, this, &FXErrorWindow::NotifierCancel_Action);
    connect(mNotifierOpenClient, &QPushButton::clicked, this, &FXErrorWindow::NotifierOpenClient_Action);
    connect(mNotifierTryAgain, &QPushButton::clicked, this, &FXErrorWindow::NotifierTryAgain_Action);
}

void FXErrorWindow::Open() {
    PlaceAtCorner();
}

void FXErrorWindow::Present(const std::shared_ptr<FXAccount>& account) {
    mErrorAccount = account;
    // The rows are the account's: the table has no texts under their names, so no
    // localization changes them.
    ShowAccount();
    show();
    raise();
}

void FXErrorWindow::ShowAccount() {
    mServerField->setText(mErrorAccount->Server()->Name());
    // The row of the account shows its user: the name the user logs in with.
    mUserField->setText(mErrorAccount->User()->Name());
}

void FXErrorWindow::NotifierTryAgain_Action() {
    close();
}

void FXErrorWindow::NotifierOpenClient_Action() {
    const QString client = FXClientHandOver::FindClient();
    if (client.isEmpty()) {
        FXCautionAlert::Show(AppServices::LocalizedString(QStringLiteral("NotifierClientNotFoundMessage")));
        return;
    }
    // The client may take long to come: the window stays live, without the buttons that
    // would close it, until it has come or not.
    mNotifierOpenClient->setEnabled(false);
    mNotifierTryAgain->setEnabled(false);
    auto failure = std::make_shared<QString>();
    FXWorker::Start(
        this, [handOver = FXClientHandOver(client), failure] { *failure = handOver.OpenClient(); },
        [this, failure](const std::exception_ptr& error) {
            mNotifierOpenClient->setEnabled(true);
            mNotifierTryAgain->setEnabled(true);
            FXWorker::Raise(error);
            close();
            // A client that did not come is no repair: the user hears of it.
            if (!failure->isEmpty())
                FXCautionAlert::Show(*failure);
        });
}

void FXErrorWindow::NotifierCancel_Action() {
    QCoreApplication::exit(0);
}

void FXErrorWindow::closeEvent(QCloseEvent* event) {
    FXFloatingWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Gone for the accessor at once, though deleted only once the event loop gets back to it.
    if (sInstance == this)
        sInstance = nullptr;
    emit Closed();
}
