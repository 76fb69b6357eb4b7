/*
 * Finds fax servers on the local network or takes a typed address, and opens FXNewAccountWindow
 * for the one chosen. DoServerLookup starts a browse, whose reports come in through ServiceBrowse
 * and become rows until the timer closes it. mServers holds the same records as the row tags and
 * serves to spot duplicates, so both have to be filled and cleared together. Choosing a row merely
 * fills the address and port fields; Get Users works from those fields and then goes back to the
 * listed record when one matches.
 */
#include "FXServerLookupWindow.h"

#include "FXNewAccountWindow.h"
#include "FXServerLookupBrowser.h"
#include "base/AppServices.h"
#include "model/FXAccountsFile.h"
#include "model/FXServer.h"
#include "model/LeadingNumber.h"
#include "model/resources/FXPictures.h"
#include "ui/chrome/FXEditField.h"
#include "ui/listkit/FXListBox.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

constexpr int kHighestPort = 65535;

// A found server as its instance name announces it: display name, "(", address, ":", port,
// ")". None when the name is not in that form.
std::shared_ptr<FXServer> AnnouncedServer(const QString& instanceName) {
    const qsizetype open = instanceName.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return nullptr;
    const qsizetype colon = instanceName.indexOf(QLatin1Char(':'), open);
    if (colon < 0)
        return nullptr;
    auto server = std::make_shared<FXServer>();
    // Everything before the parenthesis is kept as it stands, including a space in front of it.
    server->SetName(instanceName.left(open));
    server->SetAddress(instanceName.mid(open + 1, colon - open - 1));
    // The last character is the closing parenthesis in the announced form.
    server->SetPort(LeadingNumber::Integer(
        QStringView(instanceName).mid(colon + 1).chopped(instanceName.size() > colon + 1 ? 1 : 0)));
    return server;
}

bool SameServer(const FXServer& a, const FXServer& b) {
    return a.Name().compare(b.Name(), Qt::CaseInsensitive) == 0 &&
           a.Address().compare(b.Address(), Qt::CaseInsensitive) == 0 && a.Port() == b.Port();
}

} // namespace

FXServerLookupWindow::FXServerLookupWindow(const FXSessionContext& session, QWidget* parent)
    : FXSheet(parent), mSession(session) {
    SetName(QStringLiteral("FXServerLookupWindow"));
    setWindowTitle(QStringLiteral("New Account"));
    CreateControls();
    SetContentSize(317, 305);
    setFixedSize(size());
    mTimeoutTimer.setInterval(1000);
    ConnectEntry(&mTimeoutTimer, &QTimer::timeout, &FXServerLookupWindow::TimeoutTimer_Action);
}

// Defined here, where FXServerLookupBrowser is a complete type, as deleting the browser through
// its unique_ptr requires.
FXServerLookupWindow::~FXServerLookupWindow() = default;

