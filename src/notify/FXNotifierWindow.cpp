/*
 * Presents queued notices one at a time in a small floating window and hands their faxes to the
 * client program on request. Append fills the list, Show starts at its first entry, and the arrows
 * move the index, after which the texts and then the navigation controls are refreshed from list
 * and index. Closing runs through closeEvent, which saves the bounds and empties the list, so the
 * same window serves the next batch.
 */
#include "FXNotifierWindow.h"

#include "FXCautionAlert.h"
#include "FXNotification.h"
#include "FXNotificationText.h"
#include "FXNotifierPreferences.h"
#include "FXViewFaxAction.h"
#include "base/AppServices.h"
#include "model/FXAccount.h"
#include "model/fax/FXFax.h"
#include "model/resources/FXPictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace {

// The three rows, the count and the push buttons are set smaller than the system's text,
// by the ratio of 11 points to its 13.
constexpr double kSmallTextRatio = 11.0 / 13.0;

// Plain text keeps names, subjects and server messages literal: with Qt's automatic format, a
// subject holding markup would be rendered as rich text.
QLabel* NewLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* NewButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setAutoDefault(false);
    return button;
}

// Taking no focus, an arrow leaves the keyboard focus where it was when clicked. A picture that is
// missing leaves the button without an icon.
QToolButton* NewArrow(QWidget* parent, const QImage& icon) {
    auto* arrow = new QToolButton(parent);
    arrow->setFocusPolicy(Qt::NoFocus);
    if (!icon.isNull())
        arrow->setIcon(QPixmap::fromImage(icon));
    return arrow;
}

// The user's short date and time of a fax; empty for a fax the server gave no date.
QString DateText(const QDateTime& when) {
    if (!when.isValid())
        return {};
    // The conversion comes before the split into date and time, since it can change the day: 23:30
    // UTC is 00:30 on the next day one hour further east.
    const QDateTime local = when.toLocalTime();
    const QLocale locale;
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(local.time(), QLocale::ShortFormat);
}

} // namespace

// This is the content's size alone; with the title strip of 20 the window is 270 high.
FXNotifierWindow::FXNotifierWindow(QWidget* parent) : FXFloatingWindow(301, 250, parent) {
    SetName(QStringLiteral("FXNotifierWindow"));
    CreateControls();
}

// Place moves each designed rectangle down by the title strip, so the group box designed at y 76
// stands at 96. Object names set here are the caption keys, so renaming one changes which text it
// gets.
void FXNotifierWindow::CreateControls() {
    mGroupBox1 = Place(new QGroupBox(this), "GroupBox1", {20, 76, 261, 101});
    // The message is a child of the group box and its geometry counts from the box's corner. It
    // therefore does without Place, which would add the title strip a second time.
    mMessage = NewLabel(mGroupBox1);
    mMessage->setObjectName(QStringLiteral("Message"));
    mMessage->setGeometry(16, 17, 229, 67);
    mMessage->setWordWrap(true);
    mMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mCanvas1 = Place(new QLabel(this), "Canvas1", {20, 17, 16, 16});
    if (const QImage icon = NotificationIcon(); !icon.isNull())
        mCanvas1->setPixmap(QPixmap::fromImage(icon));
    mNotifierServerLabel = Place(NewLabel(this), "NotifierServerLabel", {48, 14, 60, 18});
    mNotifierForLabel = Place(NewLabel(this), "NotifierForLabel", {48, 32, 60, 18});
    mServerField = Place(NewLabel(this), "ServerField", {120, 14, 161, 18});
    mUserField = Place(NewLabel(this), "UserField", {120, 32, 161, 18});
    mNotifierView = Place(NewButton(this), "NotifierView", {119, 213, 75, 20});
    mNotifierClose = Place(NewButton(this), "NotifierClose", {206, 213, 75, 20});
    mMessageCount = Place(NewLabel(this), "MessageCount", {20, 183, 197, 18});
    mNotifierPrevious = Place(NewArrow(this, PreviousIcon()), "NotifierPrevious", {233, 166, 18, 18});
    mNotifierNext = Place(NewArrow(this, NextIcon()), "NotifierNext", {250, 166, 18, 18});
    mNotifierViewAll = Place(NewButton(this), "NotifierViewAll", {32, 213, 75, 20});
    mNotifierDateLabel = Place(NewLabel(this), "NotifierDateLabel", {48, 50, 60, 18});
    mDateField = Place(NewLabel(this), "DateField", {120, 50, 161, 18});
    // The arrows lie over the group box's frame.
    mNotifierPrevious->raise();
    mNotifierNext->raise();
    // Tab goes from View to Close and then to View All, which differs from their order on screen,
    // where View All is leftmost.
    setTabOrder(mNotifierView, mNotifierClose);
    setTabOrder(mNotifierClose, mNotifierViewAll);

    connect(mNotifierView, &QPushButton::clicked, this, &FXNotifierWindow::NotifierView_Action);
    connect(mNotifierClose, &QPushButton::clicked, this, &FXNotifierWindow::NotifierClose_Action);
    connect(mNotifierPrevious, &QToolButton::clicked, this, &FXNotifierWindow::NotifierPrevious_Action);
    connect(mNotifierNext, &QToolButton::clicked, this, &FXNotifierWindow::NotifierNext_Action);
    connect(mNotifierViewAll, &QPushButton::clicked, this, &FXNotifierWindow::NotifierViewAll_Action);
}

