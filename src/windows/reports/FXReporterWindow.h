#pragma once

#include "actions/FXReporterTarget.h"
#include "ui/base/FXWindow.h"
#include "windows/viewer/FXViewerPrinter.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class FXAction;
class FXEditField;
class FXFolder;
class FXMenuItem;
class FXObject;
class FXPicturePane;
class FXPicturePaneScrollBar;
class FXPopupMenu;
class FXReportGenerator;
class FXSessionContext;
class FXToolbarButton;
class QCheckBox;
class QGroupBox;
class QPainter;
class QPrinter;
class QPushButton;
class QTimer;

// A paged report over the faxes of one queue: a title, the scope and date range, the sort
// column and direction and, for outgoing faxes, status filters; a preview of its first page,
// printing of chosen pages and export as tab-separated text. The report is rebuilt from the
// queue on each change of its options, never when the queue changes.
class FXReporterWindow : public FXWindow, public FXReporterTarget {
    Q_OBJECT

public:
    // The report type: what the folder holds.
    enum Kind { Other = 0, Incoming = 1, Outgoing = 2 };

    // A report on the folder, its date ranges counted from the session's clock, laid out on
    // the page setup of its opener (the printer's default without one); dialog answers the
    // print dialog (the desktop's unless given).
    FXReporterWindow(std::shared_ptr<FXFolder> folder, const FXSessionContext& session,
                     FXViewerPrinter::PageSetupSource pageSetup,
                     FXViewerPrinter::PrintDialog dialog = FXViewerPrinter::ShowPrintDialog);
    ~FXReporterWindow() override;

    // FXReporterTarget: the title the user gave the report and its export to a file.
    QString TitleFieldText() const override;
    void Export(const QString& file) override;

    int Type() const { return mType; }
    std::shared_ptr<FXFolder> Folder() const { return mFolder; }
    // The faxes of the last rebuild, filtered and in report order.
    const QList<std::shared_ptr<FXObject>>& Items() const { return mItems; }
    QDateTime FilterStartDate() const { return mFilterStartDate; }
    QDateTime FilterEndDate() const { return mFilterEndDate; }
    // The picture of one sheet of the page setup that the preview shows.
    QImage Preview() const { return mPreview; }
    // How many rebuilds ran; a rebuild is one walk over the queue.
    int Rebuilds() const { return mRebuilds; }
    // The pages the last rebuild counted on the preview's sheet.
    int PageCount() const { return mPageCount; }
    FXAction* ExportAction() const { return mExportAction.get(); }

    bool ModelChanged(FXObject* source, const QString& hint) override;
    void Localize() override;
    void SetToolbarMode(int mode) override;
    void SetToolbarSmallSize(bool value) override;
    void SetToolbarVisible(bool value) override;

    // The controls.
    FXToolbar* ReportToolbar() const { return mToolbar; }
    FXToolbarButton* ReporterExport() const { return mExportButton; }
    FXToolbarButton* ReporterPrint() const { return mPrintButton; }
    FXToolbarButton* HelpButton() const { return mHelpButton; }
    QLabel* ReporterTitleLabel() const { return mTitleLabel; }
    FXEditField* TitleField() const { return mTitleField; }
    QGroupBox* ReporterOptionsBox() const { return mOptionsBox; }
    QLabel* ReporterScopeLabel() const { return mScopeLabel; }
    FXPopupMenu* Scope() const { return mScope; }
    QLabel* ReporterFromLabel() const { return mFromLabel; }
    FXEditField* StartDateField() const { return mStartDateField; }
    QPushButton* StartDateButton() const { return mStartDateButton; }
    QLabel* ReporterToLabel() const { return mToLabel; }
    FXEditField* EndDateField() const { return mEndDateField; }
    QPushButton* EndDateButton() const { return mEndDateButton; }
    QLabel* ReporterSortLabel() const { return mSortLabel; }
    FXPopupMenu* Sort() const { return mSort; }
    QCheckBox* ReporterAscending() const { return mAscending; }
    QGroupBox* ReporterFiltersBox() const { return mFiltersBox; }
    QCheckBox* ReporterIncludeSent() const { return mIncludeSent; }
    QCheckBox* ReporterIncludeFailed() const { return mIncludeFailed; }
    QCheckBox* ReporterIncludeRejected() const { return mIncludeRejected; }
    QCheckBox* ReporterIncludeSuspended() const { return mIncludeSuspended; }
    FXPicturePane* PreviewPane() const { return mPreviewPane; }
    FXPicturePaneScrollBar* VerticalScrollBar() const { return mVerticalScrollBar; }
    QLabel* ProgressText() const { return mProgressText; }
    QTimer* RefreshTimer() const { return mRefreshTimer; }

