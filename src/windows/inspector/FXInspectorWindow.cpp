#include "FXInspectorWindow.h"

#include "actions/FXClaimedFaxNote.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "model/FXAccount.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"
#include "model/addressbook/FXGroupedContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXLocalIncomingFolder.h"
#include "model/fax/FXOutgoingFax.h"
#include "windows/browser/FXBrowserWindow.h"
#include "windows/composer/FXComposerWindow.h"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString kBoundsKey = QStringLiteral("InspectorBounds");

FXInspectorWindow*& TheInspector() {
    static FXInspectorWindow* inspector = nullptr;
    return inspector;
}

} // namespace

FXInspectorWindow* FXInspectorWindow::Instance() {
    FXInspectorWindow*& inspector = TheInspector();
    if (!inspector) {
        inspector = new FXInspectorWindow;
        inspector->Localize();
        inspector->OpenOnce();
    }
    return inspector;
}

FXInspectorWindow* FXInspectorWindow::Existing() {
    return TheInspector();
}

FXInspectorWindow::FXInspectorWindow()
    : mSteps(std::make_unique<FXInspectorSteps>(*this, [this](bool held) { HoldChanged(held); })) {
    Layout();
    CreateControls();
}

FXInspectorWindow::~FXInspectorWindow() {
    if (TheInspector() == this)
        TheInspector() = nullptr;
}

void FXInspectorWindow::Open() {
    OpenOnce();
}

void FXInspectorWindow::OpenOnce() {
    if (mOpened)
        return;
    mOpened = true;
    QFont small = font();
    small.setPixelSize(11);
    for (QTabWidget* panel : mPanels)
        panel->setFont(small);
    SetTitle(mTarget);
    mHelpButton->setEnabled(false);
    mApply->setEnabled(false);
    const QRect panels = Controls().Rect(mPanels[kAccountPanel]);
    for (QTabWidget* panel : mPanels) {
        panel->hide();
        Controls().SetRect(panel, panels);
    }
    const QRect apply = Controls().Rect(mApply);
    const int width = panels.left() + panels.width() + panels.left();
    const int height = apply.top() + apply.height() + 20;
    mPlacing = true;
    SetContentSize(width, height);
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.left() + available.width() - width - 20, available.top() + 60);
    }
    LoadPreferredPosition(kBoundsKey);
    mPlacing = false;
}

void FXInspectorWindow::SetTarget(const std::shared_ptr<FXAccount>& account,
                                  const std::shared_ptr<FXObject>& target) {
    // The object on view handed again, as a window's focus does: the user's edits stay. While
    // the steps are held (a caution's focus comes back) it also takes the place of a change kept.
    if (target && target == mHanded && account == mHandedAccount) {
        if (mSteps->Held())
            mSteps->Deliver([] {});
        return;
    }
    mSteps->Deliver([this, account, target] { ChangeTarget(account, target); });
}

void FXInspectorWindow::HoldChanged(bool held) {
    const int shown = ShownPanel();
    if (shown >= 0)
        mPanels[shown]->setEnabled(!held);
    if (held) {
        mApplyBeforeHold = mApply->isEnabled();
        mApply->setEnabled(false);
    } else {
        mApply->setEnabled(mApplyBeforeHold);
    }
}

void FXInspectorWindow::ChangeTarget(const std::shared_ptr<FXAccount>& account,
                                     const std::shared_ptr<FXObject>& target) {
    mHanded = target;
    mHandedAccount = account;
    mApply->setEnabled(false);
    mAliasModified = false;
    mPopulating = true;
    mAccount.reset();
    mContact.reset();
    mOutgoingFax.reset();
    mIncomingFax.reset();
    mGroup.reset();
    mFolder.reset();
    SetTitle(target);
    std::shared_ptr<FXObject> shown = target;
    if (auto accountTarget = std::dynamic_pointer_cast<FXAccount>(target)) {
        SetAccount(accountTarget);
    } else if (auto contact = std::dynamic_pointer_cast<FXContact>(target)) {
        if (!SetContact(account, contact)) {
            ContactGone();
            return;
        }
    } else if (auto grouped = std::dynamic_pointer_cast<FXGroupedContact>(target)) {
        shown = grouped->Contact();
        if (!shown || !SetContact(account, grouped->Contact())) {
            ContactGone();
            return;
        }
    } else if (auto outgoing = std::dynamic_pointer_cast<FXOutgoingFax>(target);
               outgoing && !(outgoing->Remote() && outgoing->Confidential())) {
        // Its send changes and deletes its files meanwhile.
        if (FXClaimedFaxNote::Refuse({outgoing}, this))
            ShowNoProperties();
        else
            SetOutgoingFax(outgoing);
    } else if (auto incoming = std::dynamic_pointer_cast<FXIncomingFax>(target)) {
        SetIncomingFax(incoming);
    } else if (auto group = std::dynamic_pointer_cast<FXContactGroup>(target)) {
        SetGroup(group);
    } else if (auto folder = std::dynamic_pointer_cast<FXLocalIncomingFolder>(target)) {
        SetFolder(folder);
    } else {
        ShowNoProperties();
    }
    mTarget = shown;
    SetContextualHelp();
    mPopulating = false;
}

