#pragma once

#include "FXDrag.h"

#include <QMimeData>
#include <QPointer>

class FXDragListBox;

// What a drag between list boxes carries through Qt's drag and drop: the source list box
// and the payload its controller filled. It never leaves the program.
class FXDragMimeData : public QMimeData {
    Q_OBJECT

public:
    static QString Format() { return QStringLiteral("application/x-norvane-list-rows"); }

    FXDragMimeData(FXDragListBox* source, std::shared_ptr<FXDrag> payload);

    FXDragListBox* Source() const { return mSource; }
    std::shared_ptr<FXDrag> Payload() const { return mPayload; }

private:
    QPointer<FXDragListBox> mSource;
    std::shared_ptr<FXDrag> mPayload;
};
