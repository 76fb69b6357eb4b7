#pragma once

#include <QPlainTextEdit>
#include <QPointer>

#include <functional>

class FXPicturePane;

// The text tool's entry field over a page pane: Enter draws the text onto the page's marks,
// Return starts a new line, Escape discards. It grows to fit its text.
class FXPicturePaneEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit FXPicturePaneEditor(QWidget* parent = nullptr);

    FXPicturePane* PicturePane() const;
    void SetPicturePane(FXPicturePane* pane);
    // Offered every key first; true consumes it.
    std::function<bool(QKeyEvent*)> KeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitText();

    QPointer<FXPicturePane> mPane;
};
