#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>

class QWidget;

// Tells a benchmark how far the client's start has come. With NV_REPORT_FIRST_FRAME set, these
// lines go to standard error, <ns> being the system's monotonic clock (CLOCK_MONOTONIC) in
// nanoseconds at the end of the paint they stand for:
//   "First frame <ns>"  the main window's first paint;
//   "List shown <ns>"   the first paint of its item list with the selected folder's rows, once
//                       the folder has loaded: populated and sorted, as the user sees it.
// With NV_REPORT_QUIT set as well, the client then chooses File > Quit, as the user would:
//   "Quit <ns>"         just before the choice; the benchmark times the rest to the end of
//                       the process.
class FXStartReport : public QObject {
    Q_OBJECT

public:
    // Takes each line, without its line end.
    using Writer = std::function<void(const QByteArray& line)>;

    // Watches the application's paint events when the variable is set; does nothing otherwise.
    static void InstallIfAsked();
    // Watches the application's paint events and hands each line to write; the report deletes
    // itself once both lines are written, after choosing File > Quit when quit is true.
    explicit FXStartReport(Writer write, bool quit = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the item list of the main window shows the rows of its selected folder, which
    // has ended its load; widget is the one about to paint.
    static bool ListShown(const QWidget& widget);
    // last: the list's line, which ends the report.
    void Report(const char* milestone, bool last);

    Writer mWrite;
    bool mQuit = false;
    bool mFramePainted = false;
    bool mListPainted = false;
};