void FXServerLookupWindow::CreateControls() {
    const FXLocks leftTop = FXLock::Left | FXLock::Top;
    AddNew<QLabel>(QStringLiteral("AddressLabel"), QRect(20, 189, 60, 20), leftTop,
                   QStringLiteral("Address:"));
    mAddressField = AddNew<FXEditField>(QStringLiteral("AddressField"), QRect(84, 188, 185, 22), leftTop);
    AddNew<QLabel>(QStringLiteral("PortLabel"), QRect(20, 219, 60, 20), leftTop, QStringLiteral("Port:"));
    mPortField = AddNew<FXEditField>(QStringLiteral("PortField"), QRect(84, 218, 92, 22), leftTop);
    // At most five digits.
    mPortField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), mPortField));
    mGetUsers = AddButton(QStringLiteral("ServerLookupGetUsers"), QRect(207, 266, 90, 22),
                          QStringLiteral("Get Users"), FXLock::Right | FXLock::Bottom, true);
    mCancelButton = AddCancelButton(QRect(109, 266, 90, 22), FXLock::Right | FXLock::Bottom);
    mServerList = AddNew<FXListBox>(QStringLiteral("ServerList"), QRect(20, 38, 277, 138),
                                    FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    mServerList->SetColumnCount(1);
    mServerList->SetHeadingVisible(true);
    mReload = AddNew<QToolButton>(QStringLiteral("ServerLookupReload"), QRect(275, 188, 22, 22), leftTop);
    // No picture leaves the button without an icon.
    mReload->setIcon(QIcon(QPixmap::fromImage(RefreshIconS())));
    mReload->setFocusPolicy(Qt::NoFocus);
    // Hidden until ShowBusy(false) first offers another lookup.
    mReload->hide();
    AddNew<QLabel>(QStringLiteral("ServerLookupPrompt"), QRect(20, 12, 200, 20), leftTop,
                   QStringLiteral("Select a server:"));
    mHelpButton = AddNew<QToolButton>(QStringLiteral("SymbolHelpButton"), QRect(20, 266, 22, 22),
                                      FXLock::Left | FXLock::Bottom);
    mHelpButton->setText(QStringLiteral("?"));
    mHelpButton->setFocusPolicy(Qt::NoFocus);
    mChasingArrows = AddNew<ProgressWheel>(QStringLiteral("ChasingArrows1"), QRect(257, 16, 40, 12),
                                           FXLock::Right | FXLock::Top);

    SetTabChain({mAddressField, mPortField, mGetUsers, mCancelButton, mServerList});

    ConnectEntry(mAddressField, &FXEditField::TextChange, &FXServerLookupWindow::AddressField_TextChange);
    ConnectEntry(mPortField, &FXEditField::TextChange, &FXServerLookupWindow::PortField_TextChange);
    ConnectEntry(mGetUsers, &QPushButton::clicked, &FXServerLookupWindow::ServerLookupGetUsers_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXServerLookupWindow::CancelButton_Action);
    ConnectEntry(mServerList, &FXListBox::DoubleClick, &FXServerLookupWindow::ServerList_DoubleClick);
    ConnectEntry(mServerList, &FXListBox::Change, &FXServerLookupWindow::ServerList_Change);
    ConnectEntry(mReload, &QToolButton::clicked, &FXServerLookupWindow::ServerLookupReload_Action);
    ConnectEntry(mHelpButton, &QToolButton::clicked, &FXServerLookupWindow::SymbolHelpButton_Action);
}

void FXServerLookupWindow::Localize() {
    FXSheet::Localize();
    mServerList->SetHeadings(AppServices::LocalizedString(QStringLiteral("ServerLookupList")));
}

void FXServerLookupWindow::Open() {
    SetContextualHelpPath(AppServices::LocalizedString(QStringLiteral("HelpNewAccountPath")));
    mPortField->SetText(QString::number(kDefaultPort));
    mGetUsers->setEnabled(false);
    // The lookup comes last, when the fields and the button have their starting state.
    DoServerLookup();
}

void FXServerLookupWindow::Closing() {
    // A running browse ends with the dialog.
    mTimeoutTimer.stop();
    if (mBonjourBrowser)
        mBonjourBrowser->Close();
    FXSheet::Closing();
}

void FXServerLookupWindow::DoServerLookup() {
    // A running browse is not restarted and its rows stay. This can happen because the reload
    // button already shows after a report with no more coming, while the browse itself goes on
    // until the timer ends it.
    if (mBonjourBrowser && mBonjourBrowser->Running()) {
        ShowBusy(true);
        return;
    }
    // Rows and records go together: a record left in mServers would make ServiceBrowse take the
    // server for a duplicate and never list it again.
    mServerList->DeleteAllRows();
    mServers.clear();
    if (!mBonjourBrowser)
        mBonjourBrowser = std::make_unique<FXServerLookupBrowser>(this);
    if (!platform::ServiceBrowser::Available()) {
        // Nothing will answer, so nothing is shown as busy; the reload button stays hidden so
        // that the message comes once.
        mChasingArrows->hide();
        ShowCaution(AppServices::LocalizedString(QStringLiteral("NewAccountBonjour")));
        return;
    }
    // The timer runs only for a browse that has started. It fires once and ends the lookup, since
    // a browse does not finish by itself.
    if (mBonjourBrowser->Browse(0, QStringLiteral("_norvanefax._tcp."), QStringLiteral("local."))) {
        mTimeoutTimer.setSingleShot(true);
        mTimeoutTimer.start(kLookupTimeoutMs);
    } else {
        mChasingArrows->hide();
    }
}

void FXServerLookupWindow::ShowBusy(bool busy) {
    // The wheel and the reload button exclude each other, so the user is offered a new lookup only
    // when none is shown as busy.
    mChasingArrows->setVisible(busy);
    mReload->setVisible(!busy);
}

