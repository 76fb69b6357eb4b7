#pragma once

#include <QLabel>

// A one-line label that ends a text too wide for it with an ellipsis rather than cutting it
// through a letter; the whole text stays its text and shows as its tool tip while cut.
class FXElidingLabel : public QLabel {
    Q_OBJECT

public:
    explicit FXElidingLabel(const QString& text = {}, QWidget* parent = nullptr);

    // The text as the label shows it.
    QString ShownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
