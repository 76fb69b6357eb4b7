#pragma once

#include "support/TestDocuments.h"
#include "ui/pageview/FXPicturePane.h"
#include "windows/composer/FXComposerWindow.h"

#include <QImage>
#include <QTest>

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
    FXPicturePane* pane = composer.ViewPane();
    const QPoint from = pane->rect().center();
    QTest::mousePress(pane, Qt::LeftButton, {}, from);
    QTest::mouseMove(pane, from + QPoint(40, 30));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, from + QPoint(40, 30));
}
