#pragma once

#include <QPointer>
#include <QString>

class FXWindow;

// Attaches one document to the fax of the frontmost visible composer, or of a new composer
// when none is visible. Runs on the UI thread; the composer renders the document itself.
class FXAttachToComposerThread {
public:
    // composer, when given, takes the document instead of the frontmost one while it lives.
    explicit FXAttachToComposerThread(QString file, FXWindow* composer = nullptr);

    // Notes the attaching in the debug log, then DoWork.
    void Run();
    void DoWork();

private:
    QString mFile;
    QPointer<FXWindow> mComposer;
};
