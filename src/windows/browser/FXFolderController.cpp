#include "FXFolderController.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FXErrorBoundary.h"
#include "model/FXAccount.h"
#include "model/FXChangeBatch.h"
#include "model/FXChangeHints.h"
#include "model/FXFolder.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBookItem.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXFax.h"
#include "model/fax/FXIncomingFax.h"
#include "rpc/FXSessionContext.h"
#include "ui/base/FXWindow.h"
#include "ui/foundation/FXGradients.h"
#include "ui/foundation/FXStyle.h"
#include "ui/listkit/FXListBox.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QStringList>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace {

// The local date, looked up again only once the local day it found has ended: the time zone
// lookup behind the local time is a file system call, and a list dates every row.
QDate SystemToday() {
    thread_local QDate today;
    thread_local qint64 endOfDay = 0;
    if (QDateTime::currentMSecsSinceEpoch() >= endOfDay) {
        today = QDate::currentDate();
        endOfDay = QDateTime(today.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    }
    return today;
}

// A day in the locale's short date form. The system locale asks the system's settings at every
// date it writes, too much for every row of a long list; a list's faxes share their days.
QString ShortDateText(const QLocale& locale, QDate date) {
    // Some years of days; a list that dates more starts afresh.
    constexpr qsizetype kMostDays = 4096;
    thread_local QString localeName;
    thread_local QHash<QDate, QString> texts;
    const QString name = locale.name();
    if (name != localeName || texts.size() >= kMostDays) {
        texts.clear();
        localeName = name;
    }
    if (const auto found = texts.constFind(date); found != texts.cend())
        return *found;
    return *texts.insert(date, locale.toString(date, QLocale::ShortFormat));
}

// A date tag's place in the order of dates: whole seconds, undated before every date.
qint64 DateKey(const QVariant& tag) {
    const QDateTime date = tag.toDateTime();
    return date.isValid() ? date.toSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

} // namespace

FXFolderController::FXFolderController(QString settingsPrefix, const FXSessionContext& session)
    : mSettingsPrefix(std::move(settingsPrefix)), mSession(session) {}

QDate FXFolderController::Today() const {
    // The session's own clock, where it has one, dates the rows.
    return mSession.HasClock() ? mSession.Now().date() : SystemToday();
}

QString FXFolderController::Where(const char* operation) const {
    return ClassName() + QLatin1Char('.') + QLatin1String(operation);
}

QString FXFolderController::DateText(const QDateTime& date) const {
    if (!date.isValid())
        return {};
    const QLocale locale = QLocale::system();
    const QString time = locale.toString(date.time(), QLocale::ShortFormat);
    const QDate today = Today();
    if (date.date() == today)
        return AppServices::LocalizedString(QStringLiteral("Today")) + QLatin1Char(' ') + time;
    if (date.date() == today.addDays(-1))
        return AppServices::LocalizedString(QStringLiteral("Yesterday")) + QLatin1Char(' ') + time;
    return ShortDateText(locale, date.date()) + QLatin1Char(' ') + time;
}

QVariant FXFolderController::DateTag(const QDateTime& date) {
    return date.isValid() ? QVariant(date.toUTC()) : QVariant();
}

int FXFolderController::CompareDates(const QVariant& first, const QVariant& second) {
    const qint64 a = DateKey(first);
    const qint64 b = DateKey(second);
    return a < b ? -1 : (a > b ? 1 : 0);
}

const char* FXFolderController::StatusKey(const QString& word) {
    static const struct {
        const char* word;
        const char* key;
    } table[] = {
        {"Deleted", "StatusDeleted"},        {"Failed", "StatusFailed"},
        {"Finished", "StatusFinished"},      {"Imaged", "StatusImaged"},
        {"Max Retries", "StatusMaxRetries"}, {"Received", "StatusReceived"},
        {"Rejected", "StatusRejected"},      {"Sent", "StatusSent"},
        {"Suspended", "StatusSuspended"},    {"Waiting", "StatusWaiting"},
    };
    for (const auto& entry : table) {
        if (word.compare(QLatin1String(entry.word), Qt::CaseInsensitive) == 0)
            return entry.key;
    }
    return nullptr;
}

QColor FXFolderController::StatusColour(const QString& word) {
    static const struct {
        const char* word;
        QRgb colour;
    } table[] = {{"Failed", qRgb(0xCC, 0x00, 0x00)},
                 {"Imaged", qRgb(0x00, 0x00, 0xFF)},
                 {"Rejected", qRgb(0xFF, 0x00, 0x00)}};
    for (const auto& entry : table)
        if (word.compare(QLatin1String(entry.word), Qt::CaseInsensitive) == 0)
            return QColor(entry.colour);
    return {};
}

QString FXFolderController::StatusText(const QString& word) {
    const char* key = StatusKey(word);
    return key ? AppServices::LocalizedString(QLatin1String(key)) : word;
}

void FXFolderController::SubjectCell(const FXFax& fax, const QString& shownSubject, QString& text,
                                     QVariant& tag) {
    text = fax.Subject().isEmpty() ? AppServices::LocalizedString(QStringLiteral("NoSubject")) : shownSubject;
    tag = QVariant::fromValue(std::const_pointer_cast<FXObject>(fax.shared_from_this()));
}

void FXFolderController::RecipientsCell(const FXFax& fax, QString& text) {
    text = fax.RecipientCount() == 0 ? AppServices::LocalizedString(QStringLiteral("NoRecipient"))
                                     : fax.RecipientNames();
}

void FXFolderController::DateCell(const QDateTime& date, QString& text, QVariant& tag) const {
    text = DateText(date);
    tag = DateTag(date);
}

void FXFolderController::NumberCell(int number, QString& text, QVariant& tag) {
    text = QString::number(number);
    tag = number;
}

void FXFolderController::StatusCell(const QString& word, QString (*shownStatus)(const QString&),
                                    QString& text, QVariant& tag) {
    text = shownStatus(word);
    tag = word;
}

QString FXFolderController::FirstRecipientName(const FXFax& fax) {
    const std::shared_ptr<FXContact> first = fax.Recipient(0);
    return first ? first->Value(QStringLiteral("FullName")).toString() : QString();
}

bool FXFolderController::CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int /*column*/) {
    const FXStyle& style = FXStyle::Current();
    if (View() && View()->Selected(row)) {
        g.drawImage(cell.topLeft(),
                    FXGradients::CreateGradientRound(cell.width(), cell.height(),
                                                     style.LBHighLightGradientStyle, true, 8, 8));
        return true;
    }
    g.fillRect(cell, row % 2 == 1 ? style.ListAltBackRowColor : style.ListBackRowColor);
    return false;
}

