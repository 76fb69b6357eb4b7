#include "FXAnnotateToolDescWindow.h"

#include "model/annotate/FXStampPicture.h"

#include <QEvent>
#include <QPainter>

FXAnnotateToolDescWindow::FXAnnotateToolDescWindow(std::shared_ptr<FXAnnotationTool> tool, QWidget* parent)
    : FXSheet(parent), mTool(std::move(tool)), mCanvas(new QWidget),
      mOKButton(MakeButton(QStringLiteral("OK"), true)),
      mCancelButton(MakeButton(QStringLiteral("Cancel"), false)), mDescriptionField(new QLineEdit),
      mLabel(new QLabel(QStringLiteral("Description:"))) {
    SetName(QStringLiteral("FXAnnotateToolDescWindow"));
    setWindowTitle(QStringLiteral("Tool Description"));
    mCanvas->setEnabled(false);
    mCanvas->setFocusPolicy(Qt::NoFocus);
    mCanvas->installEventFilter(this);
    AddControl(mCanvas, QStringLiteral("AnnotateToolDescPreview"), QRect(20, 85, 261, 97),
               FXLock::Left | FXLock::Top);
    AddControl(mOKButton, QStringLiteral("OKButton"), QRect(206, 208, 75, 20), FXLock::Left | FXLock::Top);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(119, 208, 75, 20),
               FXLock::Left | FXLock::Top);
    SetCancelButton(mCancelButton);
    AddControl(mDescriptionField, QStringLiteral("AnnotateToolDescField"), QRect(20, 43, 261, 22),
               FXLock::Left | FXLock::Top);
    AddControl(mLabel, QStringLiteral("AnnotateToolDescLabel"), QRect(18, 17, 100, 20),
               FXLock::Left | FXLock::Top);
    setTabOrder(mOKButton, mCancelButton);
    setTabOrder(mCancelButton, mDescriptionField);
    ConnectEntry(mOKButton, &QPushButton::clicked, &FXAnnotateToolDescWindow::OKButton_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXAnnotateToolDescWindow::CancelButton_Action);
    ConnectEntry(mDescriptionField, &QLineEdit::textChanged,
                 &FXAnnotateToolDescWindow::DescriptionField_TextChange);
    SetContentSize(301, 248);
    setFixedSize(size());
}

QPoint FXAnnotateToolDescWindow::PreviewOrigin(const QSize& picture, const QSize& canvas) {
    if (picture.width() > canvas.width() || picture.height() > canvas.height())
        return {0, 0};
    return {(canvas.width() - picture.width()) / 2, (canvas.height() - picture.height()) / 2};
}

void FXAnnotateToolDescWindow::Open() {
    mAccepted = false;
    mDescriptionField->setFocus();
}

bool FXAnnotateToolDescWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mCanvas && event->type() == QEvent::Paint)
        Guard([this] { Canvas1_Paint(); });
    return FXSheet::eventFilter(watched, event);
}

void FXAnnotateToolDescWindow::Canvas1_Paint() {
    if (!mTool || mTool->mPicture.isNull())
        return;
    // Through the white of the stamp the dialog's background shows.
    QPainter painter(mCanvas);
    painter.drawImage(PreviewOrigin(mTool->mPicture.size(), mCanvas->size()),
                      FXStampPicture::Transparent(mTool->mPicture));
}

void FXAnnotateToolDescWindow::DescriptionField_TextChange() {
    mOKButton->setEnabled(!mDescriptionField->text().isEmpty());
}

void FXAnnotateToolDescWindow::OKButton_Action() {
    mAccepted = true;
    mTool->mSummary = mDescriptionField->text();
    Close();
}

void FXAnnotateToolDescWindow::CancelButton_Action() {
    mAccepted = false;
    Close();
}
