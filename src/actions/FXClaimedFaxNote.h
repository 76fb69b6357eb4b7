#pragma once

#include <QList>

#include <memory>

class FXObject;
class FXProgressMonitor;

// The note that a fax being sent can be opened, changed or deleted only once its send ended,
// and the note that a fax was sent meanwhile. The first holds only while the send runs: it goes
// once the sender frees the fax, and says so when the fax went.
class FXClaimedFaxNote {
public:
    // Shows the note within the window, naming the first claimed fax among the items; true when
    // there was one, and the caller then leaves the items alone.
    static bool Refuse(const QList<std::shared_ptr<FXObject>>& items, FXProgressMonitor* window);
    // The items without the faxes that a sender holds or has sent; the notes within the window
    // name the first of each.
    static QList<std::shared_ptr<FXObject>> Unsent(const QList<std::shared_ptr<FXObject>>& items,
                                                   FXProgressMonitor* window);
};
