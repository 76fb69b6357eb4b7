#pragma once

#include <QString>

// A modal question of the protocol workers, with its texts already localized. A button with an
// empty caption is not shown; the cancel button also answers the Escape key.
struct FXQuestion {
    enum class Icon { Note, Caution };
    enum class Answer { Action, Cancel, Alternate };

    Icon icon = Icon::Note;
    QString message;
    QString explanation;
    QString actionButton;
    QString cancelButton;
    QString alternateButton;
    Answer defaultAnswer = Answer::Action;
};
