#pragma once

#include <QApplication>
#include <QWidget>

// The first visible top-level window of kind T that has not closed; none while none shows.
template <class T> T* VisibleWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<T*>(widget);
        if (!window || !window->isVisible())
            continue;
        if constexpr (requires { window->Closed(); }) {
            if (window->Closed())
                continue;
        }
        return window;
    }
    return nullptr;
}
