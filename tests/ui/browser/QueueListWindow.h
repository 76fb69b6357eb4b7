#pragma once

#include "model/FXFolder.h"
#include "model/FXMonitor.h"
#include "model/addressbook/FXContact.h"
#include "ui/base/FXWindow.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxController.h"

#include "support/TestServices.h"

#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <gtest/gtest.h>

// A window of the kit that shows one list, as the main window shows a queue; it counts the
// list's requests to bring its controls into line.
class QueueListWindow : public FXWindow {
public:
    QueueListWindow() {
        SetName(QStringLiteral("QueueListWindow"));
        list = new FXListBox;
        list->SetMultipleSelection(true);
        AddControl(list, QStringLiteral("QueueList"), QRect(0, 0, 760, 260),
                   FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
        SetContentSize(760, 260);
    }
    void EnableControls() override { ++enabled; }

    FXListBox* list;
    int enabled = 0;
};

inline QDateTime At(int year, int month, int day, int hour = 12, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

inline QString ShortTime(int hour, int minute) {
    return QLocale::system().toString(QTime(hour, minute), QLocale::ShortFormat);
}

inline std::shared_ptr<FXContact> Contact(const QString& name) {
    auto contact = std::make_shared<FXContact>();
    contact->SetValue(QStringLiteral("FullName"), name);
    return contact;
}

// Every text the queue lists look up reads as its key in brackets, so that a test sees which
// text a cell took.
inline void SetQueueListTexts(TestServices& services) {
    for (const char* key :
         {"Unknown", "NoRecipient", "NoSubject", "Private", "BrowserSuspendedState", "Today", "Yesterday",
          "StatusDeleted", "StatusFailed", "StatusFinished", "StatusImaged", "StatusMaxRetries", "StatusPrinted",
          "StatusReceived", "StatusRejected", "StatusSent", "StatusSuspended", "StatusWaiting"})
        services.SetText(QLatin1String(key), QStringLiteral("[%1]").arg(QLatin1String(key)));
}

// What a cell's text paint event left for the list to draw with: the colour, invalid when the
// list's own stays, and the weight.
struct TextLook {
    QColor colour;
    bool bold = false;
};

inline TextLook LookOf(FXListBox& list, int row, int column) {
    const QColor listColour(1, 2, 3);
    QImage canvas(8, 8, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    painter.setPen(listColour);
    painter.setFont(QFont());
    const bool drawn = list.Controller()->EventCellTextPaint(painter, QRect(0, 0, 8, 8), row, column);
    EXPECT_FALSE(drawn) << "the list draws the text itself";
    const QColor colour = painter.pen().color();
    return {colour == listColour ? QColor() : colour, painter.font().bold()};
}

// Watches a queue after its list: for each notice, its hint, whether the queue was loading and
// how many rows the list then showed.
class ListNotices final : public FXMonitor {
public:
    ListNotices(FXFolder& queue, const FXListBox& list) : mQueue(queue), mList(list) { queue.AppendMonitor(this); }
    ~ListNotices() { mQueue.RemoveMonitor(this); }

    bool ModelChanged(FXObject* /*source*/, const QString& hint) override {
        seen.append({hint, mQueue.Loading(), mList.RowCount()});
        return false;
    }

    struct Notice {
        QString hint;
        bool loading;
        int rows;
    };
    QList<Notice> seen;

private:
    FXFolder& mQueue;
    const FXListBox& mList;
};
