#pragma once

#include <QWidget>

class QToolButton;

// The small up and down arrows beside a number field: two arrow buttons, one above the other,
// that never take the focus, so that the typing stays in the field. They hold no value of
// their own: the field beside them does.
class FXLittleArrows : public QWidget {
    Q_OBJECT

public:
    explicit FXLittleArrows(QWidget* parent = nullptr);

signals:
    void Up();
    void Down();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* mUp;
    QToolButton* mDown;
};
