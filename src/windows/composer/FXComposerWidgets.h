#pragma once

#include "ui/base/FXControlLayout.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class FXEditArea;
class FXEditField;
class FXListBox;
class FXPicturePane;
class FXPicturePaneEditor;
class FXPicturePaneScrollBar;
class FXPopupButton;
class FXPopupMenu;
class FXToolbar;
class FXToolbarButton;
class FXWindow;
class ProgressWheel;
class QCalendarWidget;
class QCheckBox;
class QImage;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class QWidget;
class SmartSplitter;

// The composer's controls, each under the name it has in the window, made once by Create in
// the window's layout and owned by the window from then on.
struct FXComposerWidgets {
    // Makes the controls in creation order, placed by the window coordinates of their design;
    // the window's toolbar, which only the window makes, comes after the preview's strip.
    void Create(FXWindow& window, const std::function<void()>& createToolbar);
    // A popup's rows change without a change notice while the selected row stays; a selection
    // past the last row selects the last.
    static void FillPopup(FXPopupMenu* popup, const QStringList& rows, const QList<int>& tags = {});
    static void SelectRow(FXPopupMenu* popup, int row);

    QWidget* ViewerToolbar = nullptr;
    FXPopupButton* ComposerZoomPopup = nullptr;
    FXPopupButton* ComposerPagesPopup = nullptr;
    QToolButton* ComposerPreviousPage = nullptr;
    QToolButton* ComposerNextPage = nullptr;
    QToolButton* ComposerZoomIn = nullptr;
    QToolButton* ComposerZoomOut = nullptr;
    QToolButton* ComposerRotateLeft = nullptr;
    QToolButton* ComposerRotateRight = nullptr;
    QToolButton* ComposerRotate180 = nullptr;
    FXPopupButton* ComposerAttachmentsPopup = nullptr;
    FXToolbar* ComposerToolbar = nullptr;
    QTabWidget* ComposerTabs = nullptr;
    // The tab panel's pages: recipients, cover page, options.
    QList<QWidget*> Pages;
    QLineEdit* SubjectField = nullptr;
    FXPopupMenu* Priority = nullptr;
    FXPopupMenu* CoverPage = nullptr;
    QCheckBox* ComposerFineResolution = nullptr;
    FXEditArea* CommentsField = nullptr;
    FXPopupMenu* AccountPopup = nullptr;
    QCheckBox* ComposerPrivate = nullptr;
    FXPopupMenu* SendModePopup = nullptr;
    QLineEdit* BillingFields[3] = {};
    QLabel* BillingLabels[3] = {};
    FXListBox* ContactsList = nullptr;
    FXListBox* RecipientsList = nullptr;
    FXPopupMenu* SenderPopup = nullptr;
    QToolButton* ComposerQuickRecipient = nullptr;
    QToolButton* ComposerAddRecipient = nullptr;
    QToolButton* ComposerRemoveRecipient = nullptr;
    QLabel* ComposerCommentsLabel = nullptr;
    FXPopupMenu* FaxLinePopup = nullptr;
    FXEditField* PhoneCardField = nullptr;
    QRadioButton* ComposerSendNow = nullptr;
    QRadioButton* ComposerSendLater = nullptr;
    QTimeEdit* ScheduledTimeField = nullptr;
    QCalendarWidget* ScheduledDateField = nullptr;
    FXPopupMenu* ComposerFilterField = nullptr;
    FXEditField* ComposerFilterValue = nullptr;
    FXPopupMenu* ComposerFilterCondition = nullptr;
    FXPicturePane* ViewPane = nullptr;
    FXPicturePaneEditor* ViewPaneEditor = nullptr;
    FXPicturePaneScrollBar* ScrollBar1 = nullptr;
    FXPicturePaneScrollBar* ScrollBar2 = nullptr;
    QLabel* ProgressText = nullptr;
    SmartSplitter* VerticalSplit = nullptr;
    ProgressWheel* ProgressWheel1 = nullptr;

private:
    // The preview's strip, the tab panel, the panel's pages' controls, the preview pane and
    // the status line.
    void CreatePreview();
    void CreateTabs();
    void CreatePages();
    void CreatePane();
    QToolButton* AddIconButton(const QString& name, const QRect& rect, QImage (*icon)(), QWidget* parent);
    FXPopupButton* AddPopupButton(const QString& name, const QRect& rect, const QString& caption);
    // A control on a page of the tab panel, placed by the window coordinates of its design.
    void AddPageControl(QWidget* control, const QString& name, int page, const QRect& rect, FXLocks locks,
                        const QString& helpTag = {});
    QLabel* AddLabel(const QString& name, int page, const QRect& rect, const QString& text,
                     FXLocks locks = FXLock::None);
    FXPopupMenu* AddPopupMenu(const QString& name, int page, const QRect& rect, FXLocks locks);

    FXWindow* mWindow = nullptr;
};
