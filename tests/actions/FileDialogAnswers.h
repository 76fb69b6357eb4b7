#pragma once

#include "actions/FXFileDialog.h"

#include <QList>
#include <QString>

#include <deque>

// The actions' file dialogs as a test answers them, for the object's lifetime: each dialog gets
// the next queued file at once (empty: cancelled), or waits in pending when none is queued.
class FileDialogAnswers {
public:
    FileDialogAnswers() {
        FXFileDialog::SetAnswerer(
            [this](const FXFileDialogRequest& request, FXFileDialog::Answered answered) {
                requests << request;
                if (files.empty()) {
                    pending = std::move(answered);
                    return;
                }
                const QString file = files.front();
                files.pop_front();
                answered(file);
            });
    }
    ~FileDialogAnswers() { FXFileDialog::SetAnswerer({}); }
    FileDialogAnswers(const FileDialogAnswers&) = delete;
    FileDialogAnswers& operator=(const FileDialogAnswers&) = delete;

    std::deque<QString> files;
    QList<FXFileDialogRequest> requests;
    FXFileDialog::Answered pending;
};
