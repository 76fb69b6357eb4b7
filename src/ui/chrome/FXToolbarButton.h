#pragma once

#include <QImage>
#include <QWidget>

// One command button of a toolbar, drawn by the program: icon, caption or both, large or
// small. A press shows the pressed look; a release inside raises Action.
class FXToolbarButton : public QWidget {
    Q_OBJECT

public:
    explicit FXToolbarButton(QWidget* parent = nullptr);

    QString Caption;
    // 0 icon and caption, 1 icon only, 2 caption only; set by the toolbar.
    int Mode = 0;
    QImage LargeDisabledIcon;
    QImage SmallDisabledIcon;

    QImage LargeIcon() const { return mLargeIcon; }
    void SetLargeIcon(const QImage& picture);
    QImage SmallIcon() const { return mSmallIcon; }
    void SetSmallIcon(const QImage& picture);
    bool SmallSize() const { return mSmallSize; }
    void SetSmallSize(bool value);
    bool Pressed() const { return mPressed; }

    int PreferredWidth() const;
    int PreferredHeight() const;

    static QImage MakePressedIcon(const QImage& picture);
    static QImage MakeDisabledIcon(const QImage& picture);

signals:
    void Action();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int HorizontalBorder = 6;
    static constexpr int VerticalBorder = 1;
    static constexpr int TextIconGap = 1;

    QFont CaptionFont() const;
    bool Inside(const QPoint& point) const;
    int IconBox() const { return mSmallSize ? 16 : 32; }
    void SetPressed(bool pressed);

    QImage mLargeIcon;
    QImage mSmallIcon;
    QImage mPressedIcon;
    bool mSmallSize = false;
    bool mPressed = false;
    bool mTracking = false;
};
