#pragma once

#include "model/FXAccount.h"
#include "model/FXFolder.h"
#include "model/FXMonitor.h"
#include "model/FXPreferences.h"
#include "model/FXUser.h"
#include "model/addressbook/FXContact.h"
#include "platform/UiThread.h"
#include "rpc/QueueFixture.h"
#include "ui/base/FXWindow.h"
#include "ui/listkit/FXListBox.h"
#include "ui/listkit/FXListBoxController.h"
#include "windows/browser/FXFolderController.h"

#include "support/TestServices.h"
#include "support/TestSession.h"

#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <functional>
#include <memory>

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
    for (const char* key : {"Unknown", "NoRecipient", "NoSubject", "Private", "BrowserSuspendedState",
                            "Today", "Yesterday", "StatusDeleted", "StatusFailed", "StatusFinished",
                            "StatusImaged", "StatusMaxRetries", "StatusPrinted", "StatusReceived",
                            "StatusRejected", "StatusSent", "StatusSuspended", "StatusWaiting"})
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
    ListNotices(FXFolder& queue, const FXListBox& list) : mQueue(queue), mList(list) {
        queue.AppendMonitor(this);
    }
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

// One queue list controller over one account's queue in a kit window, the user "Jane Doe",
// the list's texts in brackets. MakeFax gives a fax of the queue's kind with every field set.
template <class Controller, class Fax, auto QueueOf, std::shared_ptr<Fax> (*MakeFax)(int)>
class QueueListTest : public ::testing::Test {
protected:
    QueueListTest() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        SetQueueListTexts(services);
        auto user = std::make_shared<FXUser>();
        user->SetName(QStringLiteral("Jane Doe"));
        account->SetUser(user);
        controller = std::make_shared<Controller>(session);
        controller->SetModel((*account.*QueueOf)());
        window.list->SetController(controller);
    }
    ~QueueListTest() override { window.list->SetController(nullptr); }

    std::shared_ptr<Fax> Add(const std::function<void(Fax&)>& change = {}) {
        auto fax = MakeFax(++lastID);
        if (change)
            change(*fax);
        (*account.*QueueOf)()->Append(fax);
        return fax;
    }
    int RowOf(const std::shared_ptr<Fax>& fax) const { return list().Rows()->RowOf(fax.get()); }
    FXListBox& list() const { return *window.list; }
    // The faxes' IDs in row order.
    QList<int> Shown() const {
        QList<int> ids;
        for (const auto& object : list().AllObjects())
            ids << int(std::static_pointer_cast<Fax>(object)->ID().Value());
        return ids;
    }

    TestServices services;
    TestSession session;
    FXPreferences preferences;
    std::shared_ptr<FXAccount> account = FXAccount::New();
    std::shared_ptr<Controller> controller;
    QueueListWindow window;
    int lastID = 0;
};

// The demo account's queue shown in a window while workers load and update it from the
// simulator.
template <class Controller, auto QueueOf> class QueueListLiveTest : public QueueTest {
protected:
    QueueListLiveTest() {
        services.SetPreferences(&preferences);
        SetQueueListTexts(services);
        controller = std::make_shared<Controller>(session);
        controller->SetModel((*account.*QueueOf)());
        window.list->SetController(controller);
    }
    ~QueueListLiveTest() override { window.list->SetController(nullptr); }

    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < window.list->RowCount(); ++row)
            texts << window.list->Cell(row, column);
        return texts;
    }

    FXPreferences preferences;
    std::shared_ptr<Controller> controller;
    QueueListWindow window;
};
