#pragma once

#include "FXControlLayout.h"
#include "FXToolbarRow.h"
#include "base/FXWorker.h"
#include "model/FXMonitor.h"
#include "model/FXProgressMonitor.h"
#include "ui/chrome/FXToolbar.h"
#include "ui/chrome/FXToolbarButton.h"
#include "ui/foundation/FXMenuHandlers.h"
#include "widgets/FXWindowBasics.h"

#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>

class FXMenuBar;
class HCMenu;
class FXPreferences;

// The base of every window: controls placed at their design coordinates and kept at their
// locked edges, localization by name, closing with veto and hide, geometry in the preferences,
// status bar progress and a toolbar whose mode, size and visibility move the other controls.
class FXWindow : public QMainWindow, public FXMonitor, public FXProgressMonitor, public FXMenuTarget {
    Q_OBJECT

public:
    // The application's preferences, where windows keep their geometry and toolbar settings.
    static FXPreferences* Preferences();
    // Opens a help page under the help folder (the application's help command).
    static void SetHelpOpener(std::function<void(const QString& path)> opener);
    // The one error boundary of the windows. Every UI entry runs through it: Open, the
    // ..._Action and ..._Change methods, event handlers and the completions of background work.
    // A failure goes to AppServices::ReportError, which logs it and shows it to the user;
    // nothing escapes into Qt's event dispatch.
    static void Guard(const std::function<void()>& entry);
    // The client's windows, the last activated first; those never activated follow in the
    // order they were made.
    static QList<FXWindow*> Windows();

    explicit FXWindow(QWidget* parent = nullptr);
    ~FXWindow() override;

    QString Name() const { return mName; }
    void SetName(const QString& name);
    // The localized title, without the modified mark's placeholder.
    QString Title() const { return mTitle; }

    // Places a control of the window. Its name keys its caption; helpTag, when not empty, is
    // the key of its help tag. A control inside another control is placed by that control.
    void AddControl(QWidget* control, const QString& name, const QRect& rect, FXLocks locks,
                    const QString& helpTag = {}, QWidget* parentControl = nullptr);
    // A control of the kind, made of the arguments and placed as AddControl places it.
    template <class Control, class... Arguments>
    Control* AddNew(const QString& name, const QRect& rect, FXLocks locks, Arguments&&... arguments) {
        auto* control = new Control(std::forward<Arguments>(arguments)...);
        AddControl(control, name, rect, locks);
        return control;
    }
    FXControlLayout& Controls() { return mControls; }
    QWidget* Content() const { return mContent; }
    // The size of the window's content as designed; the window opens at it.
    void SetContentSize(int width, int height);

    void Close();
    bool Closed() const { return mClosed; }
    // A window that floats over the documents (a palette, the inspector): never the target
    // of an application-wide action.
    bool HelperWindow() const { return mHelperWindow; }

    // Runs the server part of a step on a worker of this window; the completion runs on the
    // UI thread through the error boundary, the ending before it whatever the outcome. Closing
    // the window cancels its workers.
    FXWorker* StartWorker(std::function<void()> work, FXWorker::Completion completion,
                          FXWorker::Ending ending = {});
    bool WorkersRunning() const;
    // Ends the window's work: cancels its workers and waits for them, their completions
    // dropped and their endings run. It must come before any of the window's destructors runs, since the work
    // may reach every part of the window; Delete does it, and so does the deletion after a close.
    void EndWork();
    // The one way to delete a window directly: its work ends first.
    static void Delete(FXWindow* window);
    void Minimize();
    bool DocumentModified() const { return mDocumentModified; }
    void SetDocumentModified(bool value);

    virtual void Localize();
    // Brings toolbar and menus in step with what the window shows; its lists call it after a
    // change. The main window is the one with controls that follow its lists.
    virtual void EnableControls() {}
    bool ModelChanged(FXObject* source, const QString& hint) override;