void FXInspectorWindow::ShowNoProperties() {
    ShowPanel(-1);
}

void FXInspectorWindow::ContactGone() {
    // Nothing stale stays on view, and the next target's edits count again.
    ShowNoProperties();
    mContact.reset();
    mTarget.reset();
    SetTitle(nullptr);
    SetContextualHelp();
    mPopulating = false;
}

void FXInspectorWindow::ShowPanel(int shown) {
    for (int panel = 0; panel < mPanels.size(); ++panel)
        mPanels[panel]->setVisible(panel == shown);
    mNoProperties->setVisible(shown < 0);
}

int FXInspectorWindow::ShownPanel() const {
    for (int panel = 0; panel < mPanels.size(); ++panel)
        if (mPanels[panel]->isVisibleTo(const_cast<FXInspectorWindow*>(this)))
            return panel;
    return -1;
}

void FXInspectorWindow::SetTitle(const std::shared_ptr<FXObject>& target) {
    QString key = QStringLiteral("InspectorTitle");
    QStringList arguments;
    if (auto account = std::dynamic_pointer_cast<FXAccount>(target)) {
        key = QStringLiteral("InspectorAccountTitle");
        arguments << account->Name();
    } else if (auto outgoing = std::dynamic_pointer_cast<FXOutgoingFax>(target)) {
        key = QStringLiteral("InspectorOutgoingFaxTitle");
        arguments << outgoing->Subject();
    } else if (auto incoming = std::dynamic_pointer_cast<FXIncomingFax>(target)) {
        key = QStringLiteral("InspectorIncomingFaxTitle");
        arguments << incoming->Subject();
    } else if (auto contact = std::dynamic_pointer_cast<FXContact>(target)) {
        key = QStringLiteral("InspectorContactTitle");
        arguments << contact->Value(QStringLiteral("FullName")).toString();
    } else if (auto group = std::dynamic_pointer_cast<FXContactGroup>(target)) {
        key = QStringLiteral("InspectorGroupTitle");
        arguments << group->Name();
    } else if (auto folder = std::dynamic_pointer_cast<FXLocalIncomingFolder>(target)) {
        key = QStringLiteral("InspectorFolderTitle");
        arguments << folder->Name();
    }
    setWindowTitle(AppServices::LocalizedString(key, arguments));
}

void FXInspectorWindow::Show() {
    try {
        FXWindow* front = nullptr;
        for (FXWindow* window : FXWindow::Windows())
            if (window != this && window->isVisible() && !window->HelperWindow()) {
                front = window;
                break;
            }
        QList<std::shared_ptr<FXObject>> selection;
        std::shared_ptr<FXAccount> account;
        if (auto* browser = qobject_cast<FXBrowserWindow*>(front)) {
            selection = browser->GetFocusedObjects();
            account = browser->ContactAccount();
        } else if (auto* composer = qobject_cast<FXComposerWindow*>(front)) {
            selection = composer->SelectedContacts();
            account = composer->Account();
        }
        // Taken anew, also when it is the object shown before.
        const std::shared_ptr<FXObject> target = selection.size() == 1 ? selection.first() : nullptr;
        if (selection.size() != 1)
            account.reset();
        mSteps->Deliver([this, account, target] { ChangeTarget(account, target); });
        show();
        raise();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXInspectorWindow::moveEvent(QMoveEvent* event) {
    FXWindow::moveEvent(event);
    if (!mPlacing && isVisible())
        Guard([this] { SavePreferredPosition(kBoundsKey); });
}

void FXInspectorWindow::keyPressEvent(QKeyEvent* event) {
    // Return presses Apply wherever the focus is, as a default button does in a dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mApply->isEnabled()) {
        mApply->click();
        return;
    }
    FXWindow::keyPressEvent(event);
}