// Sizes come from the application's font and not from the control's own, so running this again
// does not shrink the text further. A 13-point system font gives 11 points; the message is not in
// the list and keeps its size.
void FXNotifierWindow::Open() {
    for (QWidget* control : {static_cast<QWidget*>(mNotifierServerLabel), static_cast<QWidget*>(mServerField),
                             static_cast<QWidget*>(mNotifierForLabel), static_cast<QWidget*>(mUserField),
                             static_cast<QWidget*>(mNotifierDateLabel), static_cast<QWidget*>(mDateField),
                             static_cast<QWidget*>(mMessageCount), static_cast<QWidget*>(mNotifierViewAll),
                             static_cast<QWidget*>(mNotifierView), static_cast<QWidget*>(mNotifierClose)}) {
        QFont font = control->font();
        font.setPointSizeF(QApplication::font().pointSizeF() * kSmallTextRatio);
        control->setFont(font);
    }
    PlaceAtCorner();
    SetNavigationControls();
}

// The base class goes first, then the texts that depend on the current notice. Both conditions
// matter: SetNotification dereferences the notice, and a hidden window has none left to word.
void FXNotifierWindow::Localize() {
    FXNotifyWindow::Localize();
    // The sentence of the notice on show and the count are worded from the table too.
    if (isVisible() && GetNotification()) {
        SetNotification();
        SetNavigationControls();
    }
}

// Refreshing at once lets an open window follow the list: when a second notice joins the first,
// the count appears and the next arrow becomes usable. The window is not shown from here.
void FXNotifierWindow::Append(const std::shared_ptr<FXNotification>& notification) {
    mNotifications << notification;
    SetNavigationControls();
}

void FXNotifierWindow::Show() {
    mIndex = 0;
    // SetNotification needs a notice, so an empty list leaves the fields with their former texts.
    if (!mNotifications.isEmpty())
        SetNotification();
    SetNavigationControls();
    show();
    raise();
}

// Each notice is cleared before the list drops it, so that someone else still holding the notice
// does not keep its account and fax alive.
void FXNotifierWindow::Hide() {
    for (const std::shared_ptr<FXNotification>& notification : std::as_const(mNotifications))
        notification->Clear();
    mNotifications.clear();
    hide();
}

// The range check covers the time after Hide, when the list is empty and the index still has its
// last value.
std::shared_ptr<FXNotification> FXNotifierWindow::GetNotification() const {
    return mIndex >= 0 && mIndex < mNotifications.size() ? mNotifications[mIndex] : nullptr;
}

// Callers must make sure that the index points at a notice whose account and fax have not been
// cleared, since nothing is checked here.
void FXNotifierWindow::SetNotification() {
    const std::shared_ptr<FXNotification> notification = GetNotification();
    const std::shared_ptr<FXAccount> account = notification->Account();
    mServerField->setText(account->Server()->Name());
    mUserField->setText(account->User()->Name());
    mDateField->setText(DateText(notification->Fax()->DateTime()));
    mMessage->setText(FXNotificationText::MakeMessage(notification->Kind(), *notification->Fax()));
}

