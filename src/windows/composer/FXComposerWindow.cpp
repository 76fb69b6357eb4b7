#include "FXComposerWindow.h"

#include "actions/FXAction.h"
#include "actions/FXDeleteAction.h"
#include "actions/FXEditAction.h"
#include "model/fax/FXAttachment.h"
#include "model/fax/FXOutgoingFax.h"
#include "ui/annotate/FXAnnotationPalette.h"
#include "ui/base/ProgressWheel.h"

FXComposerWindow::ActionMaker& FXComposerWindow::SendActionMaker() {
    static ActionMaker maker;
    return maker;
}

FXComposerWindow::ActionMaker& FXComposerWindow::DuplicateActionMaker() {
    static ActionMaker maker;
    return maker;
}

void FXComposerWindow::SetSendActionMaker(ActionMaker maker) {
    SendActionMaker() = std::move(maker);
}

void FXComposerWindow::SetDuplicateActionMaker(ActionMaker maker) {
    DuplicateActionMaker() = std::move(maker);
}

FXComposerWindow::FXComposerWindow(const QList<std::shared_ptr<FXAddressBookItem>>& /*recipients*/)
    : FXComposerWindow(std::make_shared<FXOutgoingFax>()) {}

FXComposerWindow::FXComposerWindow(std::shared_ptr<FXOutgoingFax> fax) : mOutgoingFax(std::move(fax)) {
    Init();
}

FXComposerWindow::~FXComposerWindow() = default;

void FXComposerWindow::Init() {
    SetName(QStringLiteral("FXComposerWindow"));
    setWindowTitle(QStringLiteral("Composer"));
    CreateControls();
    Layout();
    AddMenuHandlers();
    mEditAction = std::make_unique<FXEditAction>(this);
    mDeleteAction = std::make_unique<FXDeleteAction>(this);
    if (SendActionMaker())
        mSendAction = SendActionMaker()(*this);
    if (DuplicateActionMaker())
        mDuplicateAction = DuplicateActionMaker()(*this);
    SetStatusBarMessage(mProgressText);
    SetStatusBarWheel(mProgressWheel);
    SetProgressMessage({});
    SetProgressValue(0);
}

void FXComposerWindow::Show() {
    show();
    raise();
    activateWindow();
}

void FXComposerWindow::Open() {
    OpenForm();
    OpenPreview();
    OpenChrome();
    mPopulating = false;
    EnableControls();
}

void FXComposerWindow::Closing() {
    CancelRendering();
    if (mAnnotationPalette)
        mAnnotationPalette->close();
    mAnnotationPalette = nullptr;
    for (auto* action : {&mEditAction, &mDeleteAction, &mSendAction, &mDuplicateAction})
        action->reset();
}

bool FXComposerWindow::CancelClose(bool /*appQuitting*/) {
    return mSending;
}

std::shared_ptr<FXOutgoingFax> FXComposerWindow::MakeOutgoingFax() {
    ApplyChanges();
    return mOutgoingFax;
}

void FXComposerWindow::OpenForm() {}
