#pragma once

#include "widgets/FXWindowBasics.h"

#include <QString>
#include <QWidget>

class FXNotifierPreferences;

// The base of the notifier's windows: texts by name and the stored position, nothing more.
// A control's object name is its name, the key of its caption; FXWindowBasics::SetHelpTag gives
// it the key of its help tag.
class FXNotifyWindow : public QWidget {
    Q_OBJECT

public:
    // Where LoadPreferredPosition reads the stored bounds; none leaves windows where they are.
    static FXNotifierPreferences* Preferences();
    static void SetPreferences(FXNotifierPreferences* preferences);

    explicit FXNotifyWindow(QWidget* parent = nullptr);

    QString Name() const { return mName; }
    void SetName(const QString& name) { mName = name; }

    // The title and every caption from the text table (FXWindowBasics::Localize); a missing key
    // gives an empty title.
    virtual void Localize();

protected:
    // The subclass's part of the open event, after the texts are set.
    virtual void Open() {}
    // Moves the window to the left and top stored under the key, each only when stored.
    void LoadPreferredPosition(const QString& key);

    void showEvent(QShowEvent* event) override;

private:
    QString mName;
    FXWindowBasics mBasics;
};
