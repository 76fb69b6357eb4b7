#pragma once

#include "ui/base/FXSheet.h"

#include <QList>
#include <QPageLayout>
#include <QPageSize>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Asks for the paper size and the orientation of the application's page setup; the margins
// stay as they were. It offers the sizes it is given, and the size of the setup among them
// even where the list lacks it.
class FXPageSetupWindow : public FXSheet {
    Q_OBJECT

public:
    FXPageSetupWindow(const QPageLayout& setup, const QList<QPageSize>& sizes, QWidget* parent = nullptr);

    // The setup as chosen; read it once the sheet was accepted.
    QPageLayout PageSetup() const { return mPageSetup; }

    QComboBox* PaperSizePopup() const { return mPaperSizePopup; }
    QRadioButton* Portrait() const { return mPortrait; }
    QRadioButton* Landscape() const { return mLandscape; }
    QPushButton* OKButton() const { return mOKButton; }
    QPushButton* CancelButton() const { return mCancelButton; }

    void OKButton_Action();
    void CancelButton_Action();

private:
    void CreateControls();

    QPageLayout mPageSetup;
    QList<QPageSize> mSizes;

    QComboBox* mPaperSizePopup;
    QRadioButton* mPortrait;
    QRadioButton* mLandscape;
    QPushButton* mOKButton;
    QPushButton* mCancelButton;
};
