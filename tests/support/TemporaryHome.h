#pragma once

#include <QString>

// Points HOME and the XDG folders at a fresh temporary folder for as long as it lives, so
// that no test touches the real home.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    static QString Path();
    // Empties the home again, so that each test starts as on a fresh machine.
    void Reset();

private:
    void PointVariables();

    QString mPath;
};
