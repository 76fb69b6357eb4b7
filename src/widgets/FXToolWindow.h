#pragma once

#include <QToolButton>
#include <QWidget>

// The base of both programs' floating tool windows, over the program's own window base: a
// tool window of the program, with the title decoration it asks for, that keeps its size and
// whose buttons never take the keyboard focus from the window the tool serves. (The notifier's
// windows draw their own title strip; the annotation palette has the system's.)
template <class Window> class FXToolWindow : public Window {
protected:
    FXToolWindow(Qt::WindowFlags decoration, QWidget* parent) : Window(parent) {
        this->setWindowFlags(Qt::Tool | decoration);
    }

    // The window's size, which the user cannot change.
    void SetToolSize(int width, int height) { this->setFixedSize(width, height); }
    // A button of the tool window, which never takes the focus.
    QToolButton* NewToolButton() {
        auto* button = new QToolButton(this);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    }
};
