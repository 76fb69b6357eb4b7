#pragma once

#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXMenuItem.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <utility>

// The captions of the process's one menu bar as a test found them, put back at its end: a
// localization or a caption the test set would otherwise reach the next test of the process.
class KeptMenuCaptions {
public:
    KeptMenuCaptions() { Keep(FXMenuBar::Instance()); }
    ~KeptMenuCaptions() {
        for (const auto& [item, caption] : std::as_const(mCaptions))
            if (item)
                item->SetCaption(caption);
    }
    KeptMenuCaptions(const KeptMenuCaptions&) = delete;
    KeptMenuCaptions& operator=(const KeptMenuCaptions&) = delete;

private:
    void Keep(FXMenuItem* menu) {
        for (int i = 0; i < menu->Count(); ++i) {
            FXMenuItem* item = menu->Item(i);
            mCaptions.append({item, item->Caption()});
            Keep(item);
        }
    }

    QList<std::pair<QPointer<FXMenuItem>, QString>> mCaptions;
};
