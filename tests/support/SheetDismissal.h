/*
 * Lets a test leave a sheet by each way other than its OK button: it can loop over kDismissals,
 * hand each value to Dismiss and name it with DismissalName in a failure message.
 */
#pragma once

#include "ui/base/FXSheet.h"

#include <QPushButton>
#include <QTest>

// How a sheet is left without its OK button.
enum class Dismissal { CancelButton, EscapeKey, MenuClose, WindowManager };

inline const Dismissal kDismissals[] = {Dismissal::CancelButton, Dismissal::EscapeKey, Dismissal::MenuClose,
                                        Dismissal::WindowManager};

inline const char* DismissalName(Dismissal way) {
    switch (way) {
    case Dismissal::CancelButton:
        return "Cancel button";
    case Dismissal::EscapeKey:
        return "Escape key";
    case Dismissal::MenuClose:
        return "MenuClose";
    case Dismissal::WindowManager:
        return "window manager";
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return "";
}

inline void Dismiss(FXSheet& sheet, Dismissal way) {
    switch (way) {
    case Dismissal::CancelButton:
        // The button is found by its object name, not its label; a sheet without one stays as it
        // is, with nothing reported.
        for (QPushButton* button : sheet.findChildren<QPushButton*>())
            if (button->objectName() == QStringLiteral("CancelButton"))
                button->click();
        break;
    case Dismissal::EscapeKey:
        QTest::keyClick(&sheet, Qt::Key_Escape);
        break;
    case Dismissal::MenuClose:
        sheet.MenuHandlers().Run(QStringLiteral("MenuClose"));
        break;
    case Dismissal::WindowManager:
        sheet.close();
        break;
    }
}
