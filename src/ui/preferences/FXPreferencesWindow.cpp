/*
 * Builds the preferences window, places its controls on the tab pages and loads the settings when
 * it opens. Control places are given in coordinates of the window's content and kept that way in
 * mPageControls. The Add helpers convert them with an estimate of where a page starts, and Open
 * converts them again from the pages' real positions before it centres the window and loads the
 * values.
 */
#include "FXPreferencesWindow.h"

#include "platform/PlatformExceptions.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXPopupMenu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace {

// These sizes leave out the menu bar, whose height FitTab adds.
const int kWidth = 546;
// The "Fax" page is the tall one; "Feedback" and "Advanced" share the short height.
const int kFaxHeight = 541;
const int kShortHeight = 381;

} // namespace

FXPreferencesWindow::FXPreferencesWindow(const QList<FXLanguage>& languages, LanguageSetter setLanguage,
                                         QWidget* parent)
    : FXSheet(parent), mLanguages(languages), mSetLanguage(std::move(setLanguage)) {
    // The order matters: FitTab reads the tab panel that the controls' creation provides and the
    // height of the menu bar, so it comes last.
    Layout();
    CreateControls();
    SetMenuBar(FXMenuBar::Instance());
    SetContentSize(kWidth, kFaxHeight);
    FitTab();
}

void FXPreferencesWindow::Layout() {
    SetName(QStringLiteral("FXPreferencesWindow"));
    setWindowTitle(QStringLiteral("Preferences"));
    // The sheet's frame: a title bar with a minimize button and no close button.
    setWindowModality(Qt::ApplicationModal);
}

// The page must already be in mPages. With the panel at (10, 10) and a strip 24 high, a control
// meant for (30, 60) lands at (19, 25) on its page.
void FXPreferencesWindow::AddPageControl(QWidget* control, const QString& name, int page, const QRect& rect) {
    mPageControls.append({control, rect});
    // Until the panel has laid out its pages, the page is taken to start under its tab strip,
    // inside its frame.
    const QRect tabs = Controls().Rect(mPreferencesTabs);
    const int strip = mPreferencesTabs->tabBar()->sizeHint().height();
    AddControl(control, name, rect.translated(-tabs.left() - 1, -tabs.top() - strip - 1), FXLock::None, {},
               mPages.at(page));
}

void FXPreferencesWindow::PlacePageControls() {
    for (const auto& [control, rect] : std::as_const(mPageControls)) {
        // Measures where the control's parent really starts in the content: with a page at (12,
        // 40), a place of (30, 60) becomes (18, 20). Starting from the kept rectangle, not the
        // current one, lets this run repeatedly without drift.
        const QPoint origin = control->parentWidget()->mapTo(Content(), QPoint(0, 0));
        Controls().SetRect(control, rect.translated(-origin));
    }
}

QLabel* FXPreferencesWindow::AddLabel(const QString& name, int page, const QRect& rect, const QString& text) {
    auto* label = new QLabel(text);
    // Otherwise QLabel guesses the format, and text that looks like markup would be rendered as
    // such.
    label->setTextFormat(Qt::PlainText);
    AddPageControl(label, name, page, rect);
    return label;
}

QCheckBox* FXPreferencesWindow::AddCheckBox(const QString& name, int page, const QRect& rect,
                                            const QString& text) {
    auto* box = new QCheckBox(text);
    AddPageControl(box, name, page, rect);
    return box;
}

FXPopupMenu* FXPreferencesWindow::AddPopup(const QString& name, int page, const QRect& rect) {
    auto* popup = new FXPopupMenu;
    AddPageControl(popup, name, page, rect);
    return popup;
}

FXEditField* FXPreferencesWindow::AddField(const QString& name, int page, const QRect& rect,
                                           const QString& text) {
    auto* field = new FXEditField;
    field->SetText(text);
    AddPageControl(field, name, page, rect);
    return field;
}

QGroupBox* FXPreferencesWindow::AddGroupBox(const QString& name, int page, const QRect& rect,
                                            const QString& title) {
    auto* box = new QGroupBox(title);
    AddPageControl(box, name, page, rect);
    return box;
}

void FXPreferencesWindow::Open() {
    PlacePageControls();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame is centred rather than the content because move() positions the window with
        // its title bar.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    SetContextualHelp();
    const FXPreferences* preferences = Preferences();
    if (!preferences)
        throw NilObjectException(QStringLiteral("The preferences window has no preferences to load"));
    LoadPreferences(*preferences);
}

void FXPreferencesWindow::FitTab() {
    // Page 0 is "Fax". With a bar 22 high, the window is 563 high there and 403 on the other tabs.
    const int height = mPreferencesTabs->currentIndex() == 0 ? kFaxHeight : kShortHeight;
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    // Fixed: the user does not resize it, the tabs do.
    setFixedSize(kWidth, height + bar);
}
