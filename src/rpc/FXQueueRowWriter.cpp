#include "FXQueueRowWriter.h"

#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "model/fax/FXIncomingQueue.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXOutgoingQueue.h"

void FXQueueRowWriter::ApplyIncoming(FXIncomingQueue& queue, const FXIncomingRow& row) {
    std::shared_ptr<FXIncomingFax> fax = queue.FaxWithID(row.id);
    const bool isNew = !fax;
    if (isNew) {
        fax = std::make_shared<FXIncomingFax>();
        fax->SetRemote(true);
    }
    fax->SetID(row.id);
    fax->SetDateTime(row.dateTime);
    fax->DeleteAllRecipients();
    if (!row.to.isEmpty()) {
        auto contact = std::make_shared<FXContact>();
        contact->SetValue(QStringLiteral("FullName"), row.to);
        fax->AppendRecipient(contact, QString());
    }
    fax->SetSubject(row.subject);
    fax->SetState(row.state);
    fax->SetStatus(row.status);
    fax->SetPageCount(row.pages);
    fax->SetSize(row.size);
    fax->SetSender(row.from);
    fax->SetSenderNumber(row.fromNumber);
    if (isNew)
        queue.Append(fax);
}

void FXQueueRowWriter::ApplyOutgoing(FXOutgoingQueue& queue, const FXOutgoingRow& row) {
    std::shared_ptr<FXOutgoingFax> fax = queue.FaxWithID(row.id);
    const bool isNew = !fax;
    if (isNew) {
        fax = std::make_shared<FXOutgoingFax>();
        fax->SetRemote(true);
    }
    fax->SetID(row.id);
    fax->SetDateTime(row.dateTime);
    fax->SetSender(row.from);
    fax->DeleteAllRecipients();
    auto contact = std::make_shared<FXContact>();
    contact->SetValue(QStringLiteral("FullName"), row.to);
    contact->SetValue(QStringLiteral("FaxNumber"), row.toNumber);
    fax->AppendRecipient(contact, QString());
    fax->SetSubject(row.subject);
    fax->SetState(row.state);
    fax->SetStatus(row.status);
    fax->SetPosition(row.position);
    fax->SetPriority(row.priority);
    fax->SetConfidential(row.confidential);
    fax->SetSendMode(row.communicationType);
    if (isNew)
        queue.Append(fax);
}

void FXQueueRowWriter::UpdateIncoming(FXIncomingQueue& queue, const FXIncomingRow& row) {
    if (row.state != kRemovedState)
        return ApplyIncoming(queue, row);
    if (const auto fax = queue.FaxWithID(row.id))
        queue.Remove(fax);
}

void FXQueueRowWriter::UpdateOutgoing(FXOutgoingQueue& queue, const FXOutgoingRow& row) {
    if (row.state != kRemovedState)
        return ApplyOutgoing(queue, row);
    if (const auto fax = queue.FaxWithID(row.id))
        queue.Remove(fax);
}
