#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What an action asks of an open or save dialog; every text already localized.
struct FXFileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    QString actionCaption;
    QString cancelCaption;
    // Save: the name offered in the start folder.
    QString suggestedName;
    // Empty: the Documents folder.
    QString startFolder;
    // Names of FXFileTypes, the first one selected; none for any file.
    QStringList fileTypes;
    // Save: added to a name typed without one.
    QString defaultSuffix;
    // A sheet of the parent window rather than a dialog of its own.
    bool sheet = false;
};

// The actions' open and save dialogs. Show returns at once; the answer comes later on the UI
// thread, through the error boundary, with the chosen file, empty for a cancel or a dialog gone
// with its window. Tests put an answerer in place of the desktop dialog.
class FXFileDialog {
public:
    using Answered = std::function<void(const QString& file)>;
    using Answerer = std::function<void(const FXFileDialogRequest& request, Answered answered)>;

    static void Show(const FXFileDialogRequest& request, QWidget* parent, Answered answered);
    // None puts the desktop dialog back.
    static void SetAnswerer(Answerer answerer);

private:
    static Answerer& CurrentAnswerer();
};
