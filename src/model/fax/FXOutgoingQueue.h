#pragma once

#include "FXFaxQueue.h"

class FXOutgoingFax;

// An account's list of the outgoing faxes its server keeps for it.
class FXOutgoingQueue : public FXFaxQueue {
public:
    FXOutgoingQueue() : FXFaxQueue(QStringLiteral("FXOutgoingQueue")) {}

    std::shared_ptr<FXOutgoingFax> Fax(int index) const;
    // The first fax from the front whose ID equals id; nothing when none does.
    std::shared_ptr<FXOutgoingFax> FaxWithID(FXFaxID id) const;
    // The same without taking a share of it: for a look that ends before the queue changes.
    const FXOutgoingFax* ListedWithID(FXFaxID id) const;

protected:
    bool Accepts(const FXObject* item) const override;
};
