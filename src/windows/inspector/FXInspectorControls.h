#pragma once

#include "platform/PlatformExceptions.h"

#include <QList>
#include <QString>

class FXWindow;
class QTabWidget;
class QWidget;

// The inspector's 142 controls as designed: made into the window in the order of their table,
// found by name, the six stacked panels and which of them shows.
class FXInspectorControls {
public:
    explicit FXInspectorControls(FXWindow& window) : mWindow(window) {}

    static int RowCount();
    // Makes and places the controls of the table's rows from first up to last, in order.
    void CreateRows(int first, int last);
    // The focus follows the designed order: the window's controls, then each panel's.
    void SetFocusOrder();

    QWidget* Find(const QString& name) const;
    // The control by name, typed as its kind; a name of another kind raises.
    template <class T> T* Control(const QString& name) const {
        auto* control = qobject_cast<T*>(Find(name));
        if (!control)
            throw NilObjectException(
                QStringLiteral("The inspector has no control %1 of that kind").arg(name));
        return control;
    }
    const QList<QWidget*>& All() const { return mCreated; }
    // The controls on the panel's pages, in the order they were made.
    QList<QWidget*> OfPanel(int panel) const;

    const QList<QTabWidget*>& Panels() const { return mPanels; }
    QTabWidget* Panel(int panel) const { return mPanels.at(panel); }
    // Shows the panel in place of the others; -1 shows the "No properties" label.
    void ShowPanel(int shown);
    // The panel that shows, or -1 for the "No properties" label.
    int ShownPanel() const;

private:
    FXWindow& mWindow;
    QList<QTabWidget*> mPanels;
    QList<QWidget*> mCreated;
};
