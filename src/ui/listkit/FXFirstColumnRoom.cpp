#include "FXFirstColumnRoom.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

FXFirstColumnRoom::FXFirstColumnRoom(QTreeView& list)
    : QObject(&list), mList(list), mViewport(list.viewport()) {
    mViewport->installEventFilter(this);
    Fit();
    connect(list.header(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { SectionResized(column, newSize); });
    connect(list.header(), &QHeaderView::sectionCountChanged, this, [this] { Fit(); });
}

int FXFirstColumnRoom::Width() const {
    return mWidth >= 0 ? mWidth : mList.header()->sectionSize(0);
}

void FXFirstColumnRoom::SetWidth(int width) {
    mWidth = std::max(width, mList.header()->minimumSectionSize());
    mRoom = 0;
    Fit();
}

bool FXFirstColumnRoom::eventFilter(QObject* watched, QEvent* event) {
    // The list may be going away: only the viewport's own resize reaches it.
    if (event->type() == QEvent::Resize && watched == mViewport)
        Fit();
    return QObject::eventFilter(watched, event);
}

void FXFirstColumnRoom::Fit() {
    QHeaderView* header = mList.header();
    const int last = header->count() - 1;
    // A single column stretches as the last one.
    if (last < 1 || mFitting)
        return;
    const int width = Width();
    // The last column keeps room for its heading, at least a column's default width.
    int others = std::max(header->defaultSectionSize(), header->sectionSizeHint(last));
    for (int column = 1; column < last; ++column)
        if (!header->isSectionHidden(column))
            others += header->sectionSize(column);
    mRoom = std::max(0, mViewport->width() - width - others);
    mWidth = width;
    mFitting = true;
    header->resizeSection(0, width + mRoom);
    mFitting = false;
}

void FXFirstColumnRoom::SectionResized(int column, int newSize) {
    if (mFitting || column == mList.header()->count() - 1)
        return;
    // The user's width, or another part's, less the room the column had been given.
    if (column == 0)
        mWidth = std::max(newSize - mRoom, mList.header()->minimumSectionSize());
    Fit();
}
