#pragma once

#include <QComboBox>
#include <QVariant>

// The one-of-many choice control of the windows. Change is raised by the user's choice of
// another row and by every SetListIndex, so that windows can cascade their refills from code;
// adding and removing rows raises nothing and leaves the selection as it was (-1 for none).
class FXPopupMenu : public QComboBox {
    Q_OBJECT

public:
    explicit FXPopupMenu(QWidget* parent = nullptr);

    void AddRow(const QString& text, const QVariant& tag = {});
    void DeleteAllRows();
    int RowCount() const { return count(); }
    QString RowText(int row) const { return itemText(row); }
    QVariant RowTag(int row) const { return itemData(row); }

    int ListIndex() const { return currentIndex(); }
    // A row outside the rows selects none.
    void SetListIndex(int row);

signals:
    void Change();

private:
    // Set while the control changes its own selection, whose signals are not the user's.
    bool mSilent = false;
};
