#pragma once

#include "FXReportFaxSorter.h"
#include "model/fax/FXOutgoingFax.h"

// Orders the faxes of an outgoing-faxes report.
class FXOutgoingFaxSorter final : public FXReportFaxSorter<FXOutgoingFax> {
public:
    using FXReportFaxSorter::FXReportFaxSorter;
};
