#pragma once

#include <QTimer>
#include <QWidget>

// The turning wheel a window shows while it is busy without a known amount: a ring of spokes
// whose darkest one moves on around the ring. The windows show it while busy and hide it
// after; it turns only while it is shown, so an idle window runs no timer for it.
class ProgressWheel : public QWidget {
    Q_OBJECT

public:
    static constexpr int Spokes = 12;
    // One turn a second.
    static constexpr int StepMilliseconds = 1000 / Spokes;

    explicit ProgressWheel(QWidget* parent = nullptr);

    // The spoke at the head of the turn, 0 (straight up) to Spokes - 1, clockwise.
    int Step() const { return mStep; }
    bool Turning() const { return mTimer.isActive(); }

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Turn();

    QTimer mTimer;
    int mStep = 0;
};
