#pragma once

#include "ui/base/FXWindow.h"

class QLabel;
class QMouseEvent;

// The client's about box: the about picture with the version and a copyright line over it.
// Application-modal, it closes on any click.
class FXAboutWindow : public FXWindow {
    Q_OBJECT

public:
    // The version shown is the long version text, ".", and the non-release number.
    FXAboutWindow(const QString& longVersion, int nonReleaseVersion, QWidget* parent = nullptr);

    static QString VersionText(const QString& longVersion, int nonReleaseVersion);

    QLabel* Version() const { return mVersion; }
    QLabel* Copyright() const { return mCopyright; }

    void Localize() override;

protected:
    void Open() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CreateControls();

    QString mLongVersion;
    int mNonReleaseVersion;
    QLabel* mVersion;
    QLabel* mCopyright;
};