    // An entry of the shared menu bar by name, looked up anew each time; none when the bar
    // has no such entry.
    FXMenuItem* MenuEntry(const QString& name) const;
    FXMenuItem* MenuViewToolbar() const { return MenuEntry(QStringLiteral("MenuViewToolbar")); }

    // The control handlers.
    void ReporterExport_Action();
    void ReporterPrint_Action();
    void HelpButton_Action();
    void TitleField_TextChange();
    void Scope_Change();
    void StartDateButton_Action();
    void EndDateButton_Action();
    void Sort_Change();
    void ReporterAscending_Action();
    void ReporterIncludeSent_Action();
    void ReporterIncludeFailed_Action();
    void ReporterIncludeRejected_Action();
    void ReporterIncludeSuspended_Action();
    void RefreshTimer_Action();

    // The menu commands the window serves itself.
    bool _MenuExport_Action();
    bool _MenuPrint_Action();
    bool _MenuViewToolbar_Action();

protected:
    void Open() override;
    void Closing() override;
    void Resized() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls0();
    void CreateToolbar();
    QLabel* AddLabel(const QString& name, const QRect& rect, const QString& caption, QWidget* box = nullptr,
                     FXLocks locks = FXLock::None);
    FXEditField* AddField(const QString& name, const QRect& rect, QWidget* box = nullptr,
                          FXLocks locks = FXLock::None);
    QCheckBox* AddCheckBox(const QString& name, const QRect& rect, const QString& caption, QWidget* box,
                           FXLocks locks, void (FXReporterWindow::*entry)());
    QPushButton* AddBevelButton(const QString& name, const QRect& rect, QWidget* box,
                                void (FXReporterWindow::*entry)());
    void AddMenuHandlers();

    // The report options.
    void EnableDateControls(bool enabled);
    void ShowDates();
    void ChooseDate(bool start);
    void SetStatusFilter(bool& filter, const QCheckBox* box);
    // True when the item is to be left out of the report.
    bool Filter(const FXObject& item) const;
    // Asks for a rebuild: the options changes that come while it waits cost one.
    void RepaintPreview();

    // The preview, printing and export.
    void CreatePreview(bool paint);
    void PaintPreview();
    void DoPrint();
    void PrintPages(QPrinter& printer) const;
    // The sort pop-up's column and the direction the options ask for.
    int SortColumn() const;

    const FXSessionContext& mSession;
    std::shared_ptr<FXFolder> mFolder;
    int mType = Other;
    FXViewerPrinter::PageSetupSource mPageSetup;
    FXViewerPrinter::PrintDialog mPrintDialog;
    bool mAdjusting = false;
    bool mOpened = false;
    QDateTime mFilterStartDate;
    QDateTime mFilterEndDate;
    // The second after the range, as the rebuild under way compares with it.
    QDateTime mPastFilterEnd;
    bool mFilterSent = false;
    bool mFilterFailed = false;
    bool mFilterRejected = false;
    bool mFilterSuspended = false;
    QList<std::shared_ptr<FXObject>> mItems;
    QImage mPreview;
    std::unique_ptr<FXReportGenerator> mPreviewer;
    std::unique_ptr<FXAction> mExportAction;
    int mRebuilds = 0;
    int mPageCount = 1;

    FXToolbar* mToolbar = nullptr;
    FXToolbarButton* mExportButton = nullptr;
    FXToolbarButton* mPrintButton = nullptr;
    FXToolbarButton* mHelpButton = nullptr;
    QLabel* mTitleLabel = nullptr;
    FXEditField* mTitleField = nullptr;
    QGroupBox* mOptionsBox = nullptr;
    QLabel* mScopeLabel = nullptr;
    FXPopupMenu* mScope = nullptr;
    QLabel* mFromLabel = nullptr;
    FXEditField* mStartDateField = nullptr;
    QPushButton* mStartDateButton = nullptr;
    QLabel* mToLabel = nullptr;
    FXEditField* mEndDateField = nullptr;
    QPushButton* mEndDateButton = nullptr;
    QLabel* mSortLabel = nullptr;
    FXPopupMenu* mSort = nullptr;
    QCheckBox* mAscending = nullptr;
    QGroupBox* mFiltersBox = nullptr;
    QCheckBox* mIncludeSent = nullptr;
    QCheckBox* mIncludeFailed = nullptr;
    QCheckBox* mIncludeRejected = nullptr;
    QCheckBox* mIncludeSuspended = nullptr;
    FXPicturePane* mPreviewPane = nullptr;
    FXPicturePaneScrollBar* mVerticalScrollBar = nullptr;
    QLabel* mProgressText = nullptr;
    QTimer* mRefreshTimer = nullptr;
};
