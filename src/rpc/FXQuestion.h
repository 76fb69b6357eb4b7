#pragma once

#include <QString>

#include <memory>

class FXAccount;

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
    // The session the question asks for, if any: it goes, answered with a cancel, once that
    // session logs out or its account is removed.
    std::shared_ptr<FXAccount> session;
};
