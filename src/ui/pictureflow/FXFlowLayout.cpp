#include "FXFlowLayout.h"

QList<QRect> FXFlowLayout::Squares(const QSize& canvas) {
    QList<QRect> squares(SlotCount);
    int side = static_cast<int>(canvas.height() * 0.8);
    int half = side / 2;
    const int centreLine = static_cast<int>(canvas.height() / 2.0 - half / 8.0);
    squares[Middle] = QRect(canvas.width() / 2 - half, centreLine - half, side, side);
    // The overlap factor is kept in single precision, which decides some shifts by a pixel:
    // a canvas 57 high shifts its second step by 12 where 0.65 in double would give 13.
    float factor = 0.75f;
    for (int step = 1; step < Middle + 1; ++step) {
        const QRect& leftInner = squares[Middle - step + 1];
        const QRect& rightInner = squares[Middle + step - 1];
        const int shift = static_cast<int>(static_cast<double>(factor) * half);
        side = static_cast<int>(side * 0.9);
        half = side / 2;
        const int top = centreLine - half;
        squares[Middle - step] = QRect(leftInner.left() - shift, top, side, side);
        squares[Middle + step] =
            QRect(rightInner.left() + rightInner.width() - side + shift, top, side, side);
        factor = static_cast<float>(static_cast<double>(factor) - 0.1);
    }
    return squares;
}
