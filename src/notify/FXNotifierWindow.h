#pragma once

#include "FXFloatingWindow.h"

#include <QList>

#include <memory>

class FXNotification;
class FXViewFaxAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

// The notifier's one notification window: the notices since it was last closed, one at a time
// (server, user, date and what happened), arrows and a count when there are several, and View,
// View All and Close. Closing it stores where it stood and lets the notices go; it only hides.
class FXNotifierWindow : public FXFloatingWindow {
    Q_OBJECT

public:
    explicit FXNotifierWindow(QWidget* parent = nullptr);

    // Adds a notice after the others; the one on show stays.
    void Append(const std::shared_ptr<FXNotification>& notification);
    // Shows the window at the first notice.
    void Show();
    // Lets every notice go and hides the window.
    void Hide();

    const QList<std::shared_ptr<FXNotification>>& Notifications() const { return mNotifications; }
    int Index() const { return mIndex; }
    // The notice on show; none past the end of the list.
    std::shared_ptr<FXNotification> GetNotification() const;

    void Localize() override;

    QGroupBox* GroupBox1() const { return mGroupBox1; }
    QLabel* Message() const { return mMessage; }
    QLabel* Canvas1() const { return mCanvas1; }
    QLabel* NotifierServerLabel() const { return mNotifierServerLabel; }
    QLabel* NotifierForLabel() const { return mNotifierForLabel; }
    QLabel* ServerField() const { return mServerField; }
    QLabel* UserField() const { return mUserField; }
    QPushButton* NotifierView() const { return mNotifierView; }
    QPushButton* NotifierClose() const { return mNotifierClose; }
    QLabel* MessageCount() const { return mMessageCount; }
    QToolButton* NotifierPrevious() const { return mNotifierPrevious; }
    QToolButton* NotifierNext() const { return mNotifierNext; }
    QPushButton* NotifierViewAll() const { return mNotifierViewAll; }
    QLabel* NotifierDateLabel() const { return mNotifierDateLabel; }
    QLabel* DateField() const { return mDateField; }

    void NotifierView_Action();
    void NotifierClose_Action();
    void NotifierPrevious_Action();
    void NotifierNext_Action();
    void NotifierViewAll_Action();

protected:
    void Open() override;
    // A close by the user stores the window's bounds and hides it; a quit closes it for good.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void SetNotification();
    void SetNavigationControls();
    void SaveBounds();
    void View(FXViewFaxAction action);

    QList<std::shared_ptr<FXNotification>> mNotifications;
    int mIndex = 0;

    QGroupBox* mGroupBox1;
    QLabel* mMessage;
    QLabel* mCanvas1;
    QLabel* mNotifierServerLabel;
    QLabel* mNotifierForLabel;
    QLabel* mServerField;
    QLabel* mUserField;
    QPushButton* mNotifierView;
    QPushButton* mNotifierClose;
    QLabel* mMessageCount;
    QToolButton* mNotifierPrevious;
    QToolButton* mNotifierNext;
    QPushButton* mNotifierViewAll;
    QLabel* mNotifierDateLabel;
    QLabel* mDateField;
};