FXFolder* FXFolderController::Folder() const {
    return dynamic_cast<FXFolder*>(Model());
}

std::shared_ptr<FXObject> FXFolderController::ModelObjectAt(int index) {
    try {
        const FXFolder* folder = Folder();
        return folder ? folder->Item(index) : nullptr;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

int FXFolderController::RowCount() {
    try {
        const FXFolder* folder = Folder();
        return folder ? folder->Count() : 0;
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("RowCount"));
    }
}

void FXFolderController::LoadModel() {
    try {
        if (FXFolder* folder = Folder())
            folder->Load();
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("LoadModel"));
    }
}

bool FXFolderController::UpdateView(FXObject* source, const QString& hint) {
    try {
        const bool item = dynamic_cast<FXFax*>(source) || dynamic_cast<FXAddressBookItem*>(source);
        if (!item && hint != FXChangeHints::AllItemsAdded)
            return false;
        if (hint == FXChangeHints::AllItemsAdded) {
            // A controller whose folder is not on show has no list to fill. A queue filled at
            // once may bring many thousands of rows: the list fills across turns of the UI.
            if (View())
                PopulateInSlices([this] { EnableWindowControls(); });
            return false;
        } else if (hint == FXChangeHints::ItemAdded) {
            const auto* parent = dynamic_cast<const FXFolder*>(source->Parent().get());
            // A new item joins the list only when the filter in force lets it.
            if ((!parent || !parent->Loading()) && !Filter(source))
                AddRow(source->shared_from_this(), -1);
        } else if (hint == FXChangeHints::ItemRemoved) {
            DeleteRow(source);
        } else if (hint == FXChangeHints::ContactAdded || hint == FXChangeHints::ContactRemoved) {
            const int row = RowForObject(source);
            // Collapsing and expanding again builds the group's children anew.
            if (View() && row >= 0 && View()->Expanded(row)) {
                View()->SetExpanded(row, false);
                View()->SetExpanded(row, true);
            }
        } else {
            UpdateRow(source);
        }
        EnableWindowControls();
        return false;
    } catch (...) {
        ExceptionExtensions::Cascade({hint});
    }
}

FXFolderController::~FXFolderController() {
    FXChangeBatch::Cancel(this);
}

void FXFolderController::EnableWindowControls() {
    // A batch of notices (a queue losing many faxes) brings the window's controls into line
    // once, at its end, not once for each notice.
    if (FXChangeBatch::Open()) {
        if (!mEnablingDeferred) {
            mEnablingDeferred = true;
            // Deferred work must not raise: a failure goes to the boundary, as an event's would.
            FXChangeBatch::AtEnd(this, [this] {
                mEnablingDeferred = false;
                FXErrorBoundary::Guard([this] { EnableWindowControlsNow(); });
            });
        }
        return;
    }
    EnableWindowControlsNow();
}

void FXFolderController::EnableWindowControlsNow() {
    if (View()) {
        if (auto* window = qobject_cast<FXWindow*>(View()->window()))
            window->EnableControls();
    }
}

