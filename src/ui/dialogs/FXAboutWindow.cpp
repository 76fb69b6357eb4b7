#include "FXAboutWindow.h"

#include "model/resources/FXPictures.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

namespace {

// The same in every language.
const QString kCopyright = QStringLiteral("Copyright \u00A9 2026 Norvane. All rights reserved.");

} // namespace

FXAboutWindow::FXAboutWindow(const QString& version, QWidget* parent)
    : FXWindow(parent), mVersionText(version) {
    // CustomizeWindowHint drops the default title bar buttons, and WindowTitleHint keeps the title
    // bar itself.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    // Qt deletes the window once it has closed, so it has to be created with new, and pointers to
    // it go stale after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without the picture the two labels show on the plain background.
    const QImage backdrop = AboutImage8();
    if (!backdrop.isNull()) {
        QPalette palette = Content()->palette();
        palette.setBrush(QPalette::Window, QPixmap::fromImage(backdrop));
        Content()->setPalette(palette);
        // Without this a child widget would not paint the palette's Window brush, and the picture
        // would not appear.
        Content()->setAutoFillBackground(true);
    }
    SetName(QStringLiteral("FXAboutWindow"));
    CreateControls();
    SetContentSize(390, 261);
    // Comes after SetContentSize, because it freezes whatever size the window has by now.
    setFixedSize(size());
}

void FXAboutWindow::CreateControls() {
    mVersion = new QLabel(QStringLiteral("<version>"));
    // As plain text, the angle brackets of the placeholder are not taken for markup.
    mVersion->setTextFormat(Qt::PlainText);
    mVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette black = mVersion->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    mVersion->setPalette(black);
    AddControl(mVersion, QStringLiteral("Version"), QRect(232, 135, 138, 20), FXLock::None);
    mCopyright = new QLabel(QStringLiteral("<copyright>"));
    mCopyright->setTextFormat(Qt::PlainText);
    mCopyright->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette white = mCopyright->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    mCopyright->setPalette(white);
    QFont bold = mCopyright->font();
    bold.setBold(true);
    // Ten points of the picture's 72 dots an inch, so that the line fits its design height.
    bold.setPixelSize(10);
    mCopyright->setFont(bold);
    AddControl(mCopyright, QStringLiteral("Copyright"), QRect(25, 241, 340, 12), FXLock::None);
}

void FXAboutWindow::Localize() {
    FXWindow::Localize();
    mVersion->setText(mVersionText);
    mCopyright->setText(kCopyright);
}

void FXAboutWindow::Open() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame includes the title bar and borders, and move places the frame's corner, so the
        // whole window is centred. The available area leaves out panels such as a taskbar.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void FXAboutWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Close();
}

void FXAboutWindow::keyPressEvent(QKeyEvent* event) {
    // The box has no close button: Escape is the keyboard's way out.
    if (event->key() != Qt::Key_Escape) {
        // Other keys keep the base window's handling.
        FXWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    Close();
}
