#include "FXAnnotationPalette.h"

#include "FXAnnotateToolDescWindow.h"
#include "FXDateStamp.h"
#include "base/AppServices.h"
#include "model/annotate/FXAnnotationToolsFile.h"
#include "model/annotate/FXStampPicture.h"
#include "model/resources/FXPictures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

constexpr int kToolSize = 24;
// The "+" and "-" buttons keep this distance from the palette's bottom edge.
constexpr int kSmallButtonsFromBottom = 22;

} // namespace

FXAnnotationPalette::FXAnnotationPalette(FXAnnotationPaletteOwner& owner, FXAnnotationToolList& tools,
                                         FXAnnotationToolsFile& toolsFile, QWidget* parent)
    : FXToolWindow(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, parent),
      mOwner(&owner), mTools(tools), mToolsFile(toolsFile) {
    setAttribute(Qt::WA_DeleteOnClose);
    SetHelperWindow(true);
    mPanButton = MakeToolButton(QStringLiteral("PanButton"), QRect(4, 4, kToolSize, kToolSize), PanIcon(),
                                QStringLiteral("AnnotateToolPan"));
    mPencilButton = MakeToolButton(QStringLiteral("PencilButton"), QRect(4, 32, kToolSize, kToolSize),
                                   PencilIcon(), QStringLiteral("AnnotateToolPencil"));
    mTextButton = MakeToolButton(QStringLiteral("TextButton"), QRect(4, 55, kToolSize, kToolSize), TextIcon(),
                                 QStringLiteral("AnnotateToolText"));
    mWhiteoutButton = MakeToolButton(QStringLiteral("WhiteoutButton"), QRect(4, 78, kToolSize, kToolSize),
                                     WhiteoutIcon(), QStringLiteral("AnnotateToolWhiteout"));
    mEraseButton = MakeToolButton(QStringLiteral("EraseButton"), QRect(4, 101, kToolSize, kToolSize),
                                  EraseIcon(), QStringLiteral("AnnotateToolEraser"));
    mAddToolButton = MakeSmallButton(QStringLiteral("AddToolButton"), QStringLiteral("+"));
    mDeleteToolButton = MakeSmallButton(QStringLiteral("DeleteToolButton"), QStringLiteral("-"));
    const QImage stamps[] = {Stamp1(), Stamp2(), Stamp3(), Stamp4(), Stamp5()};
    for (int i = 0; i < kCustomToolLimit; ++i) {
        mCustToolButtons[i] = MakeToolButton(QStringLiteral("CustTool%1Button").arg(i + 1),
                                             QRect(4, 0, kToolSize, kToolSize), stamps[i]);
        connect(mCustToolButtons[i], &QToolButton::clicked, this,
                [this, number = i + 1] { Guard([&] { CustToolButton_Action(number); }); });
    }
    mDateStampButton = MakeToolButton(QStringLiteral("DateStampButton"), QRect(4, 122, kToolSize, kToolSize),
                                      DatestampIcon(), QStringLiteral("AnnotateToolDateStamp"));
    mPanButton->setChecked(true);

    BindTool(mPanButton, FXAnnotationPaletteOwner::kPan);
    BindTool(mPencilButton, FXAnnotationPaletteOwner::kPencil);
    BindTool(mTextButton, FXAnnotationPaletteOwner::kText);
    BindTool(mWhiteoutButton, FXAnnotationPaletteOwner::kWhiteout);
    BindTool(mEraseButton, FXAnnotationPaletteOwner::kEraser);
    ConnectEntry(mAddToolButton, &QToolButton::clicked, &FXAnnotationPalette::AddToolButton_Action);
    ConnectEntry(mDeleteToolButton, &QToolButton::clicked, &FXAnnotationPalette::DeleteToolButton_Action);
    ConnectEntry(mDateStampButton, &QToolButton::clicked, &FXAnnotationPalette::DateStampButton_Action);
    LoadCustomTools();
}

QToolButton* FXAnnotationPalette::MakeToolButton(const QString& name, const QRect& rect, const QImage& icon,
                                                 const QString& helpTag) {
    QToolButton* button = NewToolButton();
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(QIcon(QPixmap::fromImage(icon)));
    AddControl(button, name, rect, FXLock::Left | FXLock::Top, helpTag);
    if (!helpTag.isEmpty())
        button->setToolTip(AppServices::LocalizedString(helpTag));
    return button;
}

QToolButton* FXAnnotationPalette::MakeSmallButton(const QString& name, const QString& caption) {
    QToolButton* button = NewToolButton();
    button->setText(caption);
    QFont font = button->font();
    font.setPixelSize(8);
    button->setFont(font);
    // LoadCustomTools places it at the bottom edge.
    AddControl(button, name, QRect(), FXLock::Left | FXLock::Top);
    return button;
}

void FXAnnotationPalette::BindTool(QToolButton* button, int mode) {
    connect(button, &QToolButton::clicked, this, [this, button, mode] {
        Guard([&] {
            SelectTool(button);
            if (mOwner)
                mOwner->SetMode(mode);
        });
    });
}