void FXServerLookupWindow::ServiceBrowse(std::uint32_t flags, const QString& serviceName, const QString& host,
                                         int port) {
    // Done before the returns below, so that a report that adds no row still updates the wheel.
    ShowBusy(flags & platform::ServiceReply::MoreComing);
    if (!(flags & platform::ServiceReply::Add))
        return;
    std::shared_ptr<FXServer> server = AnnouncedServer(serviceName);
    const bool resolved = !host.isEmpty() && port > 0;
    if (!server && !resolved)
        return;
    if (!server) {
        server = std::make_shared<FXServer>();
        server->SetName(serviceName);
    }
    if (resolved) {
        server->SetAddress(host);
        server->SetPort(port);
    }
    // The same service can be reported more than once, for example through several network
    // interfaces, and should get one row.
    for (const std::shared_ptr<FXServer>& listed : mServers) {
        if (SameServer(*listed, *server))
            return;
    }
    mServers << server;
    mServerList->AddRow(server->Name());
    // The tag carries the record itself, so ServerList_Change can find the server by its row
    // without relying on the order of mServers. The index counts on AddRow having put the new row
    // at the end.
    mServerList->SetCellTag(mServerList->RowCount() - 1, 0, QVariant::fromValue(server));
}

void FXServerLookupWindow::TimeoutTimer_Action() {
    if (mBonjourBrowser)
        mBonjourBrowser->Close();
    // The lookup is over: the user may look again.
    ShowBusy(false);
}

int FXServerLookupWindow::Port() const {
    const int port = LeadingNumber::Integer(mPortField->Text());
    // Zero stands for no usable port, and the callers test for it. The field admits five digits,
    // so 70000 can be typed, but it is above 65535 and gives 0.
    return port >= 1 && port <= kHighestPort ? port : 0;
}

void FXServerLookupWindow::AddressField_TextChange() {
    mGetUsers->setEnabled(!mAddressField->Text().isEmpty() && Port() > 0);
}

void FXServerLookupWindow::PortField_TextChange() {
    // Get Users depends on both fields together, so one check serves both changes.
    AddressField_TextChange();
}

void FXServerLookupWindow::ServerList_Change() {
    const int row = mServerList->ListIndex();
    if (row < 0)
        return;
    const auto server = mServerList->CellTag(row, 0).value<std::shared_ptr<FXServer>>();
    if (!server)
        return;
    mAddressField->SetText(server->Address());
    mPortField->SetText(QString::number(server->Port()));
}

void FXServerLookupWindow::ServerList_DoubleClick() {
    // A double click stands for the button and obeys its state.
    if (mGetUsers->isEnabled())
        ServerLookupGetUsers_Action();
}

std::shared_ptr<FXServer> FXServerLookupWindow::TypedServer() const {
    const QString address = mAddressField->Text().trimmed();
    const int port = Port();
    // The button's check does not trim the address, so spaces alone can get this far; they end
    // here as no server.
    if (address.isEmpty() || port == 0)
        return nullptr;
    auto server = std::make_shared<FXServer>();
    // A typed server has no display name, so the address serves as one and becomes the suggested
    // account name in the next window.
    server->SetName(address);
    // A scheme, port or path typed with the address is taken apart here.
    server->SetAddress(address);
    server->SetPort(port);
    server->MakeURL();
    FXAccountsFile::ParseServerURL(*server);
    return server;
}

void FXServerLookupWindow::ServerLookupGetUsers_Action() {
    std::shared_ptr<FXServer> server = TypedServer();
    if (!server)
        return;
    // Names are left out of the comparison, because the typed record has its address for a name.
    // Taking the listed record instead brings in the announced name, which the next window
    // suggests for the account.
    for (const std::shared_ptr<FXServer>& listed : mServers) {
        if (listed->Address().compare(server->Address(), Qt::CaseInsensitive) == 0 &&
            listed->Port() == server->Port()) {
            server = listed;
            break;
        }
    }
    // A listed record has not been given its URL yet, since ServiceBrowse sets only name, address
    // and port.
    server->MakeURL();
    auto* newAccount = new FXNewAccountWindow(server, mSession);
    // The lookup is over once an account was made.
    connect(newAccount, &FXSheet::Finished, this, [this, newAccount] {
        if (!newAccount->UserCanceled())
            Close();
    });
    newAccount->ShowModalWithin(this);
}

void FXServerLookupWindow::ServerLookupReload_Action() {
    DoServerLookup();
}

void FXServerLookupWindow::SymbolHelpButton_Action() {
    ShowContextualHelp();
}

void FXServerLookupWindow::CancelButton_Action() {
    Close();
}
