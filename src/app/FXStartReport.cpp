#include "FXStartReport.h"

#include "model/FXFolder.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxController.h"
#include "windows/browser/FXBrowserWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

void FXStartReport::InstallIfAsked() {
    if (qEnvironmentVariableIsEmpty("NV_REPORT_FIRST_FRAME"))
        return;
    new FXStartReport(
        [](const QByteArray& line) {
            std::fprintf(stderr, "%s\n", line.constData());
            std::fflush(stderr);
        },
        !qEnvironmentVariableIsEmpty("NV_REPORT_QUIT"));
}

FXStartReport::FXStartReport(Writer write, bool quit)
    : QObject(QCoreApplication::instance()), mWrite(std::move(write)), mQuit(quit) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool FXStartReport::ListShown(const QWidget& widget) {
    const auto* window = qobject_cast<const FXBrowserWindow*>(widget.window());
    const FXListBox* list = window ? window->ItemList() : nullptr;
    if (!list || &widget != list->viewport() || list->RowCount() == 0 || !list->Controller())
        return false;
    const auto* folder = dynamic_cast<const FXFolder*>(window->SelectedFolder().get());
    return folder && !folder->Loading() && list->Controller()->Model() == folder;
}

bool FXStartReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        const auto& widget = static_cast<const QWidget&>(*watched);
        if (!mFramePainted && qobject_cast<const FXBrowserWindow*>(widget.window())) {
            mFramePainted = true;
            // The window's widgets paint in one pass; the report waits for its end.
            QTimer::singleShot(0, this, [this] { Report("First frame", false); });
        }
        if (mFramePainted && !mListPainted && ListShown(widget)) {
            mListPainted = true;
            QTimer::singleShot(0, this, [this] { Report("List shown", true); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void FXStartReport::Report(const char* milestone, bool last) {
    const auto write = [this](const char* line) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
        mWrite(QByteArray(line) + ' ' + QByteArray::number(nanoseconds));
    };
    write(milestone);
    if (!last)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
    if (mQuit) {
        write("Quit");
        FXMenuBar::Instance()->Dispatch(FXMenuBar::Instance()->Find(QStringLiteral("MenuQuit")), nullptr);
    }
}