    // Status bar progress; callable from any thread. The controls change on the UI thread: from
    // a worker the change is posted there, never waited for, and never raises.
    void SetProgressAnimated(bool animated) override;
    void SetProgressMessage(const QString& message) override;
    void SetProgressValue(int percent) override;
    void SetStaticMessage(const QString& message);
    void SetWheelAnimated(bool animated);
    QString ProgressMessage() const { return mProgressMessage; }
    QString StaticMessage() const { return mStaticMessage; }

    void LayoutToolbar();
    int ToolbarMode();
    virtual void SetToolbarMode(int mode);
    bool ToolbarSmallSize();
    virtual void SetToolbarSmallSize(bool value);
    bool ToolbarVisible();
    virtual void SetToolbarVisible(bool value);
    // The toolbar's contextual menu: icon and caption, icon only, caption only, a separator,
    // small size; its check marks follow the toolbar. A contextual click on the toolbar opens it.
    HCMenu& ToolbarMenu() { return *mToolbarMenu; }
    void ShowToolbarMenu(const QPoint& globalPosition);
    // The three toolbar preferences under the window's prefix ("Browser" and so on).
    void ApplyToolbarPreferences(const QString& prefix);
    // Stores the mode under the prefix as ApplyToolbarPreferences reads it back; a mode outside
    // 0 to 2 is not stored.
    static void StoreToolbarMode(const QString& prefix, int mode);
    // Stores one of the toolbar's yes-or-no preferences ("ToolbarSmallSize", "ToolbarVisible")
    // under the prefix.
    static void StoreToolbarFlag(const QString& prefix, const char* name, bool value);

    void LoadPreferredBounds(const QString& key);
    void LoadPreferredPosition(const QString& key);
    void LoadPreferredSize(const QString& key);
    void SavePreferredBounds(const QString& key);
    void SavePreferredPosition(const QString& key);
    void SavePreferredSize(const QString& key);

    FXMenuHandlers& MenuHandlers() override { return mMenuHandlers; }
    void Event_EnableMenuItems() override;
    FXMenuBar* MenuBar() const { return mMenuBar; }
    void SetMenuBar(FXMenuBar* bar);

    bool _MenuClose_Action();
    bool _MenuContextualHelp_Action();

    FXToolbar* Toolbar() const { return mToolbar; }
    // A button of the window's toolbar by its name; NilObjectException when it has none of that
    // name.
    FXToolbarButton* ToolbarButton(const QString& name) const;

protected:
    // The events of the base for its subclasses.
    virtual bool CancelClose(bool /*appQuitting*/) { return false; }
    virtual bool CanHide() { return false; }
    virtual void Closing() {}
    virtual void EnableMenuItems() {}
    virtual void Open() {}
    // The content changed size and its controls followed their locked edges.
    virtual void Resized() {}
    // Moves the window's own controls below the toolbar by delta, those locked top and bottom
    // growing or shrinking by it, as when the toolbar's height changes.
    void ToolbarHeightChanged(int delta);

    // Connects a control's signal to one of the window's entry methods through Guard; the entry
    // takes the signal's leading arguments or none. Call it from the window that owns the entry:
    //     ConnectEntry(mOk, &QPushButton::clicked, &FXMyWindow::Ok_Action);
    template <class Sender, class Signal, class Window, class... Arguments>
    QMetaObject::Connection ConnectEntry(Sender* sender, Signal signal, void (Window::*entry)(Arguments...)) {
        auto* window = static_cast<Window*>(this);
        return connect(sender, signal, this, [window, entry](Arguments... arguments) {
            Guard([&] { (window->*entry)(arguments...); });
        });
    }

