#include "support/EventWait.h"
#include "support/TestServices.h"
#include "ui/dialogs/FXAboutWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

TEST(AboutWindow, ShowsTheVersionOverTableTextsCentredAndClosesOnAClick) {
    TestServices services;
    services.SetText(QStringLiteral("Version"), QStringLiteral("table version"));
    services.SetText(QStringLiteral("Copyright"), QStringLiteral("table copyright"));
    const QPointer<FXAboutWindow> about = new FXAboutWindow(QStringLiteral("1.0.0d4"));
    about->show();
    EXPECT_EQ(about->Version()->text(), QStringLiteral("1.0.0d4"));
    EXPECT_NE(about->Copyright()->text(), QStringLiteral("table copyright"));
    EXPECT_TRUE(about->Copyright()->text().startsWith(QStringLiteral("Copyright")));
    EXPECT_EQ(about->size(), QSize(390, 261));
    EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((about->frameGeometry().center() - centre).manhattanLength(), 2);

    QTest::mouseClick(about->Version(), Qt::LeftButton);
    EXPECT_TRUE(about->Closed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(WaitFor([&] { return about.isNull(); }, 5000));
}

TEST(AboutWindow, MenuCloseClosesIt) {
    TestServices services;
    const QPointer<FXAboutWindow> about = new FXAboutWindow(QStringLiteral("1.0.0d4"));
    about->show();
    about->MenuHandlers().Run(QStringLiteral("MenuClose"));
    EXPECT_TRUE(about->Closed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(WaitFor([&] { return about.isNull(); }, 5000));
}

TEST(AboutWindow, EscapeClosesIt) {
    TestServices services;
    const QPointer<FXAboutWindow> about = new FXAboutWindow(QStringLiteral("1.0.0d4"));
    about->show();
    QTest::keyClick(about.data(), Qt::Key_Escape);
    EXPECT_TRUE(about->Closed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(WaitFor([&] { return about.isNull(); }, 5000));
}
