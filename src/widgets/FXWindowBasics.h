#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QWidget;

// What the window bases of the client and of the notifier share: a control's caption and help
// tag by its name, the open step that runs at the first showing only, and a geometry kept on a
// screen.
class FXWindowBasics {
public:
    // Keeps the key of the control's help tag on the control, where every localization finds it.
    static void SetHelpTag(QWidget* control, const QString& key);
    // The text under the control's name becomes the caption of a label (not one that shows a
    // picture), a button or a group box, unless it is empty: a control keeps its caption when the
    // table has no text for it, and so what a window fills in itself stays. The text under the
    // help tag's key becomes the tool tip. Returns the text found, for the kinds of control that
    // the caller captions itself.
    static QString Localize(QWidget* control);
    // The frame, shrunk to the available area of the screen under its centre (the main screen's
    // when no screen is there) and moved as little as needed to lie within it.
    static QRect OnScreen(const QRect& frame);

    // Runs open at the window's first showing; later showings pass it over.
    void Showing(const std::function<void()>& open);

private:
    bool mOpened = false;
};
