#pragma once

#include <QImage>
#include <QPointer>
#include <QTreeWidget>

#include <memory>

#include <QMenu>
class UberListboxMenuItem;

// A single-column list that can paint its rows in alternating colours and show a down-arrow
// at the right end of each row; a click on the arrow pops up a drop-down that the owner fills
// at that moment.
class UberListbox : public QTreeWidget {
    Q_OBJECT

public:
    explicit UberListbox(QWidget* parent = nullptr);
    ~UberListbox() override;

    bool mHasDropDownMenu = false;
    bool mStriped = false;

    // The owner's choice from the drop-down.
    void MenuClosing(int index);
    // The width a row has: the list's width less its frame and a shown vertical scroll bar.
    int GetCellWidth() const;
    // Where the arrow sits inside a row of the given height.
    QPoint GetWidgetXY(int cellHeight) const;
    QImage DownArrowPicture() const { return mDownArrowPicture; }
    // The arrow of the row whose drop-down is open.
    QImage DownArrowPicturePressed() const { return mDownArrowPicturePressed; }
    // The drop-down that is open, if any.
    QMenu* CurrentPopup() const { return mPopup; }

signals:
    void MenuDown(int row, int column, UberListboxMenuItem* menu);
    void MenuUp(int index);
    void Open();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& options,
                 const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The arrow picture with its mask as alpha; without the picture, a drawn arrow.
    static QImage MakeArrow(const QImage& image, const QImage& mask, const QColor& fallback);

    std::shared_ptr<UberListboxMenuItem> mCurrentMenu;
    QImage mDownArrowPicture;
    QImage mDownArrowPicturePressed;
    int mPressedRow = -1;
    QPointer<QMenu> mPopup;
    bool mOpened = false;
};
