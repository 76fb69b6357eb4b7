#pragma once

// A plain folder of incoming faxes for the list benchmarks of the incoming queue's controller:
// the queue's duplicate checks are not what they measure.

#include "model/FXFolder.h"
#include "model/addressbook/FXContact.h"
#include "model/fax/FXIncomingFax.h"
#include "rpc/FXServerTime.h"

#include <QDateTime>

#include <memory>
#include <vector>

// The bench's incoming fax number i, dated as the queue reader dates a server's faxes: local
// time at a fixed offset, which converts without a zone lookup.
inline std::shared_ptr<FXIncomingFax> BenchIncomingFax(int i) {
    static FXServerTime time;
    static const qint64 start = QDateTime(QDate(2026, 1, 1), QTime(8, 0)).toSecsSinceEpoch();
    const char* statuses[] = {"Received", "Printed", "Deleted", "Failed", "Queued"};
    auto fax = std::make_shared<FXIncomingFax>();
    fax->SetSender(i % 17 ? QStringLiteral("Sender %1").arg((i * 7919) % 5000) : QString());
    auto recipient = std::make_shared<FXContact>();
    recipient->SetValue(QStringLiteral("FullName"), QStringLiteral("User %1").arg(i % 40));
    fax->AppendRecipient(recipient, {});
    fax->SetSubject(QStringLiteral("Invoice %1 for order %2").arg(i).arg((i * 31) % 977));
    fax->SetStatus(QLatin1String(statuses[i % 5]));
    fax->SetSenderNumber(QStringLiteral("+1 555 %1").arg(i, 7, 10, QLatin1Char('0')));
    // Every hundredth fax has no date.
    if (i % 100)
        fax->SetDateTime(time.Local(start + static_cast<qint64>(i) * 104729 % 30000000));
    fax->SetPageCount(1 + i % 12);
    return fax;
}

class IncomingFaxFolder : public FXFolder {
public:
    int Count() const override { return static_cast<int>(mFaxes.size()); }
    std::shared_ptr<FXObject> Item(int index) const override { return mFaxes.at(index); }
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            auto fax = BenchIncomingFax(i);
            fax->SetParent(shared_from_this());
            mFaxes.push_back(fax);
        }
    }

private:
    std::vector<std::shared_ptr<FXIncomingFax>> mFaxes;
};
