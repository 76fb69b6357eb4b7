/*
 * Declares the pane that shares ownership of the incoming fax it shows until Clear or the next
 * SetIncomingFax.
 */
#pragma once

#include "FXInspectorFaxPane.h"

class FXIncomingFax;

// The incoming fax panel: the fax's values, read-only.
class FXInspectorIncomingFaxPane : public FXInspectorFaxPane {
public:
    using FXInspectorFaxPane::FXInspectorFaxPane;

    std::shared_ptr<FXIncomingFax> IncomingFax() const { return mIncomingFax; }
    void SetIncomingFax(const std::shared_ptr<FXIncomingFax>& fax);

    // Apply is not overridden, so the base's false stands.
    void Clear() override { mIncomingFax.reset(); }

private:
    std::shared_ptr<FXIncomingFax> mIncomingFax;
};
