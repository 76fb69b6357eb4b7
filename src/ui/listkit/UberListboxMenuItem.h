#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class UberListbox;

// The root of a striped list's drop-down, or one of its entries: each entry knows its list
// box and its position in the menu.
class UberListboxMenuItem {
public:
    explicit UberListboxMenuItem(UberListbox* list);

    QString Text;

    void AddRow(const QString& text);
    int Index() const { return mIndex; }
    int Count() const { return static_cast<int>(mEntries.size()); }
    UberListboxMenuItem* Entry(int index) const { return mEntries.value(index).get(); }
    // The entry was chosen.
    void Event_Action();

private:
    int mIndex = -1;
    QPointer<UberListbox> mUberListbox;
    QList<std::shared_ptr<UberListboxMenuItem>> mEntries;
};
