#pragma once

#include <QString>
#include <QStringList>

// The text form of requests from outside: a command line as one text.
class FXRequestText {
public:
    // The tokens of a command line. Only blanks separate tokens; a token that opens with a
    // double or single quote runs to the next quote of its kind, which is dropped and needs no
    // blank after it. Adjacent quotes give an empty token, a leading blank an empty first token,
    // trailing blanks none; an unclosed quote runs to the end of the text.
    static QStringList CommandLineArgs(const QString& commandLine);
};
