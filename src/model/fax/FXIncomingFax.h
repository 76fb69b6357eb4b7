#pragma once

#include "FXFax.h"

// A fax received by the server: an item of an account's incoming queue, or filed into a user
// folder.
class FXIncomingFax : public FXFax {
public:
    // The state of a viewed fax in an incoming queue.
    static constexpr int ViewedState = 1;

    FXIncomingFax() = default;

    // True only in an incoming queue.
    virtual bool Assignable() const;
    QString SenderNumber() const { return mSenderNumber; }
    // Announces "SenderNumber" on every call, also with the stored text.
    virtual void SetSenderNumber(const QString& number);
    // State 1 in an incoming queue; a filed fax reads as not viewed.
    virtual bool Viewed() const;
    // Sets State to 1 or 0; "State" is announced on a change.
    virtual void SetViewed(bool viewed);

    std::shared_ptr<FXFax> Clone() const override;
    void CloneFields(FXFax& target) const override;

private:
    friend class FXQueueColumns;
    friend class FXQueueRowWriter;

    QString mSenderNumber;
};
