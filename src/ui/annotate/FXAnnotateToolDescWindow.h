#pragma once

#include "model/annotate/FXAnnotationTool.h"
#include "ui/base/FXSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

// Asks for a new custom stamp's description under a preview of its picture. OK stores the
// text, exactly as typed, in the tool's mSummary; Cancel and closing leave the tool as it was.
class FXAnnotateToolDescWindow : public FXSheet {
    Q_OBJECT

public:
    explicit FXAnnotateToolDescWindow(std::shared_ptr<FXAnnotationTool> tool, QWidget* parent = nullptr);

    // Where the preview draws a picture of that size: centred when it fits the canvas, else
    // at the top-left corner, cut off at the edges. Never scaled.
    static QPoint PreviewOrigin(const QSize& picture, const QSize& canvas);

    bool Accepted() const { return mAccepted; }
    QWidget* Canvas1() const { return mCanvas; }
    QPushButton* OKButton() const { return mOKButton; }
    QPushButton* CancelButton() const { return mCancelButton; }
    QLineEdit* DescriptionField() const { return mDescriptionField; }
    QLabel* Label1() const { return mLabel; }

protected:
    void Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Canvas1_Paint();
    void OKButton_Action();
    void CancelButton_Action();
    void DescriptionField_TextChange();

    std::shared_ptr<FXAnnotationTool> mTool;
    bool mAccepted = false;
    QWidget* mCanvas;
    QPushButton* mOKButton;
    QPushButton* mCancelButton;
    QLineEdit* mDescriptionField;
    QLabel* mLabel;
};