void FXAnnotationPalette::SelectTool(QToolButton* button) {
    for (QToolButton* tool :
         {mPanButton, mPencilButton, mTextButton, mWhiteoutButton, mEraseButton, mDateStampButton})
        tool->setChecked(tool == button);
    for (QToolButton* tool : mCustToolButtons)
        tool->setChecked(tool == button);
}

void FXAnnotationPalette::Closing() {
    SelectTool(mPanButton);
    // Told once; a palette that closed serves no pane any more.
    FXAnnotationPaletteOwner* owner = std::exchange(mOwner, nullptr);
    if (!owner)
        return;
    owner->SetMode(FXAnnotationPaletteOwner::kPan);
    owner->AnnotationPaletteClosed();
}

void FXAnnotationPalette::LoadCustomTools() {
    const int count = int(mTools.size());
    const int height = kOrigHeight + kCustomToolRow * count;
    SetToolSize(kWidth, height);
    SetContentSize(kWidth, height);
    const QRect dateStamp = Controls().Rect(mDateStampButton);
    int top = dateStamp.bottom();
    for (int i = 0; i < kCustomToolLimit; ++i) {
        QToolButton* button = mCustToolButtons[i];
        // Buttons past the list's end are out of the way.
        button->setVisible(i < count);
        if (i >= count)
            continue;
        button->setToolTip(mTools[i]->mSummary);
        Controls().SetRect(button, QRect(dateStamp.left(), top, kToolSize, kToolSize));
        top += kToolSize - 1;
    }
    // "+" and "-" stay at the bottom edge.
    const int smallTop = height - kSmallButtonsFromBottom;
    Controls().SetRect(mAddToolButton, QRect(4, smallTop, 12, 12));
    Controls().SetRect(mDeleteToolButton, QRect(16, smallTop, 11, 12));
}

void FXAnnotationPalette::CustToolButton_Action(int number) {
    SelectTool(mCustToolButtons[number - 1]);
    if (!mOwner || mTools.size() < number)
        return;
    mOwner->SetPasteNum(number);
    mOwner->SetMode(FXAnnotationPaletteOwner::kStamp);
    mOwner->SetPasteTool(mTools[number - 1]);
}

void FXAnnotationPalette::AddToolButton_Action() {
    if (mTools.size() >= kCustomToolLimit)
        return;
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0) {
        auto* box =
            new QMessageBox(QMessageBox::Warning, QString(),
                            AppServices::LocalizedString(QStringLiteral("AnnotateNoClipboardPicture")),
                            QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    auto tool = std::make_shared<FXAnnotationTool>();
    tool->mName = QStringLiteral("Tool") + QString::number(mTools.size() + 1);
    tool->mPicture = FXStampPicture::Grey(picture);
    auto* dialog = new FXAnnotateToolDescWindow(tool, this);
    connect(dialog, &FXSheet::Finished, this, [this, dialog, tool] {
        Guard([&] {
            if (dialog->Accepted())
                AppendTool(tool);
        });
    });
    dialog->ShowModalWithin(this);
}

void FXAnnotationPalette::AppendTool(const std::shared_ptr<FXAnnotationTool>& tool) {
    const FXAnnotationToolList before = mTools;
    mTools.append(tool);
    SaveTools(before);
    LoadCustomTools();
}

void FXAnnotationPalette::DeleteToolButton_Action() {
    for (int i = 0; i < kCustomToolLimit; ++i) {
        if (!mCustToolButtons[i]->isChecked() || i >= mTools.size())
            continue;
        const FXAnnotationToolList before = mTools;
        mTools.removeAt(i);
        SaveTools(before);
        LoadCustomTools();
        SelectTool(mPanButton);
        if (mOwner)
            mOwner->SetMode(FXAnnotationPaletteOwner::kPan);
        return;
    }
}

void FXAnnotationPalette::SaveTools(const FXAnnotationToolList& before) {
    try {
        mToolsFile.Save(mTools);
    } catch (...) {
        // The palette keeps showing what the file holds.
        mTools = before;
        throw;
    }
}

void FXAnnotationPalette::DateStampButton_Action() {
    const QImage picture = FXDateStamp::Picture(FXDateStamp::Text(mClock()));
    if (picture.isNull()) {
        AppServices::Log(QStringLiteral("Annotations: Datestamp image is nil."));
        // The click's own flip undone: the tool stays as it was.
        mDateStampButton->setChecked(!mDateStampButton->isChecked());
        return;
    }
    mDateStampTool->mName = QStringLiteral("Datestamp");
    mDateStampTool->mPicture = picture;
    SelectTool(mDateStampButton);
    if (!mOwner)
        return;
    mOwner->SetMode(FXAnnotationPaletteOwner::kDateStamp);
    mOwner->SetPasteTool(mDateStampTool);
}
