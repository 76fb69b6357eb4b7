#pragma once

#include "FXAnnotationPaletteOwner.h"
#include "model/annotate/FXAnnotationTool.h"
#include "ui/base/FXWindow.h"
#include "widgets/FXToolWindow.h"

#include <QDateTime>
#include <QToolButton>

#include <array>
#include <functional>
#include <memory>

class FXAnnotationToolsFile;

// The floating column of annotation tools for one window's page pane: pan, pencil, text,
// whiteout, eraser and date stamp, then a button per custom stamp (five at most) with "+" to
// add one from the clipboard and "-" to delete the chosen one. The pressed button is the pane's
// tool; the palette tells its owner, never the pane itself. Built hidden; its maker places and
// shows it. Closing puts the pane back to pan, tells the owner and deletes the palette.
class FXAnnotationPalette : public FXToolWindow<FXWindow> {
    Q_OBJECT

public:
    static constexpr int kCustomToolLimit = 5;
    static constexpr int kWidth = 32;
    // Before any custom stamp button shows; each one adds a row.
    static constexpr int kOrigHeight = 174;
    static constexpr int kCustomToolRow = 24;

    // The tools list and its file are the application's; the palette changes the list and saves
    // it whole after each change.
    FXAnnotationPalette(FXAnnotationPaletteOwner& owner, FXAnnotationToolList& tools,
                        FXAnnotationToolsFile& toolsFile, QWidget* parent = nullptr);

    // The moment a date stamp shows when its button is used; the present by default.
    void SetClock(std::function<QDateTime()> clock) { mClock = std::move(clock); }

    QToolButton* PanButton() const { return mPanButton; }
    QToolButton* PencilButton() const { return mPencilButton; }
    QToolButton* TextButton() const { return mTextButton; }
    QToolButton* WhiteoutButton() const { return mWhiteoutButton; }
    QToolButton* EraseButton() const { return mEraseButton; }
    QToolButton* AddToolButton() const { return mAddToolButton; }
    QToolButton* DeleteToolButton() const { return mDeleteToolButton; }
    // Number 1 to 5.
    QToolButton* CustToolButton(int number) const { return mCustToolButtons.at(number - 1); }
    QToolButton* DateStampButton() const { return mDateStampButton; }

    // Shows the tool button pressed and every other one released.
    void SelectTool(QToolButton* button);

protected:
    void Closing() override;

private:
    QToolButton* MakeToolButton(const QString& name, const QRect& rect, const QImage& icon,
                                const QString& helpTag = {});
    QToolButton* MakeSmallButton(const QString& name, const QString& caption);
    // A built-in tool's button: pressed, and the pane in the tool's mode.
    void BindTool(QToolButton* button, int mode);
    void AddToolButton_Action();
    void AppendTool(const std::shared_ptr<FXAnnotationTool>& tool);
    void DeleteToolButton_Action();
    // Custom stamp button 1 to 5.
    void CustToolButton_Action(int number);
    void DateStampButton_Action();
    // One button per tool under the date stamp button, each overlapping the one above by a
    // pixel, and the palette's height to match.
    void LoadCustomTools();
    // Saves the changed list; on a failure puts the list back as it was and raises.
    void SaveTools(const FXAnnotationToolList& before);

    FXAnnotationPaletteOwner* mOwner;
    FXAnnotationToolList& mTools;
    FXAnnotationToolsFile& mToolsFile;
    std::function<QDateTime()> mClock = [] {
        return QDateTime::currentDateTime();
    };
    // The palette's own date stamp, refilled at every use of its button.
    std::shared_ptr<FXAnnotationTool> mDateStampTool = std::make_shared<FXAnnotationTool>();

    QToolButton* mPanButton;
    QToolButton* mPencilButton;
    QToolButton* mTextButton;
    QToolButton* mWhiteoutButton;
    QToolButton* mEraseButton;
    QToolButton* mAddToolButton;
    QToolButton* mDeleteToolButton;
    std::array<QToolButton*, kCustomToolLimit> mCustToolButtons{};
    QToolButton* mDateStampButton;
};