// Without a preference store (a list outside the client) the list keeps its defaults.
void FXFolderController::LoadSortSettings() {
    const FXPreferences* preferences = FXWindow::Preferences();
    if (!preferences)
        return;
    SortedColumn = preferences->IntegerSetting(mSettingsPrefix + QStringLiteral("SortedColumn"));
    SortAscending = preferences->BooleanSetting(mSettingsPrefix + QStringLiteral("SortedAscending"));
}

void FXFolderController::LoadView() {
    try {
        // A name first takes the room of a wide window; a number first (a queue's position)
        // keeps its width.
        if (View())
            View()->SetFirstColumnTakesRoom(NumberColumn() != 0);
        const FXPreferences* preferences = FXWindow::Preferences();
        if (!preferences)
            return;
        QString widths = preferences->StringSetting(mSettingsPrefix + QStringLiteral("ColumnWidths"));
        if (!widths.isEmpty() && !widths.endsWith(QLatin1Char('*')))
            widths.clear();
        if (View())
            View()->SetColumnWidths(widths);
        if (widths.isEmpty() && DateColumn() >= 0)
            FitDateColumn();
        else if (widths.isEmpty())
            ShareWidth();
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("LoadView"));
    }
}

void FXFolderController::FitDateColumn() {
    FXListBox* view = View();
    const int column = DateColumn();
    // The last column stretches over the rest by itself.
    if (!view || column < 0 || column + 1 >= view->ColumnCount())
        return;
    // The longest forms a date takes, with the widest digits, measured bold as a row that
    // stands out may show them.
    const QTime late(22, 58);
    const QDate today = Today();
    const QDate longAgo(today.year() - 1, 12, 28);
    QFont font = view->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    int text = 0;
    for (const QDate& date : {today, today.addDays(-1), longAgo})
        text = qMax(text, metrics.horizontalAdvance(DateText(QDateTime(date, late))));
    // The item view's text margins on both sides as it draws a cell's text, and a pixel more
    // on each side so that rounding never elides the text.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 2);
    QHeaderView* header = view->header();
    const int heading = header->sectionSizeHint(column);
    header->resizeSection(column, std::max({header->sectionSize(column), text + margins, heading}));
}

void FXFolderController::ShareWidth() {
    FXListBox* view = View();
    if (!view || view->ColumnCount() < 2)
        return;
    const int share =
        std::max(view->header()->defaultSectionSize(), view->contentsRect().width() / view->ColumnCount());
    // The last column stretches over the rest by itself.
    QStringList widths(view->ColumnCount() - 1, QString::number(share));
    widths << QStringLiteral("*");
    view->SetColumnWidths(widths.join(QLatin1Char(',')));
}

// Runs also as the list box goes away, where a list without preferences has nothing to keep.
void FXFolderController::UnloadView() {
    FXPreferences* preferences = FXWindow::Preferences();
    if (!preferences)
        return;
    if (View())
        preferences->SetSetting(mSettingsPrefix + QStringLiteral("ColumnWidths"), View()->ColumnWidths());
    preferences->SetSetting(mSettingsPrefix + QStringLiteral("SortedColumn"), SortedColumn);
    preferences->SetSetting(mSettingsPrefix + QStringLiteral("SortedAscending"), SortAscending);
}

bool FXFolderController::FilterReceivedFax(const FXIncomingFax& fax,
                                           QString (*shownStatus)(const QString&)) const {
    switch (FilterField) {
    case 1:
        return FilterStringField(FirstRecipientName(fax));
    case 2:
        return FilterStringField(fax.Sender());
    case 3:
        return FilterStringField(fax.SenderNumber());
    case 4:
        return FilterStringField(fax.Subject());
    case 5:
        return FilterDateField(fax.DateTime());
    case 6:
        return FilterIntegerField(fax.PageCount());
    case 8:
        return FilterStringField(shownStatus(fax.Status()));
    default:
        return false;
    }
}

bool FXFolderController::CompareRows(int row1, int row2, int column, int& result) {
    try {
        qint64 first = 0;
        qint64 second = 0;
        if (!SortKey(row1, column, first) || !SortKey(row2, column, second))
            return false;
        result = first < second ? -1 : (first > second ? 1 : 0);
        return true;
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("CompareRows"));
    }
}

bool FXFolderController::SortKey(int row, int column, qint64& key) {
    try {
        if (!View() || column < 0 || (column != DateColumn() && column != NumberColumn()))
            return false;
        const QVariant& tag = View()->CellTag(row, column);
        key = column == DateColumn() ? DateKey(tag) : tag.toInt();
        return true;
    } catch (...) {
        ExceptionExtensions::CascadeAs(Where("SortKey"));
    }
}

QString FXFolderController::OwnerUserName() const {
    const FXFolder* folder = Folder();
    const auto account = folder ? std::dynamic_pointer_cast<FXAccount>(folder->Parent()) : nullptr;
    return account && account->User() ? account->User()->Name() : QString();
}
