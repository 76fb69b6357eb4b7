#pragma once

#include "FXInspectorFaxPane.h"

class FXOutgoingFax;

// The outgoing fax panel: a fax of a server's queue, whose subject, recipient and time can
// change, or a local fax, shown read-only.
class FXInspectorOutgoingFaxPane : public FXInspectorFaxPane {
public:
    using FXInspectorFaxPane::FXInspectorFaxPane;

    std::shared_ptr<FXOutgoingFax> OutgoingFax() const { return mOutgoingFax; }
    void SetOutgoingFax(const std::shared_ptr<FXOutgoingFax>& fax);
    // Sends the edits to the server; the apply ends with the server's answer.
    bool ApplyOutgoingFaxChanges();

    void Clear() override { mOutgoingFax.reset(); }
    bool Apply() override { return ApplyOutgoingFaxChanges(); }

private:
    // Local faxes are shown read-only; asking, the entry controls wait for the server's details.
    void SetOutgoingFaxEditable(bool remote, bool asking);
    void FillOutgoingFax(const FXOutgoingFax& fax, const std::shared_ptr<FXAccount>& account);

    std::shared_ptr<FXOutgoingFax> mOutgoingFax;
};
