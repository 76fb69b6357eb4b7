/*
 * Builds a row of checkable tool buttons whose ids in an exclusive button group equal their
 * positions, so that the group's checked id serves directly as the selected index.
 */
#include "FXSegmentedControl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPixmap>
#include <QToolButton>

FXSegmentedControl::FXSegmentedControl(QWidget* parent)
    : QWidget(parent), mGroup(new QButtonGroup(this)), mLayout(new QHBoxLayout(this)) {
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    mGroup->setExclusive(true);
    // idClicked follows clicks and not setChecked, which keeps SetSelectedIndex quiet.
    connect(mGroup, &QButtonGroup::idClicked, this, &FXSegmentedControl::Action);
}

void FXSegmentedControl::AppendSegment(const QImage& icon, int width) {
    auto* segment = new QToolButton(this);
    segment->setCheckable(true);
    segment->setFocusPolicy(Qt::NoFocus);
    segment->setIcon(QPixmap::fromImage(icon));
    segment->setFixedWidth(width);
    // Count is taken before the button joins the group: the first segment gets id 0, the next one
    // 1.
    mGroup->addButton(segment, Count());
    mLayout->addWidget(segment);
    mWidth += width;
}

int FXSegmentedControl::Count() const {
    return static_cast<int>(mGroup->buttons().size());
}

int FXSegmentedControl::SelectedIndex() const {
    return mGroup->checkedId();
}

void FXSegmentedControl::SetSelectedIndex(int index) {
    if (QAbstractButton* segment = mGroup->button(index))
        segment->setChecked(true);
}