    void SetHelperWindow(bool helper) { mHelperWindow = helper; }
    // A push button that never clicks for Return by having the focus; a default one answers
    // Return in a sheet.
    QPushButton* MakeButton(const QString& caption, bool isDefault);
    // A push button made so and placed as AddControl places it.
    QPushButton* AddButton(const QString& name, const QRect& rect, const QString& caption, FXLocks locks,
                           bool isDefault = false);
    // Tab moves through the controls in the order given.
    void SetTabChain(std::initializer_list<QWidget*> controls);
    void SetToolbar(FXToolbar* toolbar);
    // A toolbar under the name across the window's top, locked to its left and right, with a
    // button per row of the window's table: of the given size, five pixels down at the row's left
    // edge, with the row's caption and entry; ToolbarButton finds each by its name.
    template <class Window, std::size_t Count>
    FXToolbar* AddToolbar(const QString& name, const QRect& rect, const QSize& buttonSize,
                          const FXToolbarRow<Window> (&rows)[Count]) {
        FXToolbar* toolbar = AddToolbar(name, rect);
        for (const FXToolbarRow<Window>& row : rows) {
            FXToolbarButton* button =
                AddToolbarButton(toolbar, QLatin1String(row.name), QRect(QPoint(row.left, 5), buttonSize),
                                 row.pictures, QLatin1String(row.caption));
            if (row.entry)
                ConnectEntry(button, &FXToolbarButton::Action, row.entry);
        }
        return toolbar;
    }
    void SetStatusBarMessage(QLabel* label) { mStatusBarMessage = label; }
    void SetStatusBarProgress(QProgressBar* bar) { mStatusBarProgress = bar; }
    void SetStatusBarWheel(QWidget* wheel) { mStatusBarWheel = wheel; }

    QString ContextualHelpPath() const { return mContextualHelpPath; }
    void SetContextualHelpPath(const QString& path) { mContextualHelpPath = path; }
    QString ContextualHelpText() const { return mContextualHelpText; }
    void SetContextualHelpText(const QString& text) { mContextualHelpText = text; }
    void ShowContextualHelp();
    void ShowHelp(const QString& path);

    // Every event of the window passes the error boundary.
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class ProgressScope;

    // The status bar's controls belong to the UI thread: update runs there, at once or posted.
    void OnUiThread(std::function<void()> update);
    void CheckToolbarMenu();
    FXToolbar* AddToolbar(const QString& name, const QRect& rect);
    // A button of the toolbar at its place, with its four pictures, its caption and no focus; its
    // help tag is its name with "Help", none for the help button.
    FXToolbarButton* AddToolbarButton(FXToolbar* toolbar, const QString& name, const QRect& rect,
                                      const FXToolbarPictures& pictures, const QString& caption);
    void LoadBounds(const QString& key, bool position, bool size);
    void StoreBounds(const QString& key, const QList<int>& bounds);
    void ShowStatusText();
    void CloseIfQueued();
    // A window that closed while its workers ran is deleted after the last one ended.
    void DeleteWhenWorkersEnded();
    // Brings the whole frame, title bar included, onto the available area of its screen.
    void KeepOnScreen();
    // The same once the events now under way have been handled.
    void KeepOnScreenLater();

    QString mName;
    QString mTitle;
    QWidget* mContent;
    FXControlLayout mControls;
    FXMenuHandlers mMenuHandlers;
    FXMenuBar* mMenuBar = nullptr;

    FXWindowBasics mBasics;
    bool mClosed = false;
    bool mClosing = false;
    bool mCloseQueued = false;
    bool mDocumentModified = false;
    bool mDeleteWhenWorkersEnd = false;
    bool mHelperWindow = false;
    // Set from a showing to the next move, which is where the window system placed the window.
    bool mPlacing = false;
    QString mContextualHelpPath;
    QString mContextualHelpText;

    std::recursive_mutex mProgressLock;
    int mSettingProgress = 0;
    QString mProgressMessage;
    QString mStaticMessage;
    QPointer<QLabel> mStatusBarMessage;
    QPointer<QProgressBar> mStatusBarProgress;
    QPointer<QWidget> mStatusBarWheel;

    QPointer<FXToolbar> mToolbar;
    std::unique_ptr<HCMenu> mToolbarMenu;
    int mToolbarMode = 0;
    bool mToolbarSmallSize = false;
    bool mToolbarVisible = true;
};