// With three notices and index 0, previous is off and next is on; at index 2 it is the reverse. A
// single notice hides the count, both arrows and View All.
void FXNotifierWindow::SetNavigationControls() {
    const qsizetype count = mNotifications.size();
    const bool several = count > 1;
    if (several) {
        mMessageCount->setText(
            AppServices::LocalizedString(QStringLiteral("NotifierMessageCount"), {QString::number(count)}));
        mNotifierPrevious->setEnabled(mIndex > 0);
        mNotifierNext->setEnabled(mIndex < count - 1);
        const auto received =
            std::count_if(mNotifications.cbegin(), mNotifications.cend(),
                          [](const auto& n) { return n->Kind() == FXNotification::Received; });
        // View All hands over received faxes only, so it is offered from two of those on: one
        // received and two sent faxes show the arrows but not this button.
        mNotifierViewAll->setVisible(received > 1);
    } else {
        mNotifierViewAll->setVisible(false);
    }
    mMessageCount->setVisible(several);
    mNotifierPrevious->setVisible(several);
    mNotifierNext->setVisible(several);
}

// The index is not checked, because the arrow is disabled at index 0. A direct call has to keep to
// that limit itself.
void FXNotifierWindow::NotifierPrevious_Action() {
    --mIndex;
    SetNotification();
    SetNavigationControls();
}

// Relies in the same way on the arrow being disabled at the last notice; one step further and
// SetNotification would dereference null.
void FXNotifierWindow::NotifierNext_Action() {
    ++mIndex;
    SetNotification();
    SetNavigationControls();
}

// Going through close() rather than Hide() brings in closeEvent, which stores the bounds first.
void FXNotifierWindow::NotifierClose_Action() {
    close();
}

// The client is looked for before anything else changes; when it is not found, the window stays
// open with its notices, and the user can try again.
void FXNotifierWindow::NotifierView_Action() {
    AppServices::Log(QStringLiteral("Finding Norvane Client"));
    const QString client = FXClientHandOver::FindClient();
    if (client.isEmpty()) {
        FXCautionAlert::Show(AppServices::LocalizedString(QStringLiteral("NotifierClientNotFoundMessage")));
        return;
    }
    AppServices::Log(QStringLiteral("Opening the Norvane Client"));
    if (const std::shared_ptr<FXNotification> notification = GetNotification()) {
        AppServices::Log(QStringLiteral("Calling Action.Run"));
        View(FXViewFaxAction(notification, FXClientHandOver(client)));
    }
    // With several notices the user goes on through the others.
    if (mNotifications.size() == 1)
        close();
}

void FXNotifierWindow::NotifierViewAll_Action() {
    const QString client = FXClientHandOver::FindClient();
    if (client.isEmpty()) {
        FXCautionAlert::Show(AppServices::LocalizedString(QStringLiteral("NotifierClientNotFoundMessage")));
        return;
    }
    QList<std::shared_ptr<FXNotification>> received;
    for (const std::shared_ptr<FXNotification>& notification : std::as_const(mNotifications)) {
        if (notification->Kind() == FXNotification::Received)
            received << notification;
    }
    if (!received.isEmpty())
        View(FXViewFaxAction(received, FXClientHandOver(client)));
    // Closing empties the whole list, so notices of sent, rejected or failed faxes go too,
    // although they were not handed over.
    close();
}

// The buttons are switched off before Start, so that a completion arriving at once still leaves
// them enabled. Both share the lock, because either one starts a hand-over.
void FXNotifierWindow::View(FXViewFaxAction action) {
    // The window stays live while the client answers; a second hand-over waits for the first.
    mNotifierView->setEnabled(false);
    mNotifierViewAll->setEnabled(false);
    action.Start(this, [this] {
        mNotifierView->setEnabled(true);
        mNotifierViewAll->setEnabled(true);
    });
}

// Ignoring the event keeps Qt from closing the window, which is hidden here instead. The bounds
// are saved first, while the window still stands where the user left it.
void FXNotifierWindow::closeEvent(QCloseEvent* event) {
    if (QCoreApplication::closingDown()) {
        event->accept();
        return;
    }
    event->ignore();
    SaveBounds();
    Hide();
}

void FXNotifierWindow::SaveBounds() {
    // The pointer is null once the application has withdrawn its preferences on its way out; the
    // position is then not stored.
    FXNotifierPreferences* preferences = FXNotifyWindow::Preferences();
    if (!preferences)
        return;
    // The held value must be set first, since the write to the file takes its text from there.
    preferences->SetBoundsSetting(QStringLiteral("NotifierBounds"), {x(), y(), width(), height()});
    // A shared file that cannot be read is not written; the window closes all the same.
    try {
        preferences->SaveBounds();
    } catch (...) {
        AppServices::ReportError(std::current_exception());
    }
}
