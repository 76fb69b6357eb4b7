/*
 * Ties the viewed mark of a received fax to its place: state 1 counts as viewed only while the
 * parent is an incoming queue, which is looked up afresh on each call.
 */
#include "FXIncomingFax.h"

#include "FXIncomingQueue.h"
#include "base/ExceptionExtensions.h"
#include "model/FXChangeHints.h"

bool FXIncomingFax::Assignable() const {
    return dynamic_cast<FXIncomingQueue*>(Parent().get()) != nullptr;
}

void FXIncomingFax::SetSenderNumber(const QString& number) {
    try {
        mSenderNumber = number;
        Changed(nullptr, FXChangeHints::SenderNumber);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

bool FXIncomingFax::Viewed() const {
    return Assignable() && State() == ViewedState;
}

void FXIncomingFax::SetViewed(bool viewed) {
    try {
        // Through the setter, so that the lists and the badge that show unread faxes hear of it.
        SetState(viewed ? ViewedState : 0);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::shared_ptr<FXFax> FXIncomingFax::Clone() const {
    try {
        auto copy = std::make_shared<FXIncomingFax>();
        CloneFields(*copy);
        return copy;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXIncomingFax::CloneFields(FXFax& target) const {
    try {
        // The number is copied only when target is an incoming fax too; the base fields are copied
        // either way. Using the setter means that target announces the change.
        if (auto* incoming = dynamic_cast<FXIncomingFax*>(&target))
            incoming->SetSenderNumber(mSenderNumber);
        FXFax::CloneFields(target);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
