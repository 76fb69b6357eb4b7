/*
 * Offers paper sizes and the two orientations, and writes the choice into its own copy of the page
 * layout. The constructor makes sure the layout's size is in mSizes before CreateControls fills
 * the popup, one item per size in the same order, so that a popup index is also an index into
 * mSizes. OKButton_Action is the one place that changes the copy; after Cancel it is still the
 * setup passed in.
 */
#include "FXPageSetupWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

FXPageSetupWindow::FXPageSetupWindow(const QPageLayout& setup, const QList<QPageSize>& sizes, QWidget* parent)
    : FXSheet(parent), mPageSetup(setup), mSizes(sizes) {
    // isEquivalentTo compares the measures and not the names, so a size listed under another name
    // counts as present. mSizes is the dialog's copy, so prepending leaves the caller's list as it
    // was.
    const auto current = std::find_if(mSizes.cbegin(), mSizes.cend(), [&](const QPageSize& size) {
        return size.isEquivalentTo(setup.pageSize());
    });
    if (current == mSizes.cend())
        mSizes.prepend(setup.pageSize());
    SetName(QStringLiteral("FXPageSetupWindow"));
    setWindowTitle(QStringLiteral("Page Setup"));
    CreateControls();
    SetContentSize(300, 146);
    setFixedSize(size());
}

void FXPageSetupWindow::CreateControls() {
    auto* sizeLabel = new QLabel(QStringLiteral("Paper size:"));
    AddControl(sizeLabel, QStringLiteral("PageSetupPaperSize"), QRect(20, 20, 90, 20),
               FXLock::Left | FXLock::Top);
    mPaperSizePopup = new QComboBox;
    // Sizes of one measure under two names (A4 and A4 Small) show the setup's own name.
    const QPageSize current = mPageSetup.pageSize();
    // The first equivalent size is taken, and a later one replaces it only if its id is the
    // setup's. With Letter, A4 and A4 Small listed and A4 Small set up, index 1 is chosen first
    // and then 2; with A4 set up, it stays 1.
    int selected = -1;
    for (const QPageSize& size : std::as_const(mSizes)) {
        mPaperSizePopup->addItem(size.name());
        const bool same = size.isEquivalentTo(current);
        if (same && (selected < 0 || size.id() == current.id()))
            selected = mPaperSizePopup->count() - 1;
    }
    mPaperSizePopup->setCurrentIndex(selected);
    AddControl(mPaperSizePopup, QStringLiteral("PageSetupPaperSizePopup"), QRect(115, 19, 165, 22),
               FXLock::Left | FXLock::Top);
    auto* orientationLabel = new QLabel(QStringLiteral("Orientation:"));
    AddControl(orientationLabel, QStringLiteral("PageSetupOrientation"), QRect(20, 54, 90, 20),
               FXLock::Left | FXLock::Top);
    // Radio buttons under one parent exclude each other, so checking one is enough, and
    // OKButton_Action need ask just mLandscape.
    mPortrait = new QRadioButton(QStringLiteral("Portrait"));
    AddControl(mPortrait, QStringLiteral("PageSetupPortrait"), QRect(115, 54, 165, 20),
               FXLock::Left | FXLock::Top);
    mLandscape = new QRadioButton(QStringLiteral("Landscape"));
    AddControl(mLandscape, QStringLiteral("PageSetupLandscape"), QRect(115, 76, 165, 20),
               FXLock::Left | FXLock::Top);
    (mPageSetup.orientation() == QPageLayout::Landscape ? mLandscape : mPortrait)->setChecked(true);

    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(104, 112, 84, 20),
               FXLock::Left | FXLock::Top);
    SetCancelButton(mCancelButton);
    mOKButton = MakeButton(QStringLiteral("OK"), true);
    AddControl(mOKButton, QStringLiteral("OKButton"), QRect(196, 112, 84, 20), FXLock::Left | FXLock::Top);

    ConnectEntry(mOKButton, &QPushButton::clicked, &FXPageSetupWindow::OKButton_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXPageSetupWindow::CancelButton_Action);
}

void FXPageSetupWindow::OKButton_Action() {
    const int chosen = mPaperSizePopup->currentIndex();
    // Without a current item the page size stays as it was.
    if (chosen >= 0)
        mPageSetup.setPageSize(mSizes[chosen]);
    mPageSetup.setOrientation(mLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    CloseAccepted();
}

void FXPageSetupWindow::CancelButton_Action() {
    Close();
}
