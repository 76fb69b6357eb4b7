#pragma once

#include <QList>

#include <memory>

class FXObject;
class FXProgressMonitor;

// The note that a fax being sent can be opened, changed or deleted only once its send ended.
class FXClaimedFaxNote {
public:
    // Shows the note within the window, naming the first claimed fax among the items; true when
    // there was one, and the caller then leaves the items alone.
    static bool Refuse(const QList<std::shared_ptr<FXObject>>& items, FXProgressMonitor* window);
};
