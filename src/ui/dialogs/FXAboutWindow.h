#pragma once

#include "ui/base/FXWindow.h"

class QKeyEvent;
class QLabel;
class QMouseEvent;

// The client's about box: the about picture with the version and a copyright line over it.
// Application-modal, it closes on any click and on Escape.
class FXAboutWindow : public FXWindow {
    Q_OBJECT

public:
    // version: the program's version text, the one its log names, so that a user reporting
    // it from either place names the same build.
    explicit FXAboutWindow(const QString& version, QWidget* parent = nullptr);

    QLabel* Version() const { return mVersion; }
    QLabel* Copyright() const { return mCopyright; }

    void Localize() override;

protected:
    void Open() override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();

    QString mVersionText;
    QLabel* mVersion;
    QLabel* mCopyright;
};
