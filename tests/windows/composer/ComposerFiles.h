#pragma once

#include "support/TestDocuments.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/pageview/FXPicturePane.h"
#include "windows/composer/FXComposerWindow.h"

#include <QImage>
#include <QSignalBlocker>
#include <QTest>

// A page of A4's width and two inches' length, for documents whose pages' looks do not matter:
// it costs little to draw even on a busy machine.
inline QPageSize StripPage() {
    return QPageSize(QSizeF(595, 144), QPageSize::Point, QString(), QPageSize::ExactMatch);
}

// A document still turning into pages through a test's next steps: it draws in several rounds
// of the drawing processes.
inline constexpr int kLongPdfPages = 60;
inline QString MakeLongPdf() {
    return MakePdf(QStringLiteral("long.pdf"), StripPage(), QPageLayout::Portrait, kLongPdfPages);
}

// Whether an annotation layer holds any mark.
inline bool HasInk(const QImage& layer) {
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (qAlpha(layer.pixel(x, y)) != 0)
                return true;
    return false;
}

// A stroke of the pencil across the middle of the page in view, as the palette's pencil draws.
inline void DrawMark(FXComposerWindow& composer) {
    composer.SetMode(FXAnnotationPaletteOwner::kPencil);
    FXPicturePane* pane = composer.Widgets().ViewPane;
    const QPoint from = pane->rect().center();
    QTest::mousePress(pane, Qt::LeftButton, {}, from);
    QTest::mouseMove(pane, from + QPoint(40, 30));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, from + QPoint(40, 30));
}

// Chooses the send mode row as the user does; the rows that the window's localization fills,
// which the test's language leaves out, are made first. The change shows also for the row
// already chosen.
inline void ChooseSendMode(FXComposerWindow* composer, int row) {
    FXPopupMenu* popup = composer->Widgets().SendModePopup;
    while (popup->count() < 3) {
        const QSignalBlocker silent(popup);
        popup->addItem(QString::number(popup->count()));
        popup->setCurrentIndex(-1);
    }
    if (popup->currentIndex() == row) {
        const QSignalBlocker silent(popup);
        popup->setCurrentIndex(row == -1 ? 0 : -1);
    }
    popup->setCurrentIndex(row);
}
