#pragma once

#include "FXFaxQueue.h"

class FXIncomingFax;

// An account's list of the incoming faxes its server keeps for it.
class FXIncomingQueue : public FXFaxQueue {
public:
    FXIncomingQueue() : FXFaxQueue(QStringLiteral("FXIncomingQueue")) {}

    std::shared_ptr<FXIncomingFax> Fax(int index) const;
    // The first fax from the front whose ID equals id; nothing when none does.
    std::shared_ptr<FXIncomingFax> FaxWithID(FXFaxID id) const;
    // The same without taking a share of it: for a look that ends before the queue changes.
    const FXIncomingFax* ListedWithID(FXFaxID id) const;
    // How many listed faxes are not viewed yet, kept as faxes come, go and change state: the
    // badge reads it at every change of a long queue.
    int UnviewedCount() const { return Count() - mViewed; }
    void StateChanged(const FXFax& fax, int old) override;

protected:
    bool Accepts(const FXObject* item) const override;
    void Listed(const FXFax& fax) override;
    void Unlisted(const FXFax& fax) override;

private:
    int mViewed = 0;
};
